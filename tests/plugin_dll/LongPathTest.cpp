// A DLL that lies deep in the file system, or in a folder whose name the ANSI
// code page cannot hold: its log and read-me are found beside it by its wide
// name, and its answers do not depend on where it lies. No look-alike of its
// name that the ANSI functions would make is ever written or deleted.
#include <windows.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "EditorMessages.h"
#include "ModalDriver.h"
#include "AnsiText.h"
#include "PluginDllFixture.h"
#include "resource.h"

namespace plugin_dll_tests {
namespace {

using testing_support::TempDir;
using testing_support::TestHive;

// Past MAX_PATH only the wide file functions reach.
using testing_support::Wide;

class LongPathTest : public PluginDllTest {
protected:
    // A folder below the test's own whose path has at least `length` characters.
    std::string DeepFolder(std::size_t length) {
        std::string path = folder.Path();
        for (int level = 0; path.size() < length; ++level) {
            path += "\\level" + std::to_string(level) + "-" + std::string(40, 'd');
            // The prefix lets the folders grow past MAX_PATH.
            EXPECT_TRUE(CreateDirectoryW(Wide("\\\\?\\" + path).c_str(), nullptr)) << path;
            _created.push_back(path);
        }
        return path;
    }

    // Unloads the plug-in and removes the deep folders, which the temporary
    // folder's own clean-up cannot reach past MAX_PATH.
    void RemoveDeepFolders(const std::vector<std::string>& files) {
        TearDown();
        for (const std::string& file : files) DeleteFileW(Wide("\\\\?\\" + file).c_str());
        for (auto it = _created.rbegin(); it != _created.rend(); ++it) {
            RemoveDirectoryW(Wide("\\\\?\\" + *it).c_str());
        }
    }

private:
    std::vector<std::string> _created;
};

TEST_F(LongPathTest, LoadsLogsAndUninstallsFromAFolderLongerThan200Characters) {
    const std::string deep = DeepFolder(201);
    ASSERT_GT(deep.size(), 200u);
    ASSERT_LT(deep.size() + sizeof "\\Bramblehook.dll", static_cast<std::size_t>(MAX_PATH));
    TestHive::SetMyMacros({"C:\\Macros\\one.jsee"});
    TestHive::SetDword(Key(""), "LoggingExec", 1);
    BindInRegistry("EVENT_FILE_OPENED", true, {"C:\\Macros\\one.jsee"});
    Load(CopyDllInto(deep));

    EXPECT_EQ(Host().Request(0x908, 1, 0), 102);
    Host().FireEvent(0x8000, 0);
    EXPECT_EQ(MacroCommands(), (std::vector<WPARAM>{0x2400}));
    EXPECT_EQ(TempDir::ReadAll(deep + "\\Bramblehook.log"),
              "EVENT_FILE_OPENED: 1: C:\\Macros\\one.jsee\r\n");

    std::ofstream(deep + "\\Bramblehook.txt") << "read me";
    Answering({IDYES}, [&] { EXPECT_EQ(Host().Request(0x907, 0, 0), 1); });
    EXPECT_FALSE(TempDir::Exists(deep + "\\Bramblehook.log"));
    EXPECT_FALSE(TempDir::Exists(deep + "\\Bramblehook.txt"));
    EXPECT_TRUE(TempDir::Exists(deep + "\\Bramblehook.dll"));
}

}  // namespace
}  // namespace plugin_dll_tests

