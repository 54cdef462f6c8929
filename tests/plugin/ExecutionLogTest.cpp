#include "ExecutionLog.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "TempDir.h"

#ifdef _WIN32
#include <shlwapi.h>
#endif

using testing_support::TempDir;

#ifdef _WIN32
const char kSeparator[] = "\\";
#else
const char kSeparator[] = "/";
#endif

namespace {

std::wstring Text(const wchar_t* path) { return std::wstring(path); }

class ExecutionLog : public ::testing::Test {
protected:
    TempDir dir;

    void TearDown() override { UseLogPaths(nullptr, nullptr); }

    void UseLog(const std::string& path) { UseLogPaths(TempDir::Wide(path).data(), nullptr); }
};

TEST_F(ExecutionLog, LinesAreExactBytesAppendedInOrder) {
    const std::string path = dir.File("Bramblehook.log");
    UseLog(path);
    ASSERT_FALSE(TempDir::Exists(path));
    LogMacroExecution("EVENT_FILE_OPENED", "C:\\Macros\\tidy", 3);
    EXPECT_EQ("EVENT_FILE_OPENED: 3: C:\\Macros\\tidy\r\n", TempDir::ReadAll(path));
    LogMacroExecution("EVENT_CLOSE", "", 2);
    LogMacroExecution("EVENT_CHAR", "表示.jsee", 4294967295u);
    LogMacroExecution("", "", 0);
    // The path (held in UTF-8) in the ANSI code page: Shift-JIS under Wine's
    // code page 932, and natively UTF-8, the stand-in's code page.
#ifdef _WIN32
    const std::string shown = "\x95\x5C\x8E\xA6.jsee";
#else
    const std::string shown = "表示.jsee";
#endif
    EXPECT_EQ(
        "EVENT_FILE_OPENED: 3: C:\\Macros\\tidy\r\n"
        "EVENT_CLOSE: 2: \r\n"
        "EVENT_CHAR: 4294967295: " + shown + "\r\n"
        ": 0: \r\n",
        TempDir::ReadAll(path));
}

#ifdef _WIN32
// What code page 932 cannot hold is written as '?', never as a look-alike:
// the line still names the event and the number.
TEST_F(ExecutionLog, CharactersTheCodePageLacksAreQuestionMarks) {
    ASSERT_EQ(GetACP(), 932u);
    const std::string path = dir.File("Bramblehook.log");
    UseLog(path);
    LogMacroExecution("EVENT_FILE_OPENED", "C:\\Users\\José\\My Macros\\café 𠮷 表.jsee", 12);
    EXPECT_EQ("EVENT_FILE_OPENED: 12: C:\\Users\\Jos?\\My Macros\\caf? ?? \x95\x5C.jsee\r\n", TempDir::ReadAll(path));
}
#endif

TEST_F(ExecutionLog, EarlierLinesStay) {
    const std::string path = dir.File("Bramblehook.log");
    {
        std::FILE* f = std::fopen(path.c_str(), "wb");
        ASSERT_NE(nullptr, f);
        std::fputs("EVENT_CREATE: 1: old\r\n", f);
        std::fclose(f);
    }
    UseLog(path);
    LogMacroExecution("EVENT_CREATE", "new", 1);
    EXPECT_EQ("EVENT_CREATE: 1: old\r\nEVENT_CREATE: 1: new\r\n", TempDir::ReadAll(path));
}

TEST_F(ExecutionLog, UnopenableLocationCostsTheLineOnly) {
    const std::string cases[] = {
        dir.File("missing") + kSeparator + "x.log",
        dir.Path(),  // a directory
        "",          // no log path at all
    };
    for (const std::string& path : cases) {
        SCOPED_TRACE(path);
        UseLog(path);
        LogMacroExecution("EVENT_CLOSE", "C:\\m", 1);
        if (!path.empty() && path != dir.Path()) {
            EXPECT_FALSE(TempDir::Exists(path));
        }
    }
}

#ifdef _WIN32
// A viewer may hold the log open (even with the right to delete or rename it),
// and the user may rename or delete it between two lines.
TEST_F(ExecutionLog, AppendsBesideOtherHandlesAndHoldsNothingOpen) {
    const std::string path = dir.File("Bramblehook.log");
    UseLog(path);
    const struct {
        const char* what;
        DWORD access;
    } viewers[] = {
        {"reader", GENERIC_READ},
        {"reader with delete access", GENERIC_READ | DELETE},
        {"writer", GENERIC_READ | GENERIC_WRITE},
    };
    std::string expected;
    for (const auto& viewer : viewers) {
        SCOPED_TRACE(viewer.what);
        HANDLE held = CreateFileA(path.c_str(), viewer.access,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        ASSERT_NE(INVALID_HANDLE_VALUE, held);
        LogMacroExecution("EVENT_CHAR", viewer.what, 7);
        expected += std::string("EVENT_CHAR: 7: ") + viewer.what + "\r\n";
        CloseHandle(held);
        EXPECT_EQ(expected, TempDir::ReadAll(path));
    }

    // No handle of ours is left: the file can be opened without any sharing,
    // renamed and deleted, and the next line starts a new file.
    HANDLE exclusive = CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                   OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, exclusive);
    CloseHandle(exclusive);
    const std::string renamed = dir.File("old.log");
    ASSERT_TRUE(MoveFileA(path.c_str(), renamed.c_str()));
    LogMacroExecution("EVENT_CLOSE", "a", 1);
    EXPECT_EQ(expected, TempDir::ReadAll(renamed));
    ASSERT_TRUE(DeleteFileA(path.c_str()));
    LogMacroExecution("EVENT_CLOSE", "b", 2);
    EXPECT_EQ("EVENT_CLOSE: 2: b\r\n", TempDir::ReadAll(path));
}
#endif

TEST(MakeLogPath, ReplacesTheExtensionOfTheLastComponent) {
    const struct {
        const wchar_t* module;
        const wchar_t* log;
    } cases[] = {
        {L"C:\\Apps\\Bramblehook.dll", L"C:\\Apps\\Bramblehook.log"},
        {L"C:\\Apps\\Bramblehook", L"C:\\Apps\\Bramblehook.log"},
        {L"C:\\Apps.d\\Bramblehook", L"C:\\Apps.d\\Bramblehook.log"},
        {L"C:\\Apps\\Bramble.hook.dll", L"C:\\Apps\\Bramble.hook.log"},
        {L"C:\\Apps\\a.b c", L"C:\\Apps\\a.b c.log"},  // a blank after the dot: no extension
        {L"C:\\\u8868.dir\\x.dll", L"C:\\\u8868.dir\\x.log"},  // 表, whose Shift-JIS trail byte is a backslash
        {L"C:\\\u0141ukasz\\Bramblehook.dll", L"C:\\\u0141ukasz\\Bramblehook.log"},  // in no ANSI code page of ours
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "case " << (&c - cases));
        std::size_t length = 0;
        while (c.module[length]) ++length;
        LogPath log(3, L'\xbd');
        MakeLogPath(c.module, length, log);
        ASSERT_FALSE(log.empty());
        EXPECT_EQ(L'\0', log.back());
        EXPECT_EQ(Text(c.log), Text(log.data()));
#ifdef _WIN32
        // The shell's own idea of the extension agrees.
        wchar_t shell[MAX_PATH];
        lstrcpyW(shell, c.module);
        PathRemoveExtensionW(shell);
        lstrcatW(shell, L".log");
        EXPECT_EQ(Text(shell), Text(log.data()));
#endif
    }
}

