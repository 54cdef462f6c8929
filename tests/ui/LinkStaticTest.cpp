// The hyperlink control on real static windows: set-up at subclassing, the
// fit to its text, colours, hover with the capture, cursor, tooltip, and
// opening links through the shell or the ".htm" fallback, with the error box.
#include <windows.h>

#include <gtest/gtest.h>
#include <shellapi.h>

#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "Afx.h"
#include "AnsiText.h"
#include "ClassesRoot.h"
#include "LinkOpening.h"
#include "LinkStatic.h"
#include "ModalDriver.h"

using testing_support::Ansi;
using testing_support::ClassesRoot;
using testing_support::ModalDriver;
using testing_support::RunModal;
using testing_support::UrlProbe;
using testing_support::Wide;

namespace {

// The control's protected operations and state, for the tests.
class TestLink : public CLinkStatic {
public:
    using CLinkStatic::FitToText;
    using CLinkStatic::OpenLink;
    using CLinkStatic::ReadDefaultRegValue;
    using CLinkStatic::ShowOpenError;
    BOOL Hover() const { return _hover; }
    HCURSOR Cursor() const { return _cursor.Get(); }
    // In place of the help program's hand, which Wine's winhlp32.exe lacks.
    void OwnCursor(HCURSOR cursor) { _cursor.Reset(cursor); }
    HFONT OwnFont() const { return _font.GetSafeHandle(); }
    HWND ToolTip() const { return _toolTip.GetSafeHwnd(); }
};

// A hidden parent that reflects, with the static children the tests make.
struct Host {
    // CWnd has to be subclassed onto the host, since WM_CTLCOLORSTATIC and STN_CLICKED go to a
    // static's parent and reach the link only when that parent reflects them. The window is made
    // without WS_VISIBLE, so it stays hidden until a test shows it.
    Host() {
        window = CreateWindowExA(0, "STATIC", "host", WS_POPUP, 100, 100, 400, 300, nullptr, nullptr, nullptr, nullptr);
        LOGFONTW logFont = {};
        logFont.lfHeight = -12;
        lstrcpyW(logFont.lfFaceName, L"Tahoma");
        font.CreateFontIndirect(&logFont);
        parent.SubclassWindow(window);
    }
    // Destroying the host takes its child statics with it. This body runs before the members are
    // destroyed, so the font the children were given outlives their windows.
    ~Host() { DestroyWindow(window); }
    // The rectangle is given as edges in the parent's client coordinates and turned into a
    // position and a size: {10, 20, 310, 60} becomes a static at 10, 20 that is 300 wide and 40
    // high.
    HWND Static(const char* text, DWORD style, RECT rect, int id = 1001) {
        HWND child = CreateWindowExA(0, "STATIC", text, WS_CHILD | WS_VISIBLE | style, rect.left, rect.top,
                                     rect.right - rect.left, rect.bottom - rect.top, window,
                                     reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
        // A static that was never sent WM_SETFONT answers WM_GETFONT with null. Giving it Tahoma
        // at -12 lets a test compare the control's own font with a known one.
        SendMessageA(child, WM_SETFONT, reinterpret_cast<WPARAM>(font.GetSafeHandle()), FALSE);
        return child;
    }
    HWND window;
    CWnd parent;
    CFont font;
};

// GetWindowRect answers in screen coordinates. Mapping the rectangle as two points brings it back
// to the parent's client area, so it can be compared directly with the rectangle passed to
// Host::Static.
RECT RectInParent(HWND child) {
    RECT rect;
    GetWindowRect(child, &rect);
    MapWindowPoints(HWND_DESKTOP, GetParent(child), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

// The expected size of a fitted link, measured apart from the control. A DC from GetDC does not
// carry the window's font, so the caller passes the font and it is selected for the measuring. The
// old one goes back before the DC is released.
SIZE TextExtent(HWND child, HFONT font) {
    char text[256] = "";
    GetWindowTextA(child, text, sizeof text);
    HDC dc = GetDC(child);
    HGDIOBJ old = SelectObject(dc, font);
    SIZE size = {};
    GetTextExtentPoint32A(dc, text, lstrlenA(text), &size);
    SelectObject(dc, old);
    ReleaseDC(child, dc);
    return size;
}

// The window is asked for its font, not the link object, so the result shows what the static
// really draws with.
LOGFONTA FontOf(HWND window) {
    LOGFONTA logFont = {};
    GetObjectA(reinterpret_cast<HFONT>(SendMessageA(window, WM_GETFONT, 0, 0)), sizeof logFont, &logFont);
    return logFont;
}

// Reads the tip as the tooltip window holds it. A tool is found by its window and id together, so
// both must match what the control registered: the static itself and id 1. The fill of 0xbd keeps
// leftover memory from passing for an answer.
std::string ToolText(HWND toolTip, HWND tool) {
    char text[256];
    std::memset(text, 0xbd, sizeof text);
    TOOLINFOA info = {};
    // The V2 size ends before the lpReserved member, so common controls older than version 6
    // accept the structure too.
    info.cbSize = TTTOOLINFOA_V2_SIZE;
    info.hwnd = tool;
    info.uId = 1;
    info.lpszText = text;
    SendMessageA(toolTip, TTM_GETTEXTA, sizeof text, reinterpret_cast<LPARAM>(&info));
    return text;
}

// Asks for the colours the way a static does when it paints, so no painting has to take place. The
// DC starts opaque with RGB(1, 1, 1). If the background mode does not come back transparent the
// result is CLR_INVALID, so one comparison checks both the mode and the colour.
COLORREF TextColourAsked(HWND parent, HWND child, HGDIOBJ* brush = nullptr) {
    HDC dc = CreateCompatibleDC(nullptr);
    SetTextColor(dc, RGB(1, 1, 1));
    SetBkMode(dc, OPAQUE);
    const LRESULT result = SendMessageA(parent, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                                        reinterpret_cast<LPARAM>(child));
    if (brush) *brush = reinterpret_cast<HGDIOBJ>(result);
    const COLORREF colour = GetBkMode(dc) == TRANSPARENT ? GetTextColor(dc) : CLR_INVALID;
    DeleteDC(dc);
    return colour;
}

TEST(LinkSetUp, TemplateTextBecomesTheUrlWithAnUnderlinedFittedFontAndATooltip) {
    Host host;
    HWND child = host.Static("mail@example.invalid", SS_LEFT, {10, 20, 310, 60});
    // Taken before subclassing, because the control then puts its own font in place of this one.
    const LOGFONTA given = FontOf(child);
    TestLink link;
    ASSERT_TRUE(link.SubclassWindow(child));

    EXPECT_EQ(ModalDriver::Text(child), "mail@example.invalid");
    // Host::Static did not set this style, so the control must have added it. Without SS_NOTIFY a
    // static sends its parent no STN_CLICKED, and the link could not be clicked.
    EXPECT_TRUE(GetWindowLongA(child, GWL_STYLE) & SS_NOTIFY);
    const LOGFONTA own = FontOf(child);
    // The window must use the very font object the link owns, not just one that looks the same.
    EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageA(child, WM_GETFONT, 0, 0)), link.OwnFont());
    EXPECT_EQ(own.lfUnderline, 1);
    // The font is derived from the one the static already had: the underline is new, while height
    // and face are carried over.
    EXPECT_EQ(own.lfHeight, given.lfHeight);
    EXPECT_STREQ(own.lfFaceName, given.lfFaceName);

    const SIZE text = TextExtent(child, link.OwnFont());
    const RECT rect = RectInParent(child);
    // A left-aligned static keeps its top left corner. The 300 by 40 it was made with shrinks to
    // the extent of the text in the underlined font.
    EXPECT_EQ(rect.left, 10);
    EXPECT_EQ(rect.top, 20);
    EXPECT_EQ(rect.right - rect.left, text.cx);
    EXPECT_EQ(rect.bottom - rect.top, text.cy);

    ASSERT_NE(link.ToolTip(), nullptr);
    EXPECT_EQ(SendMessageA(link.ToolTip(), TTM_GETTOOLCOUNT, 0, 0), 1);
    EXPECT_EQ(ToolText(link.ToolTip(), child), "mail@example.invalid");

    // Given later, the URL changes the link and the tip, not the text.
    link.SetLinkUrl(L"mailto:mail@example.invalid");
    EXPECT_EQ(ModalDriver::Text(child), "mail@example.invalid");
    EXPECT_EQ(ToolText(link.ToolTip(), child), "mailto:mail@example.invalid");
}

TEST(LinkSetUp, EmptyStaticShowsTheUrlGivenBeforehand) {
    Host host;
    HWND child = host.Static("", SS_LEFT, {10, 10, 200, 30});
    TestLink link;
    // Here the URL is set while the link has no window yet, so it must be kept until subclassing.
    // As the static is empty, the URL then becomes its text as well as its tip.
    link.SetLinkUrl(L"bramblehook-test:page");
    ASSERT_TRUE(link.SubclassWindow(child));
    EXPECT_EQ(ModalDriver::Text(child), "bramblehook-test:page");
    ASSERT_NE(link.ToolTip(), nullptr);
    EXPECT_EQ(ToolText(link.ToolTip(), child), "bramblehook-test:page");
}

TEST(LinkFit, AlignmentStylesDecideWhichEdgesStay) {
    struct Case {
        const char* name;
        DWORD style;
        int heightOverText;  // the window's height minus the text's
    } cases[] = {
        {"left", SS_LEFT, 3},          {"centre", SS_CENTER, 3},        {"right", SS_RIGHT, 3},
        {"centre image, taller", SS_CENTERIMAGE, 3}, {"centre image, lower", SS_CENTERIMAGE, -3},
        {"centre both", SS_CENTER | SS_CENTERIMAGE, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a new host, so no window, font or subclassing carries over from the one
        // before.
        Host host;
        // Measure the text first, with a throw-away control of the same font.
        HWND probe = host.Static("Fit me", SS_LEFT, {0, 0, 10, 10}, 1999);
        SIZE text;
        {
            // The text is measured in the control's own font, since that is what the fit uses. The
            // inner block ends this link before the one under test is made.
            TestLink measuring;
            ASSERT_TRUE(measuring.SubclassWindow(probe));
            text = TextExtent(probe, measuring.OwnFont());
        }
        // The height is built from the measured text, so the surplus is exact whatever the font's
        // size. The width of 201 is odd, so a text of even width leaves an odd rest to be halved.
        const RECT before = {20, 30, 20 + 201, 30 + text.cy + c.heightOverText};
        HWND child = host.Static("Fit me", c.style, before);
        TestLink link;
        ASSERT_TRUE(link.SubclassWindow(child));
        const RECT after = RectInParent(child);

        const LONG width = before.right - before.left, height = before.bottom - before.top;
        // Expected edges start where the window was, and only those that the styles move are
        // changed below.
        RECT expected = before;
        if (c.style & SS_CENTERIMAGE) {
            // Integer division truncates towards zero, and the control has to round the same way.
            // A window 3 lower than the text gives -3 / 2 = -1, so the top goes up by 1 and the
            // bottom down by 1.
            expected.top += (height - text.cy) / 2;
            expected.bottom -= (height - text.cy) / 2;
        } else {
            // Without SS_CENTERIMAGE the top edge stays and the whole surplus is taken off at the
            // bottom.
            expected.bottom = expected.top + text.cy;
        }
        // SS_LEFT is zero and cannot be tested as a bit, so left alignment is what remains when
        // neither the centre nor the right bit is set.
        if (c.style & SS_CENTER) {
            expected.left += (width - text.cx) / 2;
            expected.right -= (width - text.cx) / 2;
        } else if (c.style & SS_RIGHT) {
            expected.left = expected.right - text.cx;
        } else {
            expected.right = expected.left + text.cx;
        }
        EXPECT_EQ(after.left, expected.left);
        EXPECT_EQ(after.top, expected.top);
        EXPECT_EQ(after.right, expected.right);
        EXPECT_EQ(after.bottom, expected.bottom);
        // The comparison is exact, so it picks the two cases with an odd surplus. The case with
        // both centring styles has a surplus of 4, which halves evenly and leaves exactly the
        // text's height.
        if (c.style == SS_CENTERIMAGE) {
            // Each side moves by the truncated half: 3 over gives 1 over, 3 under gives 1 under.
            EXPECT_EQ(after.bottom - after.top, text.cy + (c.heightOverText > 0 ? 1 : -1));
        }
    }
}

TEST(LinkFit, UnderlineSwitchKeepsTheSizeAndALaterUrlFitsAgain) {
    Host host;
    HWND child = host.Static("bramblehook-test:one", SS_LEFT, {10, 10, 300, 40});
    TestLink link;
    ASSERT_TRUE(link.SubclassWindow(child));
    const RECT fitted = RectInParent(child);

    // The switch makes a new font, which the static must be given as well. An underline does not
    // change the extent of the text, so the rectangle has to stay as it was.
    link.EnableUnderline(FALSE);
    EXPECT_EQ(FontOf(child).lfUnderline, 0);
    EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageA(child, WM_GETFONT, 0, 0)), link.OwnFont());
    RECT now = RectInParent(child);
    EXPECT_TRUE(EqualRect(&now, &fitted));

