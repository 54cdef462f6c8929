// The stand-in editor's window mode, driven from outside as a person would:
// the event buttons, the plug-in's command on the menu, and the pane, as the
// old editor and as today's editor (--today).
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "Cp932.h"
#include "EditorMessages.h"
#include "EditorProcess.h"
#include "EventCatalogue.h"
#include "TempDir.h"
#include "WindowMode.h"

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

// My Macros and a macro bound to EVENT_FILE_OPENED, by its path.
const std::string kMacrosAndBinding =
    "macros clear\n"
    "macro 1 C:\\Macros\\one.jsee\n"
    "macro 2 C:\\Macros\\two.jsee\n"
    "reg dword Software\\EmSoft\\EmEditorPlugIns\\kestu\\Bramblehook\\EVENT_FILE_OPENED Related 1\n"
    "reg dword Software\\EmSoft\\EmEditorPlugIns\\kestu\\Bramblehook\\EVENT_FILE_OPENED Number 1\n"
    "reg sz Software\\EmSoft\\EmEditorPlugIns\\kestu\\Bramblehook\\EVENT_FILE_OPENED Macro1 "
    "C:\\Macros\\two.jsee\n";

// The window mode started as a person starts it, with the DLL copied into a
// folder of the test's, in a hive that a script run set up first.
class WindowModeTest : public ::testing::Test {
protected:
    void TearDown() override {
        // A test that stopped half-way leaves no editor behind.
        if (process.Get() && WaitForSingleObject(process.Get(), 0) == WAIT_TIMEOUT) {
            TerminateProcess(process.Get(), 1);
        }
    }

