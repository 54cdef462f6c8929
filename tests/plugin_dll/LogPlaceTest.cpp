// Where the log goes: beside the DLL wherever that folder can be written, and
// in the user's own folder (LOCALAPPDATA\Bramblehook) where it cannot, as
// below Program Files for a user without administrator rights. Uninstall
// deletes both.
#include <windows.h>

#include <fstream>
#include <memory>
#include <string>

#include "Cp932.h"
#include "ModalDriver.h"
#include "PluginDllFixture.h"
#include "resource.h"

namespace plugin_dll_tests {
namespace {

using testing_support::TempDir;
using testing_support::TestHive;

// Sets an environment variable, wide, for the length of a scope.
class EnvironmentVariable {
public:
    EnvironmentVariable(const wchar_t* name, const std::wstring& value) : _name(name) {
        wchar_t previous[MAX_PATH] = L"";
        const DWORD length = GetEnvironmentVariableW(name, previous, MAX_PATH);
        _had = length > 0 && length < MAX_PATH;
        if (_had) _previous = previous;
        SetEnvironmentVariableW(name, value.c_str());
    }
    ~EnvironmentVariable() { SetEnvironmentVariableW(_name, _had ? _previous.c_str() : nullptr); }
    EnvironmentVariable(const EnvironmentVariable&) = delete;
    EnvironmentVariable& operator=(const EnvironmentVariable&) = delete;

private:
    const wchar_t* _name;
    std::wstring _previous;
    bool _had = false;
};

// `path` in the ANSI code page, as the test's folder names it, wide.
std::wstring Wide(const std::string& path) { return TempDir::Wide(path).data(); }

// The Unix path of a Windows one, through Wine's own kernel32 export.
std::string UnixPath(const std::string& path) {
    using ToUnix = char*(CDECL*)(const wchar_t*);
    const auto toUnix = reinterpret_cast<ToUnix>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("kernel32.dll"), "wine_get_unix_file_name")));
    if (!toUnix) return std::string();
    std::wstring wide(path.begin(), path.end());
    char* unix = toUnix(wide.c_str());
    if (!unix) return std::string();
    std::string result = unix;
    HeapFree(GetProcessHeap(), 0, unix);
    return result;
}