namespace plugin_dll_tests {
namespace {

// Past MAX_PATH the DLL's path is told in full by the wide functions: it logs
// beside itself, and uninstall deletes its own log and read-me there and
// nothing in the current directory.
TEST_F(LongPathTest, PastMaxPathItLogsBesideItselfAndUninstallDeletesNothingInTheCurrentDirectory) {
    std::string deep = DeepFolder(MAX_PATH + 10);
    const std::string dll = "\\\\?\\" + deep + "\\Bramblehook.dll";
    ASSERT_TRUE(CopyFileW(Wide(BuiltDllPath()).c_str(), Wide(dll).c_str(), FALSE)) << GetLastError();
    TestHive::SetMyMacros({"C:\\Macros\\one.jsee"});
    TestHive::SetDword(Key(""), "LoggingExec", 1);
    BindInRegistry("EVENT_FILE_OPENED", true, {"C:\\Macros\\one.jsee"});

    CurrentDirectory inside(folder.Path());
    ASSERT_TRUE(inside.Changed());
    std::ofstream(folder.File(".txt")) << "someone else's";
    std::ofstream(folder.File(".log")) << "someone else's";
    Load(dll);
    char name[MAX_PATH] = "";
    ASSERT_EQ(GetModuleFileNameA(Host().Plugin().Handle(), name, MAX_PATH), DWORD{MAX_PATH})
        << "the DLL's path fits after all";
    Host().FireEvent(0x8000, 0);
    EXPECT_EQ(MacroCommands(), (std::vector<WPARAM>{0x2400}));
    const std::wstring log = Wide("\\\\?\\" + deep + "\\Bramblehook.log");
    const std::wstring readMe = Wide("\\\\?\\" + deep + "\\Bramblehook.txt");
    EXPECT_EQ(TempDir::ReadAll(log), "EVENT_FILE_OPENED: 1: C:\\Macros\\one.jsee\r\n");
    std::ofstream(std::filesystem::path(readMe)) << "read me";
    ASSERT_TRUE(TempDir::Exists(readMe));

    // The framework's message boxes still carry the DLL's name as their caption.
    std::string caption = "(no question)";
    const testing_support::ModalRun run = testing_support::RunModal(
        [&] {
            EXPECT_EQ(Host().Request(0x901, 0, 0), 1);
            return INT_PTR{0};
        },
        [&](testing_support::ModalDriver& driver) {
            HWND dialog = driver.WaitForDialog("Bramblehook");
            driver.SelectComboText(dialog, IDC_EVENT, "EVENT_CHANGE");
            driver.ClickLater(dialog, IDC_ENABLED);
            HWND box = driver.WaitForDialogOtherThan(dialog);
            caption = testing_support::ModalDriver::Text(box);
            driver.Click(box, IDNO);
            driver.WaitUntilClosed(box, dialog);
            driver.ClickLater(dialog, IDCANCEL);
            driver.WaitUntilClosed(dialog, nullptr);
        });
    EXPECT_EQ(run.failure, "");
    EXPECT_EQ(caption, "Bramblehook");

    Answering({IDYES}, [&] { EXPECT_EQ(Host().Request(0x907, 0, 0), 1); });
    EXPECT_FALSE(TestHive::KeyExists(Key(""))) << "the settings go";
    EXPECT_FALSE(TempDir::Exists(log));
    EXPECT_FALSE(TempDir::Exists(readMe));
    EXPECT_TRUE(TempDir::Exists(folder.File(".txt")));
    EXPECT_EQ(TempDir::ReadAll(folder.File(".log")), "someone else's");
    RemoveDeepFolders({deep + "\\Bramblehook.dll", deep + "\\Bramblehook.log", deep + "\\Bramblehook.txt"});
}

}  // namespace
}  // namespace plugin_dll_tests

namespace plugin_dll_tests {
namespace {

// The DLL loaded by its wide name, which the editor host's ANSI path cannot
// spell; freed when the object goes.
class WideLoadedDll {
public:
    explicit WideLoadedDll(const std::wstring& path) : _module(LoadLibraryW(path.c_str())) {}
    ~WideLoadedDll() {
        if (_module) FreeLibrary(_module);
    }
    WideLoadedDll(const WideLoadedDll&) = delete;
    WideLoadedDll& operator=(const WideLoadedDll&) = delete;
    HMODULE Handle() const { return _module; }
    template <typename Fn>
    Fn Export(const char* name) const {
        return reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(_module, name)));
    }

private:
    HMODULE _module;
};

class UnheldFolderTest : public PluginDllTest {};