    // Runs `setUp` in script mode, then the window mode with `options` and
    // the plug-in `plugin` (the DLL copied when empty); returns once its frame is shown.
    void Start(const std::string& setUp, const std::string& options, const std::string& plugin = std::string()) {
        dll = folder.File("Bramblehook.dll");
        ASSERT_TRUE(CopyFileA(BuiltDllPath().c_str(), dll.c_str(), FALSE));
        const std::string hive = UniqueHive("window");
        const EditorRun run = RunEditor(folder.Path(), setUp, hive, false);
        ASSERT_EQ(run.exitCode, 0u) << run.All();

        // The editor's standard output goes to a file (see RunEditor for why not a pipe).
        const std::string output = folder.File("window-output.txt");
        SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
        Handle outputFile(CreateFileA(output.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                      &inherit, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
        ASSERT_NE(outputFile.Get(), INVALID_HANDLE_VALUE);
        const ChangeNotification changes(folder.Path());
        ASSERT_NE(changes.Get(), INVALID_HANDLE_VALUE);

        std::string command = "\"" + EditorPath() + "\" --hive " + hive + " --drop-hive " + options +
                              " --plugin \"" + (plugin.empty() ? dll : plugin) + "\"";
        STARTUPINFOA startup = {};
        startup.cb = sizeof startup;
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdOutput = outputFile.Get();
        startup.hStdError = outputFile.Get();
        PROCESS_INFORMATION info = {};
        ASSERT_TRUE(CreateProcessA(nullptr, &command[0], nullptr, nullptr, TRUE, 0, nullptr,
                                   folder.Path().c_str(), &startup, &info));
        process = Handle(info.hProcess);
        thread = Handle(info.hThread);
        processId = info.dwProcessId;
        outputFile = Handle();

        outputPath = output;
        frame = AwaitFrame(process.Get(), processId, changes, output);
        ASSERT_NE(frame, nullptr) << "the editor ended without a window";
        pane = FindWindowExA(frame, nullptr, "EDIT", nullptr);
        ASSERT_NE(pane, nullptr);
    }

    // Closes the window as a person does; the editor ends with 0.
    void Close() {
        PostMessageA(frame, WM_CLOSE, 0, 0);
        EXPECT_EQ(WaitForSingleObject(process.Get(), INFINITE), WAIT_OBJECT_0);
        DWORD exitCode = 1;
        GetExitCodeProcess(process.Get(), &exitCode);
        EXPECT_EQ(exitCode, 0u);
    }

    // The uninstall question the plug-in asks now, answered No.
    std::string UninstallQuestion() {
        PostMessageA(frame, WM_COMMAND, MAKEWPARAM(editor::kMenuUninstall, 0), 0);
        HWND box = AwaitWindowThrough(frame, processId, "#32770");
        if (!box) return "(no question)";
        char text[512] = "";
        GetWindowTextA(GetDlgItem(box, 0xFFFF), text, sizeof text);
        PostMessageA(box, WM_COMMAND, MAKEWPARAM(IDNO, BN_CLICKED), 0);
        SendMessageA(frame, WM_NULL, 0, 0);
        return text;
    }

    TempDir folder;
    std::string dll;
    std::string outputPath;
    Handle process;
    Handle thread;
    DWORD processId = 0;
    HWND frame = nullptr;
    HWND pane = nullptr;
};

TEST_F(WindowModeTest, EventButtonsAndThePluginsCommandShowInThePane) {
    ASSERT_NO_FATAL_FAILURE(Start(kMacrosAndBinding, ""));
    HWND fileOpened = FindWindowExA(frame, nullptr, "BUTTON", "EVENT_FILE_OPENED");
    ASSERT_NE(fileOpened, nullptr);
    EXPECT_NE(FindWindowExA(frame, nullptr, "ToolbarWindow32", nullptr), nullptr);
    EXPECT_NE(GetMenu(frame), nullptr);

    SendMessageA(fileOpened, BM_CLICK, 0, 0);
    // The plug-in's command opens its dialog inside the call, so it is posted.
    PostMessageA(frame, WM_COMMAND, MAKEWPARAM(editor::kPluginCommandId, 0), 0);
    HWND dialog = AwaitWindowThrough(frame, processId, "#32770");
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

    Close();
}

// After a failed load the pane says why, and no event button can be pressed:
// there is no plug-in to tell of an event.
TEST_F(WindowModeTest, AfterAFailedLoadTheEventButtonsAreDisabled) {
    const std::string missing = folder.File("Missing.dll");
    ASSERT_NO_FATAL_FAILURE(Start(kMacrosAndBinding, "", missing));
    int buttons = 0, enabled = 0;
    for (HWND b = FindWindowExA(frame, nullptr, "BUTTON", nullptr); b; b = FindWindowExA(frame, b, "BUTTON", nullptr)) {
        ++buttons;
        if (IsWindowEnabled(b)) ++enabled;
    }
    // One button per event of the plug-in's table.
    EXPECT_EQ(buttons, static_cast<int>(kEventCount));
    EXPECT_EQ(enabled, 0);
    const std::vector<std::string> lines = PaneLines(pane);
    EXPECT_TRUE(HasInOrder(lines, {"cannot load " + missing + ": there is no such file (error 126): check the path"}))
        << Joined(lines);
    Close();
}

// Today's editor from the start (--today, the version left to its default):
// the plug-in asks the version with EVENT_CREATE and from then on takes every
// number from the editor's own list, so the number 1 stored with the bound
// macro (from before My Macros were reordered) is never sent, as the old
// editor would send it.
TEST_F(WindowModeTest, TodaysEditorRunsABoundMacroUnderItsNumberInTheEditorsOwnList) {
    ASSERT_NO_FATAL_FAILURE(Start(kMacrosAndBinding +
                                      "reg dword Software\\EmSoft\\EmEditorPlugIns\\kestu\\Bramblehook\\"
                                      "EVENT_FILE_OPENED Macro1.num 1\n",
                                  "--today"));
    HWND fileOpened = FindWindowExA(frame, nullptr, "BUTTON", "EVENT_FILE_OPENED");
    ASSERT_NE(fileOpened, nullptr);
    SendMessageA(fileOpened, BM_CLICK, 0, 0);

    const std::vector<std::string> lines = PaneLines(pane);
    EXPECT_TRUE(HasInOrder(lines, {"loaded " + dll, "> event EVENT_CREATE",
                                   "the plug-in asked the editor's version (0x828): answered 261000",
                                   "> event EVENT_FILE_OPENED", "run My Macro 2: C:\\Macros\\two.jsee"}))
        << Joined(lines);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "run My Macro 1: C:\\Macros\\one.jsee"), 0)
        << Joined(lines);