    // The About box gives its URLs after subclassing, to statics whose text it keeps.
    SetWindowTextA(child, "a much longer text than before");
    link.SetLinkUrl(L"bramblehook-test:two");
    now = RectInParent(child);
    EXPECT_EQ(now.left, fitted.left);
    // The fit follows the text shown, not the URL. The static is not empty, so setting the URL
    // leaves its text alone, and the width is that of the longer sentence.
    EXPECT_EQ(now.right - now.left, TextExtent(child, link.OwnFont()).cx);
    // Shows that a second fit can also widen the window, after the first one narrowed it.
    EXPECT_GT(now.right, fitted.right);
}

TEST(LinkFit, AMoveToAnotherDpiTakesTheParentsNewFontKeepsTheUnderlineSettingAndRefits) {
    // The control builds a new font for the new DPI, and the underline has to come from its
    // setting. Running both values shows that it is neither forced on nor lost.
    for (const BOOL underline : {TRUE, FALSE}) {
        SCOPED_TRACE(underline ? "underlined" : "plain");
        Host host;
        HWND child = host.Static("bramblehook-test:one", SS_LEFT, {10, 10, 300, 40});
        TestLink link;
        ASSERT_TRUE(link.SubclassWindow(child));
        link.EnableUnderline(underline);
        // The dialog's font for the new DPI, as the system gives it to the dialog.
        LOGFONTW larger = {};
        larger.lfHeight = -24;
        lstrcpyW(larger.lfFaceName, L"Tahoma");
        CFont dialogFont;
        ASSERT_TRUE(dialogFont.CreateFontIndirect(&larger));
        // The parent must have its new font before the child hears of the change, because the
        // child takes the font from the parent when the next message arrives.
        SendMessageW(host.window, WM_SETFONT, reinterpret_cast<WPARAM>(dialogFont.GetSafeHandle()), FALSE);
        SendMessageW(child, AFX_WM_DPICHANGED_AFTERPARENT, 0, 0);
        // The host's first font had a height of -12, so -24 can only have come from the dialog's
        // new font.
        EXPECT_EQ(FontOf(child).lfHeight, -24);
        // lfUnderline is a byte and the setting a BOOL, so both are reduced to true or false
        // before they are compared.
        EXPECT_EQ(FontOf(child).lfUnderline != 0, underline != FALSE);
        EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageA(child, WM_GETFONT, 0, 0)), link.OwnFont());
        const RECT now = RectInParent(child);
        const SIZE extent = TextExtent(child, link.OwnFont());
        EXPECT_EQ(now.right - now.left, extent.cx);
        EXPECT_EQ(now.bottom - now.top, extent.cy);
    }
}

