// The About dialog run modally: its texts, its links' look and fit, the mail
// link opening "mailto:" with the address it shows, and its ends.
#include <windows.h>

#include <gtest/gtest.h>

#include "AboutDialog.h"
#include "ClassesRoot.h"
#include "Maker.h"
#include "ModalDriver.h"
#include "resource.h"

using testing_support::ClassesRoot;
using testing_support::ModalDriver;
using testing_support::RunModal;
using testing_support::UrlProbe;

namespace {

// The measurements of one link, taken while the dialog is open so that they can be compared after
// it has closed. The starting values `underlined = true` and CLR_INVALID are ones the tests
// reject, so a link that was never looked at can't pass as a good one.
struct LinkLook {
    std::string text;
    bool underlined = true;
    SIZE window = {};
    SIZE textExtent = {};
    COLORREF colour = CLR_INVALID;
};

// Learns the look from the outside, with messages and GDI calls on the live window, so it must be
// called before the dialog ends.
LinkLook Look(HWND dialog, int id) {
    LinkLook look;
    HWND link = GetDlgItem(dialog, id);
    look.text = ModalDriver::Text(link);
    HFONT font = reinterpret_cast<HFONT>(SendMessageA(link, WM_GETFONT, 0, 0));
    LOGFONTA logFont = {};
    GetObjectA(font, sizeof logFont, &logFont);
    look.underlined = logFont.lfUnderline != 0;
    // Screen coordinates are good enough here, as only the differences are used: width and height
    // don't depend on where the window stands.
    RECT rect;
    GetWindowRect(link, &rect);
    look.window = {rect.right - rect.left, rect.bottom - rect.top};
    HDC dc = GetDC(link);
    // A DC from GetDC starts with the system font. Without the link's own font selected, the
    // extent would be that of the same text in other letters and could not be compared with the
    // window size.
    HGDIOBJ old = SelectObject(dc, font);
    GetTextExtentPoint32A(dc, look.text.c_str(), static_cast<int>(look.text.size()), &look.textExtent);
    SelectObject(dc, old);
    ReleaseDC(link, dc);
    // The colour of a static control is decided by its parent's answer to WM_CTLCOLORSTATIC.
    // Sending that message with a memory DC and reading the text colour back gives the colour
    // without any painting; a new DC starts with black text, so another colour was set by the
    // handler.
    HDC memory = CreateCompatibleDC(nullptr);
    SendMessageA(dialog, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(memory), reinterpret_cast<LPARAM>(link));
    look.colour = GetTextColor(memory);
    DeleteDC(memory);
    return look;
}

TEST(AboutDialog, ShowsTheTemplateTextsAndUnvisitedPlainLinksFittedToThem) {
    ClassesRoot classes;  // nothing can be opened from here
    CAboutDialog dialog;
    LinkLook mail, web;
    std::string caption, version;
    LONG style = 0;
    HWND ok = nullptr;
    int defaultId = 0;
    // DoModal returns only when the dialog has ended, so the second callable acts on it meanwhile
    // and stores what it sees in the locals above. The expectations come after the run.
    auto run = RunModal([&] { return dialog.DoModal(); },
                        [&](ModalDriver& driver) {
                            HWND window = driver.WaitForDialog("Bramblehook");
                            caption = ModalDriver::Text(window);
                            style = GetWindowLongA(window, GWL_STYLE);
                            mail = Look(window, IDC_MAIL_LINK);
                            web = Look(window, IDC_WEB_LINK);
                            // The low word is the button id; the high word only tells that there
                            // is a default button.
                            defaultId = LOWORD(SendMessageA(window, DM_GETDEFID, 0, 0));
                            ok = GetDlgItem(window, IDOK);
                            // Enter ends it as OK would.
                            PostMessageA(ok, WM_KEYDOWN, VK_RETURN, 0);
                            driver.WaitUntilClosed(window, nullptr);
                        });
    EXPECT_EQ(run.failure, "");
    EXPECT_EQ(run.result, IDOK);
    EXPECT_EQ(caption, "Bramblehook");
    EXPECT_EQ(style & WS_SYSMENU, 0) << "no close box";
    EXPECT_EQ(defaultId, IDOK);
    EXPECT_EQ(mail.text, BRAMBLEHOOK_MAKER_EMAIL) << "the bare address, not the mailto: URL";
    EXPECT_EQ(web.text, BRAMBLEHOOK_MAKER_WEB);
    // Window and text extent must agree exactly: a wider window would also take clicks beside the
    // text.
    for (const LinkLook* look : {&mail, &web}) {
        SCOPED_TRACE(look->text);
        EXPECT_FALSE(look->underlined);
        EXPECT_EQ(look->window.cx, look->textExtent.cx);
        EXPECT_EQ(look->window.cy, look->textExtent.cy);
        EXPECT_EQ(look->colour, RGB(0, 0, 238));
    }
}

TEST(AboutDialog, MailLinkOpensMailtoWithTheShownAddressAndBecomesVisited) {
    ClassesRoot classes;
    UrlProbe probe;
    // The path of the probe is quoted, so a folder with spaces still counts as one argument.
    classes.RegisterHtmlOpenCommand("Bramblehook.TestPage", "\"" + probe.exe + "\" \"%1\"");
    std::string commandLine;
    COLORREF colourAfter = CLR_INVALID, webColourAfter = CLR_INVALID;
    CAboutDialog dialog;
    auto run = RunModal([&] { return dialog.DoModal(); },
                        [&](ModalDriver& driver) {
                            HWND window = driver.WaitForDialog("Bramblehook");
                            HWND mail = GetDlgItem(window, IDC_MAIL_LINK);
                            // Button down and up at (1, 1), in the link's client coordinates, make
                            // one click. Sent as messages, they don't depend on where the real
                            // mouse pointer is.
                            SendMessageA(mail, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(1, 1));
                            SendMessageA(mail, WM_LBUTTONUP, 0, MAKELPARAM(1, 1));
                            commandLine = probe.WaitForCommandLine();
                            colourAfter = Look(window, IDC_MAIL_LINK).colour;
                            // The web link is looked at as well, to show that only the clicked
                            // link changes its colour.
                            webColourAfter = Look(window, IDC_WEB_LINK).colour;
                            // Esc ends it as Cancel.
                            PostMessageA(GetDlgItem(window, IDOK), WM_KEYDOWN, VK_ESCAPE, 0);
                            driver.WaitUntilClosed(window, nullptr);
                        });
    EXPECT_EQ(run.failure, "");
    EXPECT_EQ(run.result, IDCANCEL);
    // The quoted %1 of the registered command is not in the result: the URL follows without quotes
    // after two spaces, and the comparison is exact about both.
    EXPECT_EQ(commandLine, "\"" + probe.exe + "\"  mailto:" BRAMBLEHOOK_MAKER_EMAIL);
    EXPECT_EQ(colourAfter, RGB(85, 26, 139));
    EXPECT_EQ(webColourAfter, RGB(0, 0, 238));

    // A new dialog starts unvisited.
    LinkLook again;
    // A second dialog object in the same process: a visited state kept outside the object would
    // show up here.
    CAboutDialog next;
    auto second = RunModal([&] { return next.DoModal(); },
                           [&](ModalDriver& driver) {
                               HWND window = driver.WaitForDialog("Bramblehook");
                               again = Look(window, IDC_MAIL_LINK);
                               driver.Click(window, IDOK);
                           });
    EXPECT_EQ(second.failure, "");
    EXPECT_EQ(again.colour, RGB(0, 0, 238));
}

}  // namespace
