// The module-state switch: per thread, restored on every exit, nested.
#include <gtest/gtest.h>

#include <thread>

#include "AfxModuleState.h"

namespace {

TEST(ModuleState, SwitchIsPerThreadNestedAndRestored) {
    AFX_MODULE_STATE other;
    AFX_MODULE_STATE third;
    AFX_MODULE_STATE* const own = AfxGetStaticModuleState();
    // The state in force while no switch is active, the value that each scope below must lead back
    // to.
    ASSERT_EQ(own, AfxGetModuleState());
    {
        AFX_MAINTAIN_STATE2 outer(&other);
        EXPECT_EQ(&other, AfxGetModuleState());
        AFX_MODULE_STATE* seenElsewhere = nullptr;
        AFX_MODULE_STATE* seenAfterSwitchElsewhere = nullptr;
        // The join orders the other thread's writes before the checks, so plain pointers are
        // enough.
        std::thread([&] {
            seenElsewhere = AfxGetModuleState();
            AFX_MAINTAIN_STATE2 there(&third);
            seenAfterSwitchElsewhere = AfxGetModuleState();
        }).join();
        EXPECT_EQ(own, seenElsewhere) << "a new thread starts with the module's own state";
        EXPECT_EQ(&third, seenAfterSwitchElsewhere);
        EXPECT_EQ(&other, AfxGetModuleState()) << "another thread's switch leaks in";
        {
            AFX_MAINTAIN_STATE2 inner(&third);
            EXPECT_EQ(&third, AfxGetModuleState());
        }
        EXPECT_EQ(&other, AfxGetModuleState());
        try {
            // The destructor runs while the stack unwinds, before the catch block is entered.
            AFX_MAINTAIN_STATE2 thrown(&third);
            throw 1;
        } catch (int) {
        }
        EXPECT_EQ(&other, AfxGetModuleState());
    }
    EXPECT_EQ(own, AfxGetModuleState());
    // The getter reports the own state even when nothing is set; the setter returns the raw
    // previous value, so null proves the outer switch restored "none" and not `own`.
    EXPECT_EQ(nullptr, AfxSetModuleState(nullptr)) << "none was set before";
}

}  // namespace