TEST(LinkColours, HoverWinsOverVisitedAndLeavingRestoresTheColour) {
    Host host;
    HWND child = host.Static("bramblehook-test:colours", SS_LEFT, {10, 10, 300, 40});
    // The system colours are the prefix's: a test running beside this one may
    // change the highlight for a moment, so the colour is read on both sides.
    const COLORREF highlightBefore = GetSysColor(COLOR_HIGHLIGHT);
    TestLink link;
    const COLORREF highlightAfter = GetSysColor(COLOR_HIGHLIGHT);
    ASSERT_TRUE(link.SubclassWindow(child));
    // Shown without being activated, so the test does not take the focus.
    ShowWindow(host.window, SW_SHOWNA);

    HGDIOBJ brush = nullptr;
    EXPECT_EQ(TextColourAsked(host.window, child, &brush), RGB(0, 0, 238));
    // The null brush goes with the transparent mode: the static fills nothing, and what the parent
    // has drawn stays visible behind the text.
    EXPECT_EQ(brush, GetStockObject(NULL_BRUSH));
    link.MarkVisited(TRUE);
    EXPECT_EQ(TextColourAsked(host.window, child), RGB(85, 26, 139));

    // A move at 2, 2 in client coordinates lies inside the fitted static and starts the hover.
    SendMessageA(child, WM_MOUSEMOVE, 0, MAKELPARAM(2, 2));
    EXPECT_TRUE(link.Hover());
    // The capture is what lets the control notice the mouse leaving. Without it, moves outside the
    // window would go to other windows and the hover would never end.
    EXPECT_EQ(GetCapture(), child);
    // The link is marked visited at this point, so getting the highlight colour shows that hover
    // is looked at first.
    const COLORREF hover = TextColourAsked(host.window, child);
    EXPECT_TRUE(hover == highlightBefore || hover == highlightAfter)
        << std::hex << hover << " vs " << highlightBefore << " / " << highlightAfter;
    SendMessageA(child, WM_MOUSEMOVE, 0, MAKELPARAM(3, 3));
    EXPECT_TRUE(link.Hover()) << "a move inside changes nothing";
    EXPECT_EQ(GetCapture(), child);

    // With the capture held, a point to the left of the window still arrives here. The -5 travels
    // in the low word as 0xFFFB and is negative when read back as a signed coordinate.
    SendMessageA(child, WM_MOUSEMOVE, 0, MAKELPARAM(-5, 2));
    EXPECT_FALSE(link.Hover());
    EXPECT_EQ(GetCapture(), nullptr);
    // The visited mark is kept during the hover, so the link returns to the visited colour and not
    // to the unvisited one.
    EXPECT_EQ(TextColourAsked(host.window, child), RGB(85, 26, 139));

    // Losing the capture to another window ends the hover too.
    SendMessageA(child, WM_MOUSEMOVE, 0, MAKELPARAM(2, 2));
    ASSERT_TRUE(link.Hover());
    // SetCapture sends WM_CAPTURECHANGED to the window that loses the capture before it returns,
    // so the hover can be checked at once.
    SetCapture(host.window);
    EXPECT_FALSE(link.Hover());
    EXPECT_EQ(TextColourAsked(host.window, child), RGB(85, 26, 139));
    // The host holds the capture now. It is given up so that it does not outlast this part of the
    // test.
    ReleaseCapture();

    link.MarkVisited(FALSE);
    EXPECT_EQ(TextColourAsked(host.window, child), RGB(0, 0, 238));
}

