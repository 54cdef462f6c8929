// A DLL that lies deep in the file system: its log and read-me are found
// beside it, and its answers do not depend on where it lies.
#include <windows.h>

#include <fstream>
#include <string>
#include <vector>

#include "PluginDllFixture.h"

namespace plugin_dll_tests {
namespace {

using testing_support::TempDir;
using testing_support::TestHive;

// Past MAX_PATH only the wide file functions reach.
std::wstring Wide(const std::string& path) {
    const int length = MultiByteToWideChar(CP_ACP, 0, path.c_str(), -1, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_ACP, 0, path.c_str(), -1, &wide[0], length);
    return wide;
}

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

// Changes the current directory for the length of a scope.
class CurrentDirectory {
public:
    explicit CurrentDirectory(const std::string& path) {
        GetCurrentDirectoryA(MAX_PATH, _previous);
        _changed = SetCurrentDirectoryA(path.c_str()) != 0;
    }
    ~CurrentDirectory() {
        if (_changed) SetCurrentDirectoryA(_previous);
    }
    CurrentDirectory(const CurrentDirectory&) = delete;
    CurrentDirectory& operator=(const CurrentDirectory&) = delete;
    bool Changed() const { return _changed; }

private:
    char _previous[MAX_PATH] = "";
    bool _changed = false;
};

TEST_F(LongPathTest, WhenTheLogPathDoesNotFitUninstallDeletesNothingInTheCurrentDirectory) {
    // Past MAX_PATH the DLL's own path cannot be told in full, so there is no log path.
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
    Answering({IDYES}, [&] { EXPECT_EQ(Host().Request(0x907, 0, 0), 1); });
    EXPECT_FALSE(TestHive::KeyExists(Key(""))) << "the settings still go";
    EXPECT_TRUE(TempDir::Exists(folder.File(".txt")));
    EXPECT_EQ(TempDir::ReadAll(folder.File(".log")), "someone else's");
    RemoveDeepFolders({deep + "\\Bramblehook.dll"});
}

}  // namespace
}  // namespace plugin_dll_tests
