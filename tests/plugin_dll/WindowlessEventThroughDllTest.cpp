// EVENT_CLOSE in the real DLL's dialog: an editor of v17.00 or later sends it
// without a window, and the dialog's description of it says that its macros
// cannot run there; older editors, and one that does not tell its version,
// see the description as it always was.
#include <windows.h>

#include <gtest/gtest.h>

#include "ModalDriver.h"
#include "PluginDllFixture.h"
#include "resource.h"

namespace plugin_dll_tests {
namespace {

using testing_support::ModalDriver;

struct WindowlessCase {
    const char* name;
    UINT version;  // 0: the editor does not answer
    const wchar_t* closeDescription;
};

void PrintTo(const WindowlessCase& c, std::ostream* out) { *out << c.name; }

class WindowlessEventThroughDll : public PluginDllTest, public ::testing::WithParamInterface<WindowlessCase> {};

TEST_P(WindowlessEventThroughDll, TheDescriptionOfEventCloseSaysWhetherItsMacrosCanRun) {
    const WindowlessCase& c = GetParam();
    Load();
    PlayEditorOf(c.version);
    std::wstring description;
    const testing_support::ModalRun run = WithConfiguration([&](ModalDriver& driver, HWND dialog) {
        driver.SelectComboText(dialog, IDC_EVENT, "EVENT_CLOSE");
        description = ModalDriver::WideItemText(dialog, IDC_DESCRIPTION);
        driver.ClickLater(dialog, IDCANCEL);
        driver.WaitUntilClosed(dialog, nullptr);
    });
    EXPECT_EQ(run.failure, "");
    EXPECT_EQ(description, c.closeDescription);
}

const wchar_t kCannotRun[] = L"ウィンドウなしで来るため、この EmEditor ではマクロを実行できません";
const wchar_t kAsAlways[] = L"EmEditor が終了する直前とプラグインが開放された時";

INSTANTIATE_TEST_SUITE_P(
    Editors, WindowlessEventThroughDll,
    ::testing::Values(WindowlessCase{"todays", 261000, kCannotRun}, WindowlessCase{"v17_00", 17000, kCannotRun},
                      WindowlessCase{"v16_99", 16990, kAsAlways}, WindowlessCase{"unknown_version", 0, kAsAlways}),
    [](const ::testing::TestParamInfo<WindowlessCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace plugin_dll_tests
