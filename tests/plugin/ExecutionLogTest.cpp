#include "ExecutionLog.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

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

class ExecutionLog : public ::testing::Test {
protected:
    TempDir dir;
    char saved[MAX_PATH];

    void SetUp() override { std::memcpy(saved, g_logPath, MAX_PATH); }
    void TearDown() override { std::memcpy(g_logPath, saved, MAX_PATH); }

    void UseLog(const std::string& path) {
        ASSERT_LT(path.size(), static_cast<std::size_t>(MAX_PATH));
        std::memcpy(g_logPath, path.c_str(), path.size() + 1);
    }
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
        const char* module;
        const char* log;
    } cases[] = {
        {"C:\\Apps\\Bramblehook.dll", "C:\\Apps\\Bramblehook.log"},
        {"C:\\Apps\\Bramblehook", "C:\\Apps\\Bramblehook.log"},
        {"C:\\Apps.d\\Bramblehook", "C:\\Apps.d\\Bramblehook.log"},
        {"C:\\Apps\\Bramble.hook.dll", "C:\\Apps\\Bramble.hook.log"},
        {"C:\\Apps\\a.b c", "C:\\Apps\\a.b c.log"},  // a blank after the dot: no extension
        {"C:\\\x95\x5C.dir\\x.dll", "C:\\\x95\x5C.dir\\x.log"},  // 表: trail byte is a backslash
        {"C:\\\x95\x5C", "C:\\\x95\x5C.log"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.module);
        char log[MAX_PATH];
        std::memset(log, 0xbd, sizeof log);
        MakeLogPath(c.module, std::strlen(c.module), log);
        EXPECT_STREQ(c.log, log);
#ifdef _WIN32
        // The shell's own idea of the extension agrees.
        char shell[MAX_PATH];
        std::strcpy(shell, c.module);
        PathRemoveExtensionA(shell);
        std::strcat(shell, ".log");
        EXPECT_STREQ(shell, log);
#endif
    }
}

TEST(MakeLogPath, NoLogWhenThePathDoesNotFit) {
    // A module path of `length` characters, "C:\" then x's, with or without ".dll".
    const struct {
        std::size_t length;
        bool dll;
        bool fits;
    } cases[] = {
        {259, true, true},    // log path as long as the module path: 259 + NUL
        {255, false, true},   // 255 + ".log" + NUL = 260
        {256, false, false},  // one more would not leave room for the NUL
        {259, false, false},
        {260, true, false},   // GetModuleFileNameA's sign of a cut name
        {0, true, false},     // the call failed
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.length << (c.dll ? " with .dll" : " bare"));
        std::string module;
        if (c.length) {
            module = "C:\\" + std::string(c.length - 3 - (c.dll ? 4 : 0), 'x') + (c.dll ? ".dll" : "");
        }
        ASSERT_EQ(c.length, module.size());
        char log[MAX_PATH + 4];
        std::memset(log, 0xbd, sizeof log);
        MakeLogPath(module.c_str(), module.size(), *reinterpret_cast<char(*)[MAX_PATH]>(log));
        for (std::size_t i = MAX_PATH; i < sizeof log; ++i) EXPECT_EQ('\xbd', log[i]) << i;
        if (c.fits) {
            const std::string stem = module.substr(0, module.size() - (c.dll ? 4 : 0));
            EXPECT_EQ(stem + ".log", std::string(log));
        } else {
            EXPECT_STREQ("", log);
        }
    }
}

#ifdef _WIN32
TEST(InitLogPath, UsesTheModulesOwnPath) {
    char saved[MAX_PATH];
    std::memcpy(saved, g_logPath, MAX_PATH);
    char module[MAX_PATH];
    const DWORD length = GetModuleFileNameA(nullptr, module, MAX_PATH);
    ASSERT_GT(length, 4u);
    InitLogPath(nullptr);
    EXPECT_EQ(std::string(module, length - 4) + ".log", std::string(g_logPath));
    std::memcpy(g_logPath, saved, MAX_PATH);
}
#endif

}  // namespace