TEST(LinkColours, HoverTakesTheHighlightColourOfTheControlsMaking) {
    Host host;
    HWND child = host.Static("bramblehook-test:highlight", SS_LEFT, {10, 10, 300, 40});
    const INT element = COLOR_HIGHLIGHT;
    const COLORREF saved = GetSysColor(COLOR_HIGHLIGHT);
    // The temporary colour must differ from the current one, or the test would pass without
    // proving anything. If the highlight is already RGB(10, 20, 30), the reversed RGB(30, 20, 10)
    // is used.
    const COLORREF changed = saved == RGB(10, 20, 30) ? RGB(30, 20, 10) : RGB(10, 20, 30);
    ASSERT_TRUE(SetSysColors(1, &element, &changed));
    TestLink link;  // reads the colour as it is now
    // The setting is shared by the whole desktop, so it is changed for no longer than the link's
    // construction. It is put back before the next assertion, which could leave the test early.
    SetSysColors(1, &element, &saved);
    ASSERT_TRUE(link.SubclassWindow(child));
    ShowWindow(host.window, SW_SHOWNA);
    SendMessageA(child, WM_MOUSEMOVE, 0, MAKELPARAM(2, 2));
    ASSERT_TRUE(link.Hover());
    EXPECT_EQ(TextColourAsked(host.window, child), changed);
    ReleaseCapture();
}

