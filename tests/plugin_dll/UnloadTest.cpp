// The editor frees plug-ins and loads them again (after EVENT_CLOSE "the
// plug-in may be freed"): each LoadLibrary/FreeLibrary cycle of the real DLL
// must give back everything the load took, kernel handles, GDI objects and
// user objects alike.
//
// Under Wine 8 GetProcessHandleCount succeeds with 0 and GetGuiResources
// answers 0 (ERROR_CALL_NOT_IMPLEMENTED): neither moves when a handle or an
// object is made. So every counter is proven first, by a handle or object
// made on purpose and left open while it is read; one that does not move is
// named in the test's output and not compared. The kernel handles are also
// counted in the process's own handle table, value by value, and at least
// one kernel counter must prove itself. The process's windows stand in for
// the user objects that Wine does not count.
//
// The user matters as much as the DLL: a load that met an exception once made
// the run-time's thread-local storage emulation keep a semaphore and an index
// until the process ended, so a user whose settings the load reads goes
// through the same cycles as one without settings.
//
// Not through the system's handle list (NtQuerySystemInformation,
// SystemHandleInformation): Wine 8's server walks every process's handles
// for it and crashes now and then while other programs run, and with it
// every program of the prefix hangs.
#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "EventCatalogue.h"
#include "PluginDllFixture.h"