    Close();
}

// The Documents menu opens, saves and saves all as the script steps do: the
// macro bound before saving runs for the active document only.
TEST_F(WindowModeTest, TheDocumentsMenuSavesTheActiveDocumentAndAll) {
    ASSERT_NO_FATAL_FAILURE(Start(kMacrosAndBinding +
                                      "reg dword Software\\EmSoft\\EmEditorPlugIns\\kestu\\Bramblehook\\EVENT_SAVING Related 1\n"
                                      "reg dword Software\\EmSoft\\EmEditorPlugIns\\kestu\\Bramblehook\\EVENT_SAVING Number 1\n"
                                      "reg sz Software\\EmSoft\\EmEditorPlugIns\\kestu\\Bramblehook\\EVENT_SAVING Macro1 "
                                      "C:\\Macros\\one.jsee\n",
                                  "--today"));
    for (UINT command : {editor::kMenuOpenDocument, editor::kMenuSave, editor::kMenuSaveAll}) {
        SendMessageA(frame, WM_COMMAND, MAKEWPARAM(command, 0), 0);
    }

    const std::vector<std::string> lines = PaneLines(pane);
    EXPECT_TRUE(HasInOrder(lines, {"> open document1.txt", "opened document1.txt (document 0xD0C0020), now the active one",
                                   "> save", "event EVENT_SAVING 0xD0C0020", "run My Macro 1: C:\\Macros\\one.jsee",
                                   "> save all", "event EVENT_SAVING 0xD0C0010", "(the editor received nothing)",
                                   "event EVENT_SAVING 0xD0C0020", "run My Macro 1: C:\\Macros\\one.jsee"}))
        << Joined(lines);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "run My Macro 1: C:\\Macros\\one.jsee"), 2) << Joined(lines);

    Close();
}

// The editor's language from the start (--language) and from its Language
// menu, which tells the plug-in as the editor does (EVENT_UI_CHANGED); the
// frame events after EVENT_CREATE and before EVENT_CLOSE, in today's editor.
TEST_F(WindowModeTest, TheLanguageComesFromTheOptionAndTheMenu) {
    ASSERT_NO_FATAL_FAILURE(Start(kMacrosAndBinding, "--today --language 1033"));
    EXPECT_EQ(UninstallQuestion(), "Are you sure that you want to uninstall?");
    SendMessageA(frame, WM_COMMAND, MAKEWPARAM(editor::kMenuLanguageJapanese, 0), 0);
    EXPECT_EQ(UninstallQuestion(), testing_support::Cp932("アンインストールしてもよろしいですか？"));
    SendMessageA(frame, WM_COMMAND, MAKEWPARAM(editor::kMenuLanguageEnglish, 0), 0);
    EXPECT_EQ(UninstallQuestion(), "Are you sure that you want to uninstall?");

    const std::vector<std::string> lines = PaneLines(pane);
    EXPECT_TRUE(HasInOrder(lines, {"> event EVENT_CREATE", "event EVENT_CREATE 0x7D00",
                                   "event EVENT_CREATE_FRAME 0x7D00", "> uninstall",
                                   "the plug-in asked EE_INFO 320: answered 1033", "> language 1041",
                                   "the editor's user-interface language: 1041 (EE_INFO 320 answers it from v8.00)",
                                   "event EVENT_UI_CHANGED 0x1", "> uninstall",
                                   "the plug-in asked EE_INFO 320: answered 1041", "> language 1033"}))
        << Joined(lines);
    Close();
    // The last lines went to standard output only: the pane is gone.
    const std::string output = TempDir::ReadAll(outputPath);
    EXPECT_NE(output.find("> quit\r\nevent EVENT_CLOSE_FRAME 0x0\r\nevent EVENT_CLOSE 0x0\r\n"), std::string::npos)
        << output;
}

}  // namespace
}  // namespace editor_tests