TEST(LinkCursor, SetCursorAnswersWithTheControlsCursorOnly) {
    Host host;
    HWND child = host.Static("bramblehook-test:cursor", SS_LEFT, {10, 10, 300, 40});
    // The system's hand is shared and must not be destroyed. The control destroys the cursor it
    // holds, so it is given a copy.
    HCURSOR own = static_cast<HCURSOR>(CopyIcon(LoadCursorA(nullptr, MAKEINTRESOURCEA(32649) /* IDC_HAND */)));
    ASSERT_NE(own, nullptr);
    {
        TestLink link;
        ASSERT_TRUE(link.SubclassWindow(child));
        // The help program's hand when there is one; the answer follows what there is.
        const LRESULT answer =
            SendMessageA(child, WM_SETCURSOR, reinterpret_cast<WPARAM>(child), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
        // A link without a cursor must answer FALSE, which leaves the choice of cursor to others.
        EXPECT_EQ(answer, link.Cursor() ? TRUE : FALSE);

        link.OwnCursor(own);
        // Cleared first, so that finding the copy afterwards proves that the message handler set
        // it.
        SetCursor(nullptr);
        EXPECT_EQ(SendMessageA(child, WM_SETCURSOR, reinterpret_cast<WPARAM>(child), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)),
                  TRUE);
        EXPECT_EQ(GetCursor(), own);
        // Another cursor is made current before the block ends, because a cursor should not be
        // destroyed while it is in use.
        SetCursor(LoadCursorA(nullptr, MAKEINTRESOURCEA(32512) /* IDC_ARROW */));
    }
    ICONINFO info = {};
    EXPECT_FALSE(GetIconInfo(own, &info)) << "the cursor it held was the control's to destroy";
}

// The shown language while it lives; the one before after it.
struct ResourceLanguage {
    // The old language is stored in the initialiser, before the body changes it. Nested objects
    // therefore restore in reverse order and end with the first language.
    explicit ResourceLanguage(LANGID language) : before(AfxGetResourceLanguage()) { AfxSetResourceLanguage(language); }
    ~ResourceLanguage() { AfxSetResourceLanguage(before); }
    LANGID before;
};

constexpr LANGID kJapanese = MAKELANGID(LANG_JAPANESE, SUBLANG_DEFAULT);
constexpr LANGID kEnglish = MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US);