namespace plugin_dll_tests {
namespace {

using testing_support::TestHive;

constexpr int kCycles = 1000;

// Handle values are multiples of four and a process's table hands out the
// lowest free one first, so its handles lie below the highest one with gaps
// shorter than the run of free values that ends the walk.
constexpr std::uintptr_t kHandleStep = 4;
constexpr std::uintptr_t kFreeValuesThatEndTheWalk = 1024;

DWORD HandlesInTheOwnTable() {
    DWORD own = 0;
    std::uintptr_t free = 0;
    for (std::uintptr_t value = kHandleStep; free < kFreeValuesThatEndTheWalk; value += kHandleStep) {
        DWORD flags = 0;
        if (GetHandleInformation(reinterpret_cast<HANDLE>(value), &flags)) {
            ++own;
            free = 0;
        } else {
            ++free;
        }
    }
    return own;
}

DWORD ProcessHandleCount() {
    DWORD count = 0;
    return GetProcessHandleCount(GetCurrentProcess(), &count) ? count : 0;
}

BOOL CALLBACK CountOwnWindow(HWND window, LPARAM count) {
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    if (pid == GetCurrentProcessId()) ++*reinterpret_cast<DWORD*>(count);
    return TRUE;
}
DWORD OwnTopLevelWindows() {
    DWORD count = 0;
    EnumWindows(CountOwnWindow, reinterpret_cast<LPARAM>(&count));
    return count;
}

struct Counter {
    const char* name;
    DWORD (*read)();
    bool kernel;
    // Makes one of what the counter counts; undone by the returned call.
    void (*makeOne)(void*& made);
    void (*undo)(void* made);
};

const Counter kCounters[] = {
    {"kernel handles (GetProcessHandleCount)", ProcessHandleCount, true,
     [](void*& made) { made = CreateEventA(nullptr, TRUE, FALSE, nullptr); },
     [](void* made) { CloseHandle(made); }},
    {"kernel handles (the process's own handle table)", HandlesInTheOwnTable, true,
     [](void*& made) { made = CreateEventA(nullptr, TRUE, FALSE, nullptr); },
     [](void* made) { CloseHandle(made); }},
    {"GDI objects (GetGuiResources)", [] { return GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS); }, false,
     [](void*& made) { made = CreateSolidBrush(RGB(1, 2, 3)); },
     [](void* made) { DeleteObject(static_cast<HGDIOBJ>(made)); }},
    {"user objects (GetGuiResources)", [] { return GetGuiResources(GetCurrentProcess(), GR_USEROBJECTS); },
     false, [](void*& made) { made = CreateMenu(); }, [](void* made) { DestroyMenu(static_cast<HMENU>(made)); }},
    {"the process's top-level windows", OwnTopLevelWindows, false,
     [](void*& made) {
         made = CreateWindowExA(0, "STATIC", "leak", 0, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
     },
     [](void* made) { DestroyWindow(static_cast<HWND>(made)); }},
};

class UnloadTest : public PluginDllTest {
protected:
    // Loads and frees the DLL kCycles times and compares every counter that
    // proves itself before and after.
    // `eachLoad` runs after every load, before the unload.
    void ExpectCyclesLeaveNothingBehind(const std::function<void()>& eachLoad = [] {});
};

void UnloadTest::ExpectCyclesLeaveNothingBehind(const std::function<void()>& eachLoad) {
    Load();
    // A few cycles first: Wine and the run-time load what they keep for
    // good (the system DLLs the plug-in needs) on the first ones.
    for (int i = 0; i < 5; ++i) {
        Host().Unload();
        ASSERT_TRUE(Host().Load(DllPath()));
    }
    Host().Unload();

    // Each instrument proven: what it counts, made and left open, moves it.
    std::vector<const Counter*> proven;
    bool kernelProven = false;
    for (const Counter& counter : kCounters) {
        const DWORD before = counter.read();
        void* made = nullptr;
        counter.makeOne(made);
        ASSERT_NE(made, nullptr) << counter.name;
        const DWORD during = counter.read();
        counter.undo(made);
        if (during == before + 1 && counter.read() == before) {
            proven.push_back(&counter);
            kernelProven = kernelProven || counter.kernel;
        } else {
            std::printf("not counted here: %s (%lu with one more made, %lu without)\n", counter.name,
                        static_cast<unsigned long>(during), static_cast<unsigned long>(before));
        }
    }
    ASSERT_TRUE(kernelProven) << "no kernel handle counter works here";

    std::vector<DWORD> before;
    for (const Counter* counter : proven) before.push_back(counter->read());
    for (int cycle = 0; cycle < kCycles; ++cycle) {
        ASSERT_TRUE(Host().Load(DllPath())) << "cycle " << cycle;
        eachLoad();
        Host().Unload();
        ASSERT_EQ(GetModuleHandleA(DllPath().c_str()), nullptr) << "cycle " << cycle << ": still loaded";
    }
    for (std::size_t i = 0; i < proven.size(); ++i) {
        EXPECT_EQ(proven[i]->read(), before[i]) << proven[i]->name << " after " << kCycles << " cycles";
    }
}

TEST_F(UnloadTest, AThousandLoadsAndUnloadsLeaveNothingBehind) { ExpectCyclesLeaveNothingBehind(); }

// A user of an earlier version: the subkeys of the events every editor sends,
// one of them bound to a macro of My Macros, and none of the later events';
// the bound event comes once on every load.
TEST_F(UnloadTest, AThousandLoadsAndUnloadsOfAUserWithOneBoundEventLeaveNothingBehind) {
    TestHive::SetMyMacros({"C:\\Macros\\one.jsee"});
    TestHive::SetDword(Key(""), "LoggingExec", 0);
    TestHive::SetDword(Key(""), "Disable", 0);
    for (const EventInfo* row = EventCatalogue; row->flag != 0; ++row) {
        if (row->firstVersion == 0) BindInRegistry(row->name, false, {});
    }
    // Its number left to the load to find in My Macros.
    BindInRegistry("EVENT_FILE_OPENED", true, {"C:\\Macros\\one.jsee"});
    ExpectCyclesLeaveNothingBehind([&] {
        Host().ClearReceived();
        Host().FireEvent(0x8000, 0);
        ASSERT_EQ(MacroCommands(), (std::vector<WPARAM>{0x2400})) << "the bound macro runs on every load";
    });
}

}  // namespace
}  // namespace plugin_dll_tests
