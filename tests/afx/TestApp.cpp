// The test program stands in for the plug-in module: an application object,
// attached as the DLL entry point would attach it, so that the module's
// resources and its title (the program's file name) are current.
//
// It also tells Wine's X11 driver not to hand windows to a window manager:
// the virtual display has none, and waiting for one costs seconds per window.
// The setting lives in the test prefix and takes effect for programs that
// start after it was written.
#include <gtest/gtest.h>

#include "AfxWinApp.h"

namespace {

CWinApp g_testApp;

void UnmanagedWindowsInThePrefix() {
    HKEY key = nullptr;
    if (RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\Wine\\X11 Driver", 0, nullptr, 0, KEY_SET_VALUE, nullptr,
                        &key, nullptr) != ERROR_SUCCESS) {
        return;
    }
    RegSetValueExA(key, "Managed", 0, REG_SZ, reinterpret_cast<const BYTE*>("N"), 2);
    RegCloseKey(key);
}

class AttachModule : public ::testing::Environment {
public:
    void SetUp() override {
        UnmanagedWindowsInThePrefix();
        ASSERT_TRUE(AfxDllProcessAttach(GetModuleHandleA(nullptr)));
        // The Japanese face, as the plug-in starts with.
        AfxSetResourceLanguage(MAKELANGID(LANG_JAPANESE, SUBLANG_DEFAULT));
    }
};

[[maybe_unused]] ::testing::Environment* const g_attach =
    ::testing::AddGlobalTestEnvironment(new AttachModule);

}  // namespace