// A folder whose name the ANSI code page cannot hold (under 932 an e with
// acute accent, under 1252 an L with stroke): the DLL logs beside itself by
// its wide name, and uninstall deletes its own log and read-me there. The
// ANSI name of the DLL, fitted by best fit, names the folder of the same name
// without the mark, whose files are someone else's and stay untouched.
TEST_F(UnheldFolderTest, ItLogsBesideItselfAndItsLookAlikeIsNeitherWrittenNorDeleted) {
    const bool japanese = GetACP() == 932;
    ASSERT_TRUE(japanese || GetACP() == 1252) << GetACP();
    const std::string lookAlike = folder.File(japanese ? "cafe" : "Lukasz");
    const std::wstring unheld = Wide(folder.Path()) + (japanese ? L"\\caf\u00e9" : L"\\\u0141ukasz");
    const std::wstring dll = unheld + L"\\Bramblehook.dll";
    ASSERT_TRUE(CreateDirectoryW(unheld.c_str(), nullptr)) << GetLastError();
    ASSERT_TRUE(CreateDirectoryA(lookAlike.c_str(), nullptr)) << GetLastError();
    ASSERT_TRUE(CopyFileW(Wide(BuiltDllPath()).c_str(), dll.c_str(), FALSE)) << GetLastError();
    std::ofstream(lookAlike + "\\Bramblehook.txt") << "someone else's";
    std::ofstream(lookAlike + "\\Bramblehook.log") << "someone else's";
    std::ofstream(std::filesystem::path(unheld + L"\\Bramblehook.txt")) << "read me";
    TestHive::SetMyMacros({"C:\\Macros\\one.jsee"});
    TestHive::SetDword(Key(""), "LoggingExec", 1);
    BindInRegistry("EVENT_FILE_OPENED", true, {"C:\\Macros\\one.jsee"});

    editor::EditorHost editor(nullptr);
    {
        WideLoadedDll plugin(dll);
        ASSERT_NE(plugin.Handle(), nullptr) << GetLastError();
        // The instrument first: this is the name the ANSI call gives.
        char ansi[MAX_PATH] = "";
        GetModuleFileNameA(plugin.Handle(), ansi, MAX_PATH);
        EXPECT_EQ(std::string(ansi), lookAlike + "\\Bramblehook.dll");

        plugin.Export<editor::OnEventsFn>("OnEvents")(editor.Window(), 0x8000, 0);
        std::vector<WPARAM> runs;
        for (const editor::ReceivedMessage& m : editor.Received()) {
            if (m.message == kMsgExecCommand) runs.push_back(m.wParam);
        }
        EXPECT_EQ(runs, (std::vector<WPARAM>{0x2400})) << "the macro runs";
        EXPECT_EQ(TempDir::ReadAll(unheld + L"\\Bramblehook.log"), "EVENT_FILE_OPENED: 1: C:\\Macros\\one.jsee\r\n");
        EXPECT_EQ(TempDir::ReadAll(lookAlike + "\\Bramblehook.log"), "someone else's") << "logged into it";

        editor::DialogAnswerer answerer(GetCurrentThreadId(), {editor.Window()});
        answerer.Queue(IDYES);
        EXPECT_EQ(plugin.Export<editor::PlugInProcFn>("PlugInProc")(editor.Window(), 0x907, 0, 0), 1);
        std::vector<int> unused;
        EXPECT_EQ(answerer.TakeAnswered(unused).size(), 1u);
        EXPECT_FALSE(TestHive::KeyExists(Key(""))) << "the settings go";
    }
    EXPECT_FALSE(TempDir::Exists(unheld + L"\\Bramblehook.log"));
    EXPECT_FALSE(TempDir::Exists(unheld + L"\\Bramblehook.txt"));
    EXPECT_TRUE(TempDir::Exists(dll));
    EXPECT_EQ(TempDir::ReadAll(lookAlike + "\\Bramblehook.txt"), "someone else's");
    EXPECT_EQ(TempDir::ReadAll(lookAlike + "\\Bramblehook.log"), "someone else's");
}

}  // namespace
}  // namespace plugin_dll_tests
