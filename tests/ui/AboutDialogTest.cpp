// The About dialog run modally: its texts (the one version, the licence), its
// links to the files it is given, their look and fit, the read-me link
// opening the read-me and the folder link the folder, and its ends.
#include <windows.h>

#include <gtest/gtest.h>

#include <fstream>

#include "AboutDialog.h"
#include "ClassesRoot.h"
#include "Maker.h"
#include "ModalDriver.h"
#include "TempDir.h"
#include "resource.h"

using testing_support::ClassesRoot;
using testing_support::ModalDriver;
using testing_support::RunModal;
using testing_support::TempDir;
using testing_support::UrlProbe;

namespace {

// The defaults are the opposite of what the first test expects, so a link that was never looked at
// fails there.
struct LinkLook {
    std::string text;
    bool visible = false;
    bool underlined = true;
    SIZE window = {};
    SIZE textExtent = {};
    COLORREF colour = CLR_INVALID;
};

// Reads a link's look from its live window, so the dialog must still be open. The text, font and
// size come from the link itself, the colour from the dialog.
LinkLook Look(HWND dialog, int id) {
    LinkLook look;
    HWND link = GetDlgItem(dialog, id);
    look.text = ModalDriver::Text(link);
    look.visible = IsWindowVisible(link) != FALSE;
    // The font still belongs to the control, so it is used here but not deleted.
    HFONT font = reinterpret_cast<HFONT>(SendMessageA(link, WM_GETFONT, 0, 0));
    LOGFONTA logFont = {};
    GetObjectA(font, sizeof logFont, &logFont);
    look.underlined = logFont.lfUnderline != 0;
    RECT rect;
    GetWindowRect(link, &rect);
    look.window = {rect.right - rect.left, rect.bottom - rect.top};
    HDC dc = GetDC(link);
    // A fresh device context holds the system font, so the link's own font is selected before
    // measuring. The old one goes back before the release.
    HGDIOBJ old = SelectObject(dc, font);
    GetTextExtentPoint32A(dc, look.text.c_str(), static_cast<int>(look.text.size()), &look.textExtent);
    SelectObject(dc, old);
    ReleaseDC(link, dc);
    // A window does not store its text colour: the answer to WM_CTLCOLORSTATIC sets it in the
    // device context passed along. A memory one takes it without drawing on the screen.
    HDC memory = CreateCompatibleDC(nullptr);
    SendMessageA(dialog, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(memory), reinterpret_cast<LPARAM>(link));
    look.colour = GetTextColor(memory);
    DeleteDC(memory);
    return look;
}

AfxWString Wide(const std::string& ansi) { return AfxWiden(ansi.c_str(), CP_ACP); }

// A plug-in folder with its read-me, as the release puts them.
struct PluginFolder {
    // The temporary stream closes at the end of the statement, so the read-me is complete on disk
    // before a dialog is given its path.
    PluginFolder() { std::ofstream(dir.File("Bramblehook.txt"), std::ios::binary) << "read me\r\n"; }
    AboutLinks Links() const { return {Wide(dir.File("Bramblehook.txt")), Wide(dir.Path())}; }
    // The part after the last backslash: "C:\T\abc" gives "abc". Without a backslash, npos + 1 is
    // 0 and the whole path is returned.
    std::string Name() const { return dir.Path().substr(dir.Path().find_last_of('\\') + 1); }
    TempDir dir;
};

TEST(AboutDialog, ShowsTheVersionTheLicenceAndUnvisitedPlainLinksToTheFilesFittedToTheirNames) {
    ClassesRoot classes;  // nothing can be opened from here
    PluginFolder folder;
    CAboutDialog dialog(folder.Links());
    LinkLook readMe, place;
    std::string caption, version, licence;
    LONG style = 0;
    int defaultId = 0;
    auto run = RunModal([&] { return dialog.DoModal(); },
                        [&](ModalDriver& driver) {
                            HWND window = driver.WaitForDialog("Bramblehook");
                            caption = ModalDriver::Text(window);
                            style = GetWindowLongA(window, GWL_STYLE);
                            readMe = Look(window, IDC_README_LINK);
                            place = Look(window, IDC_FOLDER_LINK);
                            // The low word is the button's id; the high word only says that there
                            // is a default button.
                            defaultId = LOWORD(SendMessageA(window, DM_GETDEFID, 0, 0));
                            // Enter ends it as OK would.
                            PostMessageA(GetDlgItem(window, IDOK), WM_KEYDOWN, VK_RETURN, 0);
                            driver.WaitUntilClosed(window, nullptr);
                        });
    EXPECT_EQ(run.failure, "");
    EXPECT_EQ(run.result, IDOK);
    EXPECT_EQ(caption, "Bramblehook");
    EXPECT_EQ(style & WS_SYSMENU, 0) << "no close box";
    EXPECT_EQ(defaultId, IDOK);
    EXPECT_EQ(readMe.text, "Bramblehook.txt") << "the file's name, not its whole path";
    EXPECT_EQ(place.text, folder.Name());
    for (const LinkLook* look : {&readMe, &place}) {
        SCOPED_TRACE(look->text);
        EXPECT_TRUE(look->visible);
        EXPECT_FALSE(look->underlined);
        EXPECT_EQ(look->window.cx, look->textExtent.cx);
        EXPECT_EQ(look->window.cy, look->textExtent.cy);
        EXPECT_EQ(look->colour, RGB(0, 0, 238));
    }
}

TEST(AboutDialog, ALinkWithoutAPathIsNotShown) {
    CAboutDialog dialog;
    LinkLook readMe, place;
    auto run = RunModal([&] { return dialog.DoModal(); },
                        [&](ModalDriver& driver) {
                            HWND window = driver.WaitForDialog("Bramblehook");
                            readMe = Look(window, IDC_README_LINK);
                            place = Look(window, IDC_FOLDER_LINK);
                            driver.Click(window, IDOK);
                        });
    // An unfilled LinkLook is also not visible, so the two checks below count only if the script
    // ran to its end.
    EXPECT_EQ(run.failure, "");
    EXPECT_FALSE(readMe.visible);
    EXPECT_FALSE(place.visible);
}

TEST(AboutDialog, EachLinkOpensItsFileAndBecomesVisited) {
    PluginFolder folder;
    const struct Case {
        int id;
        std::string key;  // the class whose open command the shell takes
        std::string opened;
    } cases[] = {
        {IDC_README_LINK, "Bramblehook.TestText", folder.dir.File("Bramblehook.txt")},
        {IDC_FOLDER_LINK, "Folder", folder.dir.Path()},
    };
    // Each case has its own registry root, probe and dialog, so the other link starts unvisited
    // and no command line is left from the case before.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.opened);
        ClassesRoot classes;
        UrlProbe probe;
        classes.SetDefault(".txt", "Bramblehook.TestText");
        // The shell puts the path in place of %1. The quotes keep a path with spaces as one
        // argument, and they appear again in the command line expected below.
        classes.SetDefault(c.key + "\\shell\\open\\command", "\"" + probe.exe + "\" \"%1\"");
        std::string commandLine;
        COLORREF colourAfter = CLR_INVALID, otherColourAfter = CLR_INVALID;
        CAboutDialog dialog(folder.Links());
        auto run = RunModal([&] { return dialog.DoModal(); },
                            [&](ModalDriver& driver) {
                                HWND window = driver.WaitForDialog("Bramblehook");
                                HWND link = GetDlgItem(window, c.id);
                                // Sent, so the link has handled both halves of the click before
                                // the wait for the probe begins. The point (1, 1) is in the link's
                                // client coordinates, just inside its corner.
                                SendMessageA(link, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(1, 1));
                                SendMessageA(link, WM_LBUTTONUP, 0, MAKELPARAM(1, 1));
                                commandLine = probe.WaitForCommandLine();
                                colourAfter = Look(window, c.id).colour;
                                // The link that was not clicked must keep its unvisited colour.
                                const int other = c.id == IDC_README_LINK ? IDC_FOLDER_LINK : IDC_README_LINK;
                                otherColourAfter = Look(window, other).colour;
                                // Esc ends it as Cancel.
                                PostMessageA(GetDlgItem(window, IDOK), WM_KEYDOWN, VK_ESCAPE, 0);
                                driver.WaitUntilClosed(window, nullptr);
                            });
        EXPECT_EQ(run.failure, "");
        EXPECT_EQ(run.result, IDCANCEL);
        EXPECT_EQ(commandLine, "\"" + probe.exe + "\" \"" + c.opened + "\"");
        EXPECT_EQ(colourAfter, RGB(85, 26, 139));
        EXPECT_EQ(otherColourAfter, RGB(0, 0, 238));
    }
}

}  // namespace
