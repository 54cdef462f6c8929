// Today's editor's My Macros, asked of a window that may die: a reading
// either reaches the list's end, given by a live window, or is no answer.
#include "EditorMyMacros.h"

#include "EditorLink.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace {

HWND const kView = reinterpret_cast<HWND>(static_cast<std::uintptr_t>(0x4242));

// The played editor: its list, whether its view lives, the view dying after
// the question of index `dieAfter`, and every window it was asked through.
struct PlayedEditor {
    std::vector<std::wstring> list;
    bool live = true;
    int dieAfter = -1;
    std::vector<HWND> asked;
};
PlayedEditor* g_editor = nullptr;

BOOL WINAPI IsLive(HWND window) { return window == kView && g_editor->live; }

LRESULT WINAPI Answer(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    g_editor->asked.push_back(window);
    EXPECT_EQ(message, kMsgQueryString);
    const std::size_t index = wParam - kFirstMacroCommand;
    if (index >= g_editor->list.size()) return 0;
    const std::wstring& path = g_editor->list[index];
    std::copy(path.begin(), path.end(), reinterpret_cast<wchar_t*>(lParam));
    if (static_cast<int>(index) == g_editor->dieAfter) g_editor->live = false;
    return 1;
}

class EditorMyMacrosTest : public ::testing::Test {
protected:
    void SetUp() override { g_editor = &editor; }
    void TearDown() override { g_editor = nullptr; }

    PlayedEditor editor;
    EditorLink link{&IsLive, &Answer};
    EditorMyMacros& source = link.MyMacros();
};

TEST_F(EditorMyMacrosTest, AReadingIsTheWholeListOrNoAnswer) {
    struct Case {
        const char* name;
        bool window;
        bool live;
        int dieAfter;
        bool answered;
        std::size_t asked;
    } cases[] = {
        {"a live view", true, true, -1, true, 4},
        {"an empty list from a live view", true, true, -1, true, 1},
        {"no window", false, true, -1, false, 0},
        {"a view that is gone", true, false, -1, false, 0},
        {"a view gone in the middle", true, true, 1, false, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        editor.asked.clear();
        editor.live = c.live;
        editor.dieAfter = c.dieAfter;
        editor.list = std::string(c.name).find("empty") != std::string::npos
                          ? std::vector<std::wstring>{}
                          : std::vector<std::wstring>{L"C:\\M\\a.jsee", L"C:\\M\\b.jsee", L"C:\\M\\c.jsee"};
        link.SetWindow(c.window ? kView : nullptr);
        const auto reading = source.Reading();
        EXPECT_EQ(reading != nullptr, c.answered);
        if (reading) {
            EXPECT_EQ(reading->size(), editor.list.size());
        }
        EXPECT_EQ(editor.asked.size(), c.asked) << "a question after the view was gone";
        for (HWND window : editor.asked) EXPECT_EQ(window, kView);
    }
}

}  // namespace