// Starts a Unix command line: Wine starts Unix programs too, but hands back
// no handle that tells when one has ended.
void StartUnix(const std::string& commandLine) {
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    std::string line = commandLine;
    if (CreateProcessA(nullptr, &line[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process)) {
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
    }
}

// Whether a file can be created in `folder` now; it is gone again at once.
bool CanCreateIn(const std::string& folder) {
    const std::string probe = folder + "\\probe.tmp";
    HANDLE file = CreateFileA(probe.c_str(), GENERIC_WRITE | DELETE, 0, nullptr, CREATE_NEW,
                              FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    CloseHandle(file);
    return true;
}

// Until `holds` or about five seconds have passed; whether it held.
template <typename Condition>
bool Within5Seconds(Condition holds) {
    for (int i = 0; i < 100; ++i) {
        if (holds()) return true;
        Sleep(50);
    }
    return holds();
}

// A folder that cannot be written, for the length of a scope. Wine runs the
// tests as root, whom no permission stops, so the folder is made immutable
// (chattr +i), which stops root too and which Wine reports as access denied.
class UnwritableFolder {
public:
    explicit UnwritableFolder(const std::string& path) : _path(path), _unix(UnixPath(path)) {
        if (_unix.empty()) return;
        StartUnix("/usr/bin/chattr +i \"" + _unix + "\"");
        _refused = Within5Seconds([&] { return !CanCreateIn(_path); });
    }
    // Writable again before the test's folder is removed.
    ~UnwritableFolder() {
        if (_unix.empty()) return;
        StartUnix("/usr/bin/chattr -i \"" + _unix + "\"");
        Within5Seconds([&] { return CanCreateIn(_path); });
    }
    UnwritableFolder(const UnwritableFolder&) = delete;
    UnwritableFolder& operator=(const UnwritableFolder&) = delete;

    // Whether the system now refuses to create a file in it.
    bool Refused() const { return _refused; }

private:
    std::string _path;
    std::string _unix;
    bool _refused = false;
};

class LogPlaceTest : public PluginDllTest {
protected:
    void SetUp() override {
        TestHive::SetMyMacros({"C:\\Macros\\one.jsee"});
        TestHive::SetDword(Key(""), "LoggingExec", 1);
        BindInRegistry("EVENT_FILE_OPENED", true, {"C:\\Macros\\one.jsee"});
        CreateDirectoryA(plugIns.c_str(), nullptr);
        CreateDirectoryA(local.c_str(), nullptr);
    }

    void TearDown() override {
        PluginDllTest::TearDown();
        unwritable.reset();
    }

    // Copies the DLL into the PlugIns folder, makes that folder unwritable
    // when asked, and loads the DLL with LOCALAPPDATA in the test's folder.
    void LoadInPlugIns(bool writable) { LoadInPlugIns(writable, Wide(local)); }
    // The same with LOCALAPPDATA set to `localAppData`.
    void LoadInPlugIns(bool writable, const std::wstring& localAppData) {
        const std::string dll = CopyDllInto(plugIns);
        if (!writable) {
            unwritable = std::make_unique<UnwritableFolder>(plugIns);
            if (!unwritable->Refused()) GTEST_SKIP() << "no folder here can be made unwritable: ";
        }
        EnvironmentVariable variable(L"LOCALAPPDATA", localAppData);
        Load(dll);
    }

    std::string plugIns = folder.File("PlugIns");
    const std::string local = folder.File("Local");
    const std::string userLog = local + "\\Bramblehook\\Bramblehook.log";
    std::unique_ptr<UnwritableFolder> unwritable;
};

TEST_F(LogPlaceTest, WhereTheDllsFolderCannotBeWrittenTheLogGoesToTheUsersOwnFolder) {
    LoadInPlugIns(false);
    if (IsSkipped()) return;
    Host().FireEvent(0x8000, 0);
    Host().FireEvent(0x8000, 0);
    EXPECT_EQ(MacroCommands(), (std::vector<WPARAM>{0x2400, 0x2400}));
    EXPECT_EQ(TempDir::ReadAll(userLog),
              "EVENT_FILE_OPENED: 1: C:\\Macros\\one.jsee\r\n"
              "EVENT_FILE_OPENED: 1: C:\\Macros\\one.jsee\r\n");
    EXPECT_FALSE(TempDir::Exists(Beside("Bramblehook.log")));

    // Uninstall deletes the user's log and the folder it made for it.
    Answering({IDYES}, [&] { EXPECT_EQ(Host().Request(0x907, 0, 0), 1); });
    EXPECT_FALSE(TempDir::Exists(userLog));
    EXPECT_FALSE(TempDir::Exists(local + "\\Bramblehook"));
    EXPECT_TRUE(TempDir::Exists(local));
}

TEST_F(LogPlaceTest, WhereTheDllsFolderCanBeWrittenTheLogStaysBesideItAndUninstallDeletesBoth) {
    // A log from the days the folder could not be written, and another copy's.
    CreateDirectoryA((local + "\\Bramblehook").c_str(), nullptr);
    std::ofstream(userLog) << "an older line";
    std::ofstream(local + "\\Bramblehook\\Other.log") << "not ours";
    LoadInPlugIns(true);
    Host().FireEvent(0x8000, 0);
    EXPECT_EQ(TempDir::ReadAll(Beside("Bramblehook.log")), "EVENT_FILE_OPENED: 1: C:\\Macros\\one.jsee\r\n");
    EXPECT_EQ(TempDir::ReadAll(userLog), "an older line");

    Answering({IDYES}, [&] { EXPECT_EQ(Host().Request(0x907, 0, 0), 1); });
    EXPECT_FALSE(TempDir::Exists(Beside("Bramblehook.log")));
    EXPECT_FALSE(TempDir::Exists(userLog));
    EXPECT_TRUE(TempDir::Exists(local + "\\Bramblehook\\Other.log"));
}

// Only a LOCALAPPDATA that names its folder in full gives the user's log: one
// relative to the current directory, to the current directory of its drive
// or to the root of the current drive would put it wherever the editor's
// current directory happens to be.
TEST_F(LogPlaceTest, ALocalAppDataThatIsNotAFullPathGivesNoLog) {
    CurrentDirectory inside(folder.Path());
    ASSERT_TRUE(inside.Changed());
    ASSERT_EQ(folder.Path().compare(1, 2, ":\\"), 0) << folder.Path();
    const std::string drive = folder.Path().substr(0, 2);
    const std::string belowTheRoot = folder.Path().substr(2);
    const struct {
        const char* name;
        std::string localAppData;
        bool logs;
    } cases[] = {
        {"full", local, true},
        {"relative", "Local", false},
        {"relative to the drive's current directory", drive + "Local", false},
        {"relative to the current drive's root", belowTheRoot + "\\Local", false},
    };
    int round = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        unwritable.reset();
        DeleteFileA(userLog.c_str());
        RemoveDirectoryA((local + "\\Bramblehook").c_str());
        plugIns = folder.File("PlugIns" + std::to_string(round++));
        CreateDirectoryA(plugIns.c_str(), nullptr);
        LoadInPlugIns(false, Wide(c.localAppData));
        if (IsSkipped()) return;
        Host().FireEvent(0x8000, 0);
        EXPECT_EQ(MacroCommands(), (std::vector<WPARAM>{0x2400})) << "the macro runs all the same";
        EXPECT_EQ(TempDir::Exists(userLog), c.logs);
        EXPECT_FALSE(TempDir::Exists(Beside("Bramblehook.log")));
    }
}

// A user whose folder the ANSI code page cannot name (under 1252 an L with
// stroke, under 932 an e with acute accent) still gets the log there.
TEST_F(LogPlaceTest, AUserFolderTheCodePageCannotNameGetsTheLog) {
    const bool japanese = GetACP() == 932;
    ASSERT_TRUE(japanese || GetACP() == 1252) << GetACP();
    const std::wstring user = Wide(folder.Path()) + (japanese ? L"\\Jos\u00e9" : L"\\\u0141ukasz");
    ASSERT_TRUE(CreateDirectoryW(user.c_str(), nullptr)) << GetLastError();
    const std::wstring log = user + L"\\Bramblehook\\Bramblehook.log";
    LoadInPlugIns(false, user);
    if (IsSkipped()) return;
    Host().FireEvent(0x8000, 0);
    EXPECT_EQ(MacroCommands(), (std::vector<WPARAM>{0x2400}));
    EXPECT_EQ(TempDir::ReadAll(log), "EVENT_FILE_OPENED: 1: C:\\Macros\\one.jsee\r\n");
    EXPECT_FALSE(TempDir::Exists(Beside("Bramblehook.log")));

    Answering({IDYES}, [&] { EXPECT_EQ(Host().Request(0x907, 0, 0), 1); });
    EXPECT_FALSE(TempDir::Exists(log));
    EXPECT_FALSE(TempDir::Exists(user + L"\\Bramblehook"));
    EXPECT_TRUE(TempDir::Exists(user));
}

// The logging box's tooltip names the file, and opening the dialog, logging
// off, leaves no file beside the DLL.
TEST_F(LogPlaceTest, TheDialogNamesTheLogWhereverItGoes) {
    for (const bool writable : {true, false}) {
        SCOPED_TRACE(writable ? "writable" : "unwritable");
        TearDown();
        // A folder of its own each round: under Wine a DLL that has shown its
        // dialog stays loaded after FreeLibrary.
        plugIns = folder.File(writable ? "PlugIns" : "ProgramFiles");
        CreateDirectoryA(plugIns.c_str(), nullptr);
        TestHive::SetDword(Key(""), "LoggingExec", 0);
        LoadInPlugIns(writable);
        if (IsSkipped()) return;
        std::string tip;
        const testing_support::ModalRun run = testing_support::RunModal(
            [&] {
                OpenConfiguration(true);
                return INT_PTR{0};
            },
            [&](testing_support::ModalDriver& driver) {
                HWND dialog = driver.WaitForDialog("Bramblehook");
                tip = testing_support::ModalDriver::ToolTipText(dialog, IDC_LOGGING);
                driver.ClickLater(dialog, IDCANCEL);
                driver.WaitUntilClosed(dialog, nullptr);
            });
        ASSERT_EQ(run.failure, "");
        EXPECT_EQ(tip, testing_support::Cp932("ログの書き込み先：") + (writable ? Beside("Bramblehook.log") : userLog));
        EXPECT_FALSE(TempDir::Exists(Beside("Bramblehook.log")));
    }
}

}  // namespace
}  // namespace plugin_dll_tests
