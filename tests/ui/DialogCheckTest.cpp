// The screenshots' checks proved on windows made to fail them: a text cut by
// its control, two controls on top of each other, one past the dialog's
// edge, a list showing other names than meant; and a dialog that is right
// gives no finding.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DialogCheck.h"

namespace {

struct Parent {
    Parent() {
        window = CreateWindowExW(0, L"STATIC", L"", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, nullptr, nullptr, nullptr,
                                 nullptr);
        font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    }
    ~Parent() { DestroyWindow(window); }
    HWND Child(const wchar_t* kind, const wchar_t* text, DWORD style, RECT r, int id) {
        HWND child = CreateWindowExW(0, kind, text, WS_CHILD | WS_VISIBLE | style, r.left, r.top, r.right - r.left,
                                     r.bottom - r.top, window, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                                     nullptr, nullptr);
        SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        return child;
    }
    HWND window;
    HFONT font;
};

TEST(DialogCheck, FindsACutTextOverlappingControlsAndOneBeyondTheEdge) {
    const struct Case {
        const char* name;
        bool cut, overlap, outside;
        std::size_t findings;
    } cases[] = {
        {"right", false, false, false, 0},
        {"cut text", true, false, false, 1},
        {"overlap", false, true, false, 1},
        {"past the edge", false, false, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Parent parent;
        parent.Child(L"STATIC", c.cut ? L"a text far too long for the control that holds it" : L"fits", SS_LEFT,
                     {10, 10, 80, 30}, 1001);
        parent.Child(L"BUTTON", L"OK", BS_PUSHBUTTON, {10, c.overlap ? 20 : 40, 90, 64}, 1002);
        parent.Child(L"BUTTON", L"Cancel", BS_PUSHBUTTON, {c.outside ? 250 : 100, 40, c.outside ? 330 : 180, 64},
                     1003);
        std::vector<std::string> findings;
        testing_support::CheckLayout(parent.window, findings);
        std::string all;
        for (const std::string& f : findings) all += f + "\n";
        EXPECT_EQ(findings.size(), c.findings) << all;
    }
}

TEST(DialogCheck, FindsAListThatShowsOtherNamesThanMeant) {
    Parent parent;
    HWND list = parent.Child(L"LISTBOX", L"", WS_BORDER, {10, 10, 200, 100}, 1004);
    SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"\u898B\u51FA\u3057.jsee"));
    std::vector<std::string> findings;
    testing_support::CheckListTexts(parent.window, 1004, {L"\u898B\u51FA\u3057.jsee"}, findings);
    EXPECT_TRUE(findings.empty());
    testing_support::CheckListTexts(parent.window, 1004, {L"* \u898B\u51FA\u3057.jsee"}, findings);
    ASSERT_EQ(findings.size(), 1u);
    EXPECT_NE(findings[0].find("shows \"\xE8\xA6\x8B\xE5\x87\xBA\xE3\x81\x97.jsee\""), std::string::npos) << findings[0];
}

}  // namespace
