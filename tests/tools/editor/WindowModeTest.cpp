// The stand-in editor's window mode, driven from outside as a person would:
// the event buttons, the plug-in's command on the menu, and the pane.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "EditorMessages.h"
#include "EditorProcess.h"
#include "TempDir.h"

namespace editor_tests {
namespace {

using testing_support::TempDir;

struct Search {
    DWORD process;
    const char* className;
    HWND found;
};

BOOL CALLBACK FindProcessWindow(HWND window, LPARAM param) {
    auto* search = reinterpret_cast<Search*>(param);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    char name[64] = "";
    GetClassNameA(window, name, sizeof name);
    if (process != search->process || !IsWindowVisible(window) || search->className != std::string(name)) {
        return TRUE;
    }
    search->found = window;
    return FALSE;
}

// The process's visible top-level window of that class, once it has one;
// null when the process ends first.
HWND AwaitWindow(HANDLE process, DWORD processId, const char* className) {
    while (WaitForSingleObject(process, 20) == WAIT_TIMEOUT) {
        Search search{processId, className, nullptr};
        EnumWindows(FindProcessWindow, reinterpret_cast<LPARAM>(&search));
        if (search.found) return search.found;
    }
    return nullptr;
}

// The pane's lines, read with WM_GETTEXT, which crosses process bounds.
std::vector<std::string> PaneLines(HWND pane) {
    const LRESULT length = SendMessageA(pane, WM_GETTEXTLENGTH, 0, 0);
    std::string text(static_cast<std::size_t>(std::max<LRESULT>(length, 0)) + 1, '\0');
    SendMessageA(pane, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(&text[0]));
    text.resize(std::strlen(text.c_str()));
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find("\r\n", start);
        if (end == std::string::npos) end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

TEST(WindowModeTest, EventButtonsAndThePluginsCommandShowInThePane) {
    TempDir folder;
    const std::string dll = folder.File("Bramblehook.dll");
    ASSERT_TRUE(CopyFileA(BuiltDllPath().c_str(), dll.c_str(), FALSE));
    const std::string hive = UniqueHive("window");
    const EditorRun setUp = RunEditor(
        folder.Path(),
        "macros clear\n"
        "macro 1 C:\\Macros\\one.jsee\n"
        "macro 2 C:\\Macros\\two.jsee\n"
        "reg dword Software\\EmSoft\\EmEditorPlugIns\\kestu\\Bramblehook\\EVENT_FILE_OPENED Related 1\n"
        "reg dword Software\\EmSoft\\EmEditorPlugIns\\kestu\\Bramblehook\\EVENT_FILE_OPENED Number 1\n"
        "reg sz Software\\EmSoft\\EmEditorPlugIns\\kestu\\Bramblehook\\EVENT_FILE_OPENED Macro1 "
        "C:\\Macros\\two.jsee\n",
        hive, false);
    ASSERT_EQ(setUp.exitCode, 0u) << setUp.All();

    std::string command = "\"" + EditorPath() + "\" --hive " + hive + " --drop-hive --plugin \"" + dll + "\"";
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info = {};
    ASSERT_TRUE(CreateProcessA(nullptr, &command[0], nullptr, nullptr, FALSE, 0, nullptr,
                               folder.Path().c_str(), &startup, &info));
    Handle process(info.hProcess);
    Handle thread(info.hThread);

    HWND frame = AwaitWindow(process.Get(), info.dwProcessId, "BramblehookStandInEditor");
    ASSERT_NE(frame, nullptr) << "the editor ended without a window";
    HWND pane = FindWindowExA(frame, nullptr, "EDIT", nullptr);
    ASSERT_NE(pane, nullptr);
    HWND fileOpened = FindWindowExA(frame, nullptr, "BUTTON", "EVENT_FILE_OPENED");
    ASSERT_NE(fileOpened, nullptr);
    EXPECT_NE(FindWindowExA(frame, nullptr, "ToolbarWindow32", nullptr), nullptr);
    EXPECT_NE(GetMenu(frame), nullptr);

    SendMessageA(fileOpened, BM_CLICK, 0, 0);
    // The plug-in's command opens its dialog inside the call, so it is posted.
    PostMessageA(frame, WM_COMMAND, MAKEWPARAM(editor::kPluginCommandId, 0), 0);
    HWND dialog = AwaitWindow(process.Get(), info.dwProcessId, "#32770");
    ASSERT_NE(dialog, nullptr);
    PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    // Sent after the dialog has ended, so the pane is complete when it returns.
    SendMessageA(frame, WM_NULL, 0, 0);

    const std::vector<std::string> lines = PaneLines(pane);
    EXPECT_TRUE(HasInOrder(lines, {"loaded " + dll, "> event EVENT_CREATE", "> event EVENT_FILE_OPENED",
                                   "run My Macro 2: C:\\Macros\\two.jsee", "> command"}))
        << Joined(lines);
    EXPECT_TRUE(HasInOrder(lines, {"> event EVENT_CREATE", "(the editor received nothing)",
                                   "  why: no macro is bound to EVENT_CREATE"}))
        << Joined(lines);

    PostMessageA(frame, WM_CLOSE, 0, 0);
    EXPECT_EQ(WaitForSingleObject(process.Get(), INFINITE), WAIT_OBJECT_0);
    DWORD exitCode = 1;
    GetExitCodeProcess(process.Get(), &exitCode);
    EXPECT_EQ(exitCode, 0u);
}

}  // namespace
}  // namespace editor_tests