// Any length the system can give: nothing limits the log path but the module
// path itself, and only a missing module path gives none.
TEST(MakeLogPath, EveryModulePathHasItsLogPath) {
    // "C:\" and x's up to `length` with ".dll".
    for (const std::size_t length : {std::size_t{8}, std::size_t{259}, std::size_t{260}, std::size_t{1000},
                                     std::size_t{32767}}) {
        SCOPED_TRACE(length);
        const std::wstring stem = L"C:\\" + std::wstring(length - 7, L'x');
        const std::wstring module = stem + L".dll";
        ASSERT_EQ(length, module.size());
        LogPath log;
        MakeLogPath(module.c_str(), module.size(), log);
        ASSERT_FALSE(log.empty());
        EXPECT_EQ(stem + L".log", Text(log.data()));
    }
    LogPath log(3, L'x');
    MakeLogPath(nullptr, 0, log);
    EXPECT_TRUE(log.empty()) << "a call that failed gives no log path";
    MakeLogPath(L"C:\\x.dll", 0, log);
    EXPECT_TRUE(log.empty());
}

#ifdef _WIN32
TEST(InitLogPath, UsesTheModulesOwnWidePath) {
    std::vector<wchar_t> module(32768);
    const DWORD length = GetModuleFileNameW(nullptr, module.data(), static_cast<DWORD>(module.size()));
    ASSERT_GT(length, 4u);
    InitLogPath(nullptr);
    EXPECT_EQ(std::wstring(module.data(), length - 4) + L".log", Text(LogPathBesideDll()));
    UseLogPaths(nullptr, nullptr);
}
#endif

}  // namespace