// Each face's own words, from its string table, read wide.
TEST(LinkOpening, ErrorTextsForEveryCodeInBothFaces) {
    // Index 0 is Japanese and index 1 English, here as well as in the text of each case and in the
    // languages below.
    const std::wstring prefix[] = {L"ハイパーリンクを開けません:\n\n", L"Unable to open hyperlink:\n\n"};
    // Codes without a message of their own get the general text with the number in it. That holds
    // for gaps inside the range such as 1 and 4, for values outside it such as 33 and -7, and for
    // INT_MIN, the longest number at 11 characters.
    struct Case {
        int code;
        const wchar_t* text[2];  // Japanese, English
    } cases[] = {
        {0, {L"オペレーティング システムのメモリ\nまたはリソースが不足しています。",
             L"The operating system is out\nof memory or resources."}},
        {2, {L"指定されたファイルが見つかりません。", L"The specified file was not found."}},
        {3, {L"指定されたパスが見つかりません。", L"The specified path was not found."}},
        {4, {L"不明なエラー (4) が発生しました。", L"Unknown Error (4) occurred."}},
        {5, {L"オペレーティング システムが\n指定されたファイルへのアクセスを拒否しました。",
             L"The operating system denied\naccess to the specified file."}},
        {8, {L"操作を完了するのに十分なメモリがありません。",
             L"There was not enough memory to complete the operation."}},
        {11, {L".EXE ファイルが無効です\n(Win32 の .EXE ではないか、.EXE イメージにエラーがあります)。",
              L"The .EXE file is invalid\n(non-Win32 .EXE or error in .EXE image)."}},
        {26, {L"共有違反が発生しました。", L"A sharing violation occurred. "}},
        {27, {L"ファイル名の関連付けが\n不完全か無効です。", L"The filename association is\nincomplete or invalid."}},
        {28, {L"要求がタイムアウトしたため、\nDDE トランザクションを完了できませんでした。",
              L"The DDE transaction could not\nbe completed because the request timed out."}},
        {29, {L"DDE トランザクションが失敗しました。", L"The DDE transaction failed."}},
        {30, {L"ほかの DDE トランザクションを処理中のため、\nDDE トランザクションを完了できませんでした。",
              L"The DDE transaction could not\nbe completed because other DDE transactions\nwere being processed."}},
        {31, {L"指定されたファイル名拡張子に\n関連付けられたアプリケーションがありません。",
              L"There is no application associated\nwith the given filename extension."}},
        {32, {L"指定されたダイナミック リンク ライブラリが見つかりません。",
              L"The specified dynamic-link library was not found."}},
        {1, {L"不明なエラー (1) が発生しました。", L"Unknown Error (1) occurred."}},
        {33, {L"不明なエラー (33) が発生しました。", L"Unknown Error (33) occurred."}},
        {-7, {L"不明なエラー (-7) が発生しました。", L"Unknown Error (-7) occurred."}},
        {INT_MIN, {L"不明なエラー (-2147483648) が発生しました。", L"Unknown Error (-2147483648) occurred."}},
    };
    const LANGID languages[] = {kJapanese, kEnglish};
    for (int f = 0; f < 2; ++f) {
        const ResourceLanguage face(languages[f]);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(c.code) + (f == 0 ? " Japanese" : " English"));
            EXPECT_EQ(std::wstring(OpenErrorText(c.code).c_str()), prefix[f] + c.text[f]);
        }
    }
}

