// The plug-in's dialogs in the editor's dark mode, through the real DLL and
// the stand-in editor: dark where the editor (v20.5 or later) tells a very
// dark theme, the dialog handed to the editor and its controls painted with
// the editor's brush, the About dialog's links in their colours for a dark
// background; in every other editor exactly the system's dialog, with
// nothing of dark mode asked.
#include <windows.h>

#include <gtest/gtest.h>

#include "DarkTheme.h"
#include "EditorInterface.h"
#include "ModalDriver.h"
#include "PluginDllFixture.h"
#include "resource.h"

namespace plugin_dll_tests {
namespace {

using testing_support::ModalDriver;

struct ThemeCase {
    const char* name;
    UINT version;  // 0: the editor does not answer
    bool darkEditor;
    bool dark;  // what the dialogs should be
};

void PrintTo(const ThemeCase& c, std::ostream* out) { *out << c.name; }

struct Seen {
    COLORREF dialog = CLR_INVALID;
    COLORREF list = CLR_INVALID;
    COLORREF link = CLR_INVALID;
    COLORREF description = CLR_INVALID;
};

// The colour of the client pixel at (x, y) of `window`, painted afresh.
COLORREF PixelOf(ModalDriver& driver, HWND window, int x, int y) {
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ERASENOW);
    driver.Sync(window);
    HDC dc = GetDC(window);
    const COLORREF colour = GetPixel(dc, x, y);
    ReleaseDC(window, dc);
    return colour;
}

// The text colour the dialog sets for control `id` (WM_CTLCOLORSTATIC).
COLORREF TextColourOf(HWND dialog, int id) {
    HDC memory = CreateCompatibleDC(nullptr);
    SendMessageW(dialog, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(memory),
                 reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
    const COLORREF colour = GetTextColor(memory);
    DeleteDC(memory);
    return colour;
}

class DarkModeThroughDll : public PluginDllTest, public ::testing::WithParamInterface<ThemeCase> {
protected:
    Seen OpenDialogs() {
        Seen seen;
        const testing_support::ModalRun run = WithConfiguration([&](ModalDriver& driver, HWND dialog) {
            seen.dialog = PixelOf(driver, dialog, 2, 2);
            HWND list = GetDlgItem(dialog, IDC_MACROS);
            RECT client;
            GetClientRect(list, &client);
            seen.list = PixelOf(driver, list, client.right - 3, client.bottom - 3);
            seen.description = TextColourOf(dialog, IDC_DESCRIPTION);
            driver.ClickLater(dialog, IDC_VERSION);
            HWND about = driver.WaitForDialogOtherThan(dialog, "Bramblehook");
            seen.link = TextColourOf(about, IDC_README_LINK);
            driver.Click(about, IDOK);
            driver.WaitUntilClosed(about, dialog);
            driver.ClickLater(dialog, IDCANCEL);
            driver.WaitUntilClosed(dialog, nullptr);
        });
        EXPECT_EQ(run.failure, "");
        return seen;
    }

    bool Asked(WPARAM request) const {
        for (const editor::EditorQuery& q : _hostQueries) {
            if (q.message == kMsgInfo && q.wParam == request) return true;
        }
        return false;
    }

    std::vector<editor::EditorQuery> _hostQueries;
};

TEST_P(DarkModeThroughDll, DialogsAreDarkOnlyWhereTheEditorSaysItsThemeIsVeryDark) {
    const ThemeCase& c = GetParam();
    BindInRegistry("EVENT_FILE_OPENED", true, {"C:\\m\\a.jsee"}, {1});
    Load();
    PlayEditorOf(c.version);
    Host().Theme().SetDark(c.darkEditor);
    const Seen seen = OpenDialogs();
    _hostQueries = Host().Queries();
    const COLORREF dark = editor::DarkTheme::kBackground;
    if (c.dark) {
        EXPECT_EQ(seen.dialog, dark) << "the dialog's background is the editor's brush";
        EXPECT_EQ(seen.list, dark) << "so is the list box's";
        EXPECT_EQ(seen.description, editor::DarkTheme::kText);
        EXPECT_EQ(seen.link, RGB(138, 180, 248)) << "the link's light blue for a dark background";
        EXPECT_TRUE(Asked(kInfoWmInitDialog)) << "each dialog is handed to the editor";
    } else {
        EXPECT_EQ(seen.dialog, GetSysColor(COLOR_BTNFACE));
        EXPECT_EQ(seen.list, GetSysColor(COLOR_WINDOW));
        EXPECT_EQ(seen.link, RGB(0, 0, 238));
        EXPECT_FALSE(Asked(kInfoWmInitDialog)) << "nothing of dark mode reaches a light editor";
    }
    EXPECT_EQ(Asked(kInfoIsVeryDark), IsAtLeast(c.version, kVersionDarkMode))
        << "only an editor with dark mode is asked";
}

INSTANTIATE_TEST_SUITE_P(
    Editors, DarkModeThroughDll,
    ::testing::Values(ThemeCase{"todays_dark", 261000, true, true},
                      ThemeCase{"v20_5_dark", 20500, true, true},
                      ThemeCase{"todays_light", 261000, false, false},
                      ThemeCase{"v20_4_dark", 20499, true, false},
                      ThemeCase{"old_editor", 0, true, false}),
    [](const ::testing::TestParamInfo<ThemeCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace plugin_dll_tests
