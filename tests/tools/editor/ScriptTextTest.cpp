// The texts of the stand-in editor's scripts and report, with the real DLL:
// scripts in UTF-8 (with or without a BOM), the last text or path of every
// step running to the end of the line, the dialogs' texts read wide, and the
// plug-in's menu and status texts shown whole. Also run under code page 1252,
// where an A call loses what the code page lacks.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "Cp932.h"
#include "EditorProcess.h"
#include "TempDir.h"

namespace editor_tests {
namespace {

using testing_support::TempDir;

class ScriptTextTest : public ::testing::Test {
protected:
    void SetUp() override {
        dll = folder.File("Bramblehook.dll");
        ASSERT_TRUE(CopyFileA(BuiltDllPath().c_str(), dll.c_str(), FALSE)) << BuiltDllPath();
    }

    // The report in UTF-8, whatever the code page.
    EditorRun Run(const std::string& script) {
        return RunEditor(folder.Path(), script, UniqueHive(Name()), true, "--utf8");
    }

    static std::string Name() { return ::testing::UnitTest::GetInstance()->current_test_info()->name(); }

    TempDir folder;
    std::string dll;
};

const std::string kBound = "Software\\EmSoft\\EmEditorPlugIns\\kestu\\Bramblehook\\EVENT_FILE_OPENED";
// Neither code page 932 nor 1252 holds both: é, and 𠮷 beyond 16 bits.
const std::string kCafe = u8"C:\\Macros\\café \U00020BB7.jsee";

// A path outside the code page is written in the script, bound, run by the
// DLL through today's editor and listed as it is; with a BOM or without.
TEST_F(ScriptTextTest, AUtf8ScriptWritesTextsOutsideTheCodePage) {
    const std::string script = "editor today\n"
                               "macros clear\n"
                               "macro 1 " + kCafe + "\n"
                               "reg dword " + kBound + " Related 1\n"
                               "reg dword " + kBound + " Number 1\n"
                               "reg sz " + kBound + " Macro1 " + kCafe + "\n"
                               "reg show " + kBound + "\n"
                               "load ${SCRIPT_DIR}\\Bramblehook.dll\n"
                               "event EVENT_FILE_OPENED\n"
                               "echo " u8"café \U00020BB7" "\n"
                               "macros\n";
    for (const std::string& bom : {std::string(), std::string("\xEF\xBB\xBF")}) {
        SCOPED_TRACE(bom.empty() ? "without a BOM" : "with a BOM");
        const EditorRun run = Run(bom + script);
        EXPECT_EQ(run.exitCode, 0u) << run.All();
        EXPECT_TRUE(run.HasInOrder({
            "> editor today",
            "  Macro1 = sz \"" + kCafe + "\"",
            "> event EVENT_FILE_OPENED",
            "run My Macro 1: " + kCafe,
            "  by EE_RUN_MACRO: RUN_FILE, MACRO_LANG_UNKNOWN|MACRO_SYNC_ONLY",
            u8"café \U00020BB7",
            "My Macro 1: " + kCafe,
        })) << run.All();
    }
}

// A script in another code page is refused at its first line that is no
// UTF-8, named by its number, before anything of that line is done.
TEST_F(ScriptTextTest, ALineThatIsNotUtf8IsRefusedByItsNumber) {
    const EditorRun run = Run("echo before\n"
                              "# UTF-8 still\n"
                              "echo " + testing_support::Cp932(u8"表") + "\n"
                              "echo after\n");
    EXPECT_EQ(run.exitCode, 1u) << run.All();
    EXPECT_TRUE(run.HasInOrder({"before", "error: line 3: the line is not UTF-8: save the script as UTF-8 (with or "
                                          "without a BOM), as every script of the stand-in is read"}))
        << run.All();
    EXPECT_FALSE(run.Has("after")) << run.All();
}

// One rule for every step: words are split at blanks, a quoted word may hold
// blanks, and the last argument, when it is a text or a path, runs to the
// end of the line, quoted or not.
TEST_F(ScriptTextTest, EveryStepsLastTextRunsToTheEndOfTheLine) {
    const std::string plugins = folder.File("plug ins");
    ASSERT_TRUE(CreateDirectoryA(plugins.c_str(), nullptr));
    ASSERT_TRUE(CopyFileA(dll.c_str(), (plugins + "\\Bramblehook.dll").c_str(), FALSE));
    const EditorRun run = Run("reg sz Software\\BramblehookTest Plain C:\\My Macros\\a b.jsee\n"
                              "reg sz Software\\BramblehookTest Quoted \"C:\\My Macros\\a b.jsee\"\n"
                              "reg sz \"Software\\Bramblehook Test\" Name x  y\n"
                              "reg dword \"Software\\Bramblehook Test\\Sub\" Count 7\n"
                              "reg show Software\\Bramblehook Test\n"
                              "reg show Software\\BramblehookTest\n"
                              "file write \"${SCRIPT_DIR}\\a b.txt\" hello  world\n"
                              "file show ${SCRIPT_DIR}\\a b.txt\n"
                              "file exists \"${SCRIPT_DIR}\\a b.txt\"\n"
                              "file delete ${SCRIPT_DIR}\\a b.txt\n"
                              "file exists ${SCRIPT_DIR}\\a b.txt\n"
                              "macros clear\n"
                              "macro 1 \"C:\\My Macros\\a b.jsee\"\n"
                              "macro 2 C:\\My Macros\\c d.jsee\n"
                              "macros\n"
                              "open my notes.txt\n"
                              "switch \"my notes.txt\"\n"
                              "documents\n"
                              "load ${SCRIPT_DIR}\\plug ins\\Bramblehook.dll\n"
                              "when-run \"C:\\My Macros\\a b.jsee\" echo the macro ran\n");
    EXPECT_EQ(run.exitCode, 0u) << run.All();
    EXPECT_TRUE(run.HasInOrder({
        "[Software\\Bramblehook Test]",
        "  Name = sz \"x  y\"",
        "[Software\\Bramblehook Test\\Sub]",
        "  Count = dword 7",
        "[Software\\BramblehookTest]",
        "  Plain = sz \"C:\\My Macros\\a b.jsee\"",
        "  Quoted = sz \"C:\\My Macros\\a b.jsee\"",
        "  | hello  world",
        folder.File("a b.txt") + ": exists",
        folder.File("a b.txt") + ": missing",
        "My Macro 1: C:\\My Macros\\a b.jsee",
        "My Macro 2: C:\\My Macros\\c d.jsee",
        "my notes.txt is the active document",
        "document 1: my notes.txt (0xD0C0020), Text, active",
        "loaded " + plugins + "\\Bramblehook.dll",
    })) << run.All();
}

// The report reads the dialogs' texts wide: good Japanese stays Japanese
// under any code page.
TEST_F(ScriptTextTest, TheReportReadsTheQuestionWide) {
    const EditorRun run = Run("editor today\n"
                              "language 1041\n"
                              "load ${SCRIPT_DIR}\\Bramblehook.dll\n"
                              "answer IDNO\n"
                              "uninstall\n");
    EXPECT_EQ(run.exitCode, 0u) << run.All();
    EXPECT_TRUE(run.Has(u8"answered \"EmEditor\" \"アンインストールしてもよろしいですか？\" with IDNO")) << run.All();
}

// The menu and status texts are shown whole, and where the editor's A read
// into its 80-byte buffer cuts one, the report says so.
TEST_F(ScriptTextTest, TheStatusTextIsShownWholeAndItsCutIsTold) {
    const EditorRun run = Run("load ${SCRIPT_DIR}\\Bramblehook.dll\n");
    EXPECT_EQ(run.exitCode, 0u) << run.All();
    // The resources' language follows the system's.
    const bool japanese = PRIMARYLANGID(GetUserDefaultUILanguage()) == LANG_JAPANESE;
    const std::string sentence =
        japanese ? std::string(u8"プラグインイベントをマクロと関連付けます。") : "Associates plug-in events with macros.";
    bool menu = false;
    std::size_t status = 0;
    for (std::size_t i = 0; i < run.lines.size(); ++i) {
        const std::string& line = run.lines[i];
        if (line.compare(0, 12, "  menu text ") == 0) menu = line.substr(line.find(": ") + 2) == sentence;
        if (line.compare(0, 14, "  status text ") == 0) status = i;
    }
    EXPECT_TRUE(menu) << run.All();
    ASSERT_GT(status, 0u) << run.All();
    const std::string& shown = run.lines[status];
    EXPECT_EQ(shown.substr(shown.find(": ") + 2), sentence + "\\n" + sentence);
    const std::string cut = status + 1 < run.lines.size() ? run.lines[status + 1] : std::string();
    if (japanese) {
        // 21 characters of two bytes, twice, and the line end: 85 bytes.
        EXPECT_EQ(cut, u8"  (read with LoadStringA into the editor's 80-byte buffer, it is cut to 79 of its 85 "
                       u8"bytes: プラグインイベントをマクロと関連付けます。\\nプラグインイベントをマクロと関連付け)");
    } else {
        EXPECT_NE(cut.compare(0, 4, "  (r"), 0) << "77 bytes fit: " << cut;
    }
}

}  // namespace
}  // namespace editor_tests
