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
    bool visibleOnly;
    HWND found;
};

BOOL CALLBACK FindProcessWindow(HWND window, LPARAM param) {
    auto* search = reinterpret_cast<Search*>(param);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    char name[64] = "";
    GetClassNameA(window, name, sizeof name);
    if (process != search->process || (search->visibleOnly && !IsWindowVisible(window)) ||
        search->className != std::string(name)) {
        return TRUE;
    }
    search->found = window;
    return FALSE;
}

// The process's top-level window of that class; null when it has none.
HWND ProcessWindow(DWORD processId, const char* className, bool visibleOnly) {
    Search search{processId, className, visibleOnly, nullptr};
    EnumWindows(FindProcessWindow, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// Long enough for a window under any load; one that never comes fails the
// test instead of hanging it.
constexpr DWORD kTimeOutMs = 60000;

// The process's visible top-level window of that class, looked for again each
// time the thread of `uiWindow` has read its queue (it answered a message sent
// to that window): the thread shows a window before it goes back to its loop
// or, for a dialog, in the dialog's loop right after it found its queue
// empty. Null when `uiWindow` is gone (the process ended) or after the time-out.
HWND AwaitWindowThrough(HWND uiWindow, DWORD processId, const char* className) {
    const DWORD start = GetTickCount();
    while (GetTickCount() - start < kTimeOutMs) {
        DWORD_PTR ignored = 0;
        if (!SendMessageTimeoutA(uiWindow, WM_NULL, 0, 0, SMTO_NORMAL, kTimeOutMs, &ignored)) return nullptr;
        if (HWND found = ProcessWindow(processId, className, true)) return found;
    }
    return nullptr;
}

// Owner of a change notification handle. Move-only.
class ChangeNotification {
public:
    explicit ChangeNotification(const std::string& folder)
        : _handle(FindFirstChangeNotificationA(folder.c_str(), FALSE,
                                               FILE_NOTIFY_CHANGE_SIZE | FILE_NOTIFY_CHANGE_LAST_WRITE)) {}
    ~ChangeNotification() {
        if (_handle != INVALID_HANDLE_VALUE) FindCloseChangeNotification(_handle);
    }
    ChangeNotification(const ChangeNotification&) = delete;
    ChangeNotification& operator=(const ChangeNotification&) = delete;

    HANDLE Get() const { return _handle; }

private:
    HANDLE _handle;
};

bool HasLineStartingWith(const std::string& path, const std::string& start) {
    const std::string text = TempDir::ReadAll(path);
    std::size_t at = 0;
    while (at < text.size()) {
        if (text.compare(at, start.size(), start) == 0) return true;
        const std::size_t end = text.find('\n', at);
        if (end == std::string::npos) break;
        at = end + 1;
    }
    return false;
}

// The editor's frame, once it is shown. The window mode writes the pane's
// lines to standard output too, "My Macros: ..." the last one before it shows
// the frame; `output` is read again each time its folder's files changed
// (`changes`, made before the editor started, misses no write), then the
// frame is awaited through its own thread. Null when the process ended first.
HWND AwaitFrame(HANDLE process, DWORD processId, const ChangeNotification& changes, const std::string& output) {
    const HANDLE either[] = {process, changes.Get()};
    while (!HasLineStartingWith(output, "My Macros: ")) {
        if (WaitForMultipleObjects(2, either, FALSE, kTimeOutMs) != WAIT_OBJECT_0 + 1) return nullptr;
        // Armed again before the next read, so a write after the read wakes the next wait.
        FindNextChangeNotification(changes.Get());
    }
    HWND frame = ProcessWindow(processId, "BramblehookStandInEditor", false);
    return frame ? AwaitWindowThrough(frame, processId, "BramblehookStandInEditor") : nullptr;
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

    // The editor's standard output goes to a file (see RunEditor for why not a pipe).
    const std::string output = folder.File("window-output.txt");
    SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
    Handle outputFile(CreateFileA(output.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                                  CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    ASSERT_NE(outputFile.Get(), INVALID_HANDLE_VALUE);
    const ChangeNotification changes(folder.Path());
    ASSERT_NE(changes.Get(), INVALID_HANDLE_VALUE);

    std::string command = "\"" + EditorPath() + "\" --hive " + hive + " --drop-hive --plugin \"" + dll + "\"";
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = outputFile.Get();
    startup.hStdError = outputFile.Get();
    PROCESS_INFORMATION info = {};
    ASSERT_TRUE(CreateProcessA(nullptr, &command[0], nullptr, nullptr, TRUE, 0, nullptr,
                               folder.Path().c_str(), &startup, &info));
    Handle process(info.hProcess);
    Handle thread(info.hThread);
    outputFile = Handle();

    HWND frame = AwaitFrame(process.Get(), info.dwProcessId, changes, output);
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
    HWND dialog = AwaitWindowThrough(frame, info.dwProcessId, "#32770");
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