TEST(LinkOpening, FallbackCommandIsCutBeforeThePlaceholder) {
    // The cut drops everything from the placeholder on, with its opening quote and the switches
    // behind it. The space before it stays and another is added, so \"%1\" -nohome leaves two
    // spaces before u:x. A command without %1 gets one space, and %2 does not count as a
    // placeholder.
    struct Case {
        const char* command;
        const char* line;
    } cases[] = {
        {"\"C:\\b\\browse.exe\" \"%1\" -nohome", "\"C:\\b\\browse.exe\"  u:x"},
        {"\"C:\\b\\browse.exe\" %1 -nohome", "\"C:\\b\\browse.exe\"  u:x"},
        {"C:\\b\\browse.exe -url \"%1\"", "C:\\b\\browse.exe -url  u:x"},
        {"C:\\b\\browse.exe", "C:\\b\\browse.exe u:x"},
        {"C:\\b\\browse.exe %2", "C:\\b\\browse.exe %2 u:x"},
        // A character whose Shift-JIS trail byte is a backslash stays whole.
        {"C:\\\x83\x5c\\b.exe \"%1\"", "C:\\\x83\x5c\\b.exe  u:x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        const std::wstring command = Wide(c.command, 932);
        const AfxWString line = HtmlOpenCommandLine(AfxWString(command.c_str()), L"u:x");
        EXPECT_EQ(std::wstring(line.c_str()), Wide(c.line, 932));
    }
}

TEST(LinkOpening, DefaultRegistryValueIsReadOrTheErrorReturned) {
    ClassesRoot classes;
    classes.SetDefault(".htm", "Bramblehook.TestPage");
    TestLink link;
    // wchar_t has two bytes here, so a memset with 0xbd leaves 0xbdbd in each character not
    // written to.
    constexpr wchar_t kGuard = 0xbdbd;
    wchar_t out[MAX_PATH + 2];
    std::memset(out, 0xbd, sizeof out);
    // The value goes to the second character, so the guard in the first shows that nothing is
    // written ahead of the destination.
    EXPECT_EQ(link.ReadDefaultRegValue(HKEY_CLASSES_ROOT, L".htm", out + 1), ERROR_SUCCESS);
    EXPECT_STREQ(out + 1, L"Bramblehook.TestPage");
    EXPECT_EQ(out[0], kGuard);

    std::memset(out, 0xbd, sizeof out);
    EXPECT_EQ(link.ReadDefaultRegValue(HKEY_CLASSES_ROOT, L".nothere", out), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(out[0], kGuard) << "untouched on failure";

    // The value is read into 260 characters: 259 and the zero fit, one more does not.
    struct Case {
        std::size_t length;
        LONG status;
    } cases[] = {{259, ERROR_SUCCESS}, {260, ERROR_MORE_DATA}, {400, ERROR_MORE_DATA}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        const std::string value(c.length, 'v');
        classes.SetDefault("Bramblehook.Long", value);
        // Larger than the longest value, so the refusal of 260 and 400 characters comes from the
        // function's own limit and not from this buffer.
        wchar_t big[600];
        std::memset(big, 0xbd, sizeof big);
        EXPECT_EQ(link.ReadDefaultRegValue(HKEY_CLASSES_ROOT, L"Bramblehook.Long", big), c.status);
        if (c.status == ERROR_SUCCESS) {
            EXPECT_EQ(std::wstring(big), Wide(value));
            // For 259 characters the zero is at index 259, and index 260 must still hold the
            // guard.
            EXPECT_EQ(big[c.length + 1], kGuard);
        } else {
            EXPECT_EQ(big[0], kGuard) << "untouched on failure";
        }
    }

    // The key path may be the destination itself.
    wchar_t shared[MAX_PATH] = L".htm";
    // This works only if the key is opened by its path before the value is written over that path.
    EXPECT_EQ(link.ReadDefaultRegValue(HKEY_CLASSES_ROOT, shared, shared), ERROR_SUCCESS);
    EXPECT_STREQ(shared, L"Bramblehook.TestPage");
}

TEST(LinkOpening, ShellFailureFallsBackToTheHtmlOpenCommand) {
    const char* url = "bramblehook-nohandler:page";
    struct Case {
        const char* name;
        // expand replaces the first {exe} with the probe's path. The marker has to be present,
        // because std::string::replace throws when find has returned npos.
        std::string command;  // {exe} stands for the probe
        std::string expectedLine;
    } cases[] = {
        {"quoted placeholder", "\"{exe}\" \"%1\" --ignored", "\"{exe}\"  bramblehook-nohandler:page"},
        {"bare placeholder", "\"{exe}\" %1", "\"{exe}\"  bramblehook-nohandler:page"},
        {"no placeholder", "\"{exe}\" --open", "\"{exe}\" --open bramblehook-nohandler:page"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClassesRoot classes;
        UrlProbe probe;
        auto expand = [&](std::string text) {
            const std::size_t at = text.find("{exe}");
            return text.replace(at, 5, probe.exe);
        };
        classes.RegisterHtmlOpenCommand("Bramblehook.TestPage", expand(c.command));
        TestLink link;
        const INT_PTR result = reinterpret_cast<INT_PTR>(link.OpenLink(Wide(url).c_str(), SW_SHOW));
        // As with ShellExecute, a result above 32 means success, here for the program started by
        // the fallback.
        EXPECT_GT(result, 32);
        // The probe reports the command line it was started with, so the doubled space and the
        // dropped switch can be seen exactly.
        EXPECT_EQ(probe.WaitForCommandLine(), expand(c.expectedLine));
    }
}

TEST(LinkOpening, WithoutFileTypeTheShellErrorComesBackAndUnstartableCommandGivesZero) {
    const char* url = "bramblehook-nohandler:page";
    {
        ClassesRoot classes;
        // The shell is asked directly first. Its own code for this URL is what OpenLink must hand
        // back, so no fixed number is expected.
        const INT_PTR shell = reinterpret_cast<INT_PTR>(ShellExecuteA(nullptr, "open", url, nullptr, nullptr, SW_SHOW));
        ASSERT_LE(shell, 32) << "no program may handle the test scheme";
        TestLink link;
        EXPECT_EQ(reinterpret_cast<INT_PTR>(link.OpenLink(Wide(url).c_str(), SW_SHOW)), shell);
        // Now .htm names a file type, but that type has no open command. The search stops there
        // and the shell's error is kept.
        classes.SetDefault(".htm", "Bramblehook.NoCommand");
        EXPECT_EQ(reinterpret_cast<INT_PTR>(link.OpenLink(Wide(url).c_str(), SW_SHOW)), shell)
            << "file type without a command";
    }
    ClassesRoot classes;
    classes.RegisterHtmlOpenCommand("Bramblehook.TestPage", "\"C:\\no such dir\\none.exe\" \"%1\"");
    TestLink link;
    // A command was found but its program could not be started. That gives zero in place of the
    // shell's error, and zero has its own text in OpenErrorText.
    EXPECT_EQ(link.OpenLink(Wide(url).c_str(), SW_SHOW), nullptr);
}

// Clicks as the static reports them: STN_CLICKED reflected by the parent.
void ClickOnTestThread(HWND child) {
    // Both messages are sent, not posted, so opening the link, and any error box, runs inside
    // these calls. The static passes the click on only because the control gave it SS_NOTIFY.
    SendMessageA(child, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(1, 1));
    SendMessageA(child, WM_LBUTTONUP, 0, MAKELPARAM(1, 1));
}

TEST(LinkClick, SuccessMarksVisitedAndFailureShowsTheErrorBox) {
    ClassesRoot classes;
    UrlProbe probe;
    classes.RegisterHtmlOpenCommand("Bramblehook.TestPage", "\"" + probe.exe + "\" \"%1\"");
    Host host;
    HWND child = host.Static("bramblehook-nohandler:ok", SS_LEFT, {10, 10, 300, 40});
    TestLink link;
    ASSERT_TRUE(link.SubclassWindow(child));
    ShowWindow(host.window, SW_SHOWNA);

    ClickOnTestThread(child);
    EXPECT_EQ(probe.WaitForCommandLine(), "\"" + probe.exe + "\"  bramblehook-nohandler:ok");
    EXPECT_EQ(TextColourAsked(host.window, child), RGB(85, 26, 139));

    // Now the fallback cannot start: code 0, and the visited mark goes.
    classes.RegisterHtmlOpenCommand("Bramblehook.TestPage", "\"C:\\no such dir\\none.exe\" \"%1\"");
    std::string caption, text;
    // The failing click does not return until its message box is closed. The second function
    // therefore finds the box by its caption, reads it and presses OK while the first one waits.
    auto run = RunModal(
        [&] {
            ClickOnTestThread(child);
            return INT_PTR{0};
        },
        [&](ModalDriver& driver) {
            HWND box = driver.WaitForDialog(Ansi(AfxGetAppName()));
            caption = ModalDriver::Text(box);
            text = ModalDriver::MessageBoxText(box);
            driver.Click(box, IDOK);
        });
    // An empty failure text means that the box appeared and was dealt with. It is checked before
    // the texts read from the box.
    EXPECT_EQ(run.failure, "");
    EXPECT_EQ(caption, Ansi(AfxGetAppName()));
    // OpenLink gave null for the program that could not start, so the box must show the text for
    // code 0.
    EXPECT_EQ(text, Ansi(OpenErrorText(0)));
    EXPECT_EQ(TextColourAsked(host.window, child), RGB(0, 0, 238)) << "no longer visited";
}

TEST(LinkClick, ErrorBoxShowsTheCodesMessage) {
    // 4 has no text of its own and shows the general message with its number. 26 and 31 have their
    // own.
    for (int code : {4, 26, 31}) {
        SCOPED_TRACE(code);
        TestLink link;
        std::string text;
        HICON icon = nullptr;
        bool okOnly = false;
        auto run = RunModal(
            [&] {
                link.ShowOpenError(code);
                return INT_PTR{0};
            },
            [&](ModalDriver& driver) {
                HWND box = driver.WaitForDialog(Ansi(AfxGetAppName()));
                text = ModalDriver::MessageBoxText(box);
                icon = ModalDriver::MessageBoxIcon(box);
                // The presence of OK alone does not rule out other button sets, so Cancel and Yes
                // are looked for as well.
                okOnly = GetDlgItem(box, IDOK) && !GetDlgItem(box, IDCANCEL) && !GetDlgItem(box, IDYES);
                driver.Click(box, IDOK);
            });
        EXPECT_EQ(run.failure, "");
        EXPECT_EQ(text, Ansi(OpenErrorText(code)));
        // System icons are shared, so loading the warning icon again gives the same handle and the
        // handles can be compared.
        EXPECT_EQ(icon, LoadIconA(nullptr, IDI_WARNING));
        EXPECT_TRUE(okOnly);
    }
    // The language changes only after the boxes have been shown, and goes back when the test ends.
    const ResourceLanguage english(kEnglish);
    EXPECT_EQ(OpenErrorText(4), L"Unable to open hyperlink:\n\nUnknown Error (4) occurred.");
    EXPECT_EQ(OpenErrorText(26), L"Unable to open hyperlink:\n\nA sharing violation occurred. ");
}

}  // namespace
