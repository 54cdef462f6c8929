// The stand-in editor playing today's editor, with the real DLL: its own My
// Macros list beside a stale key, EVENT_CLOSE without a window, the W names.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "EditorProcess.h"
#include "TempDir.h"

namespace editor_tests {
namespace {

using testing_support::TempDir;

class TodaysEditorScriptTest : public ::testing::Test {
protected:
    void SetUp() override {
        dll = folder.File("Bramblehook.dll");
        ASSERT_TRUE(CopyFileA(BuiltDllPath().c_str(), dll.c_str(), FALSE)) << BuiltDllPath();
    }

    TempDir folder;
    std::string dll;
};

// The old list in the key; the upgrade takes it over, then the user
// reorders it in today's editor, and the key stays as it was.
const char kUpgrade[] =
    "macros clear\n"
    "macro 1 C:\\Macros\\tidy.jsee\n"
    "macro 2 C:\\Macros\\stamp.jsee\n"
    "editor today 17000\n"
    "macros clear\n"
    "macro 1 C:\\Macros\\one.jsee\n"
    "macro 2 C:\\Macros\\stamp.jsee\n"
    "macro 3 C:\\Macros\\tidy.jsee\n"
    "reg dword Software\\EmSoft\\EmEditorPlugIns\\kestu\\Bramblehook LoggingExec 1\n"
    "reg dword Software\\EmSoft\\EmEditorPlugIns\\kestu\\Bramblehook\\EVENT_FILE_OPENED Related 1\n"
    "reg dword Software\\EmSoft\\EmEditorPlugIns\\kestu\\Bramblehook\\EVENT_FILE_OPENED Number 1\n"
    "reg sz Software\\EmSoft\\EmEditorPlugIns\\kestu\\Bramblehook\\EVENT_FILE_OPENED Macro1 "
    "C:\\Macros\\tidy.jsee\n"
    "reg dword Software\\EmSoft\\EmEditorPlugIns\\kestu\\Bramblehook\\EVENT_FILE_OPENED Macro1.num 1\n"
    "reg dword Software\\EmSoft\\EmEditorPlugIns\\kestu\\Bramblehook\\EVENT_CLOSE Related 1\n"
    "reg dword Software\\EmSoft\\EmEditorPlugIns\\kestu\\Bramblehook\\EVENT_CLOSE Number 1\n"
    "reg sz Software\\EmSoft\\EmEditorPlugIns\\kestu\\Bramblehook\\EVENT_CLOSE Macro1 "
    "C:\\Macros\\tidy.jsee\n";

TEST_F(TodaysEditorScriptTest, RunsFromItsOwnListWhileTheKeyStaysStale) {
    const EditorRun run = RunEditor(folder.Path(),
                                    std::string(kUpgrade) +
                                        "macros\n"
                                        "reg show \"Software\\EmSoft\\EmEditor v3\\Macros\"\n"
                                        "load ${SCRIPT_DIR}\\Bramblehook.dll\n"
                                        "event EVENT_CREATE\n"
                                        "event EVENT_FILE_OPENED\n"
                                        "event EVENT_CLOSE\n",
                                    UniqueHive("TodaysEditorScript"));
    EXPECT_EQ(run.exitCode, 0u) << run.All();
    EXPECT_TRUE(run.HasInOrder({
        "today's editor, version 17000, My Macros of its own",
        "My Macro 1: C:\\Macros\\one.jsee",
        "My Macro 3: C:\\Macros\\tidy.jsee",
        "  Macro0 = sz \"C:\\Macros\\tidy.jsee\"",
        "  Macro1 = sz \"C:\\Macros\\stamp.jsee\"",
        "loaded " + dll,
        "> event EVENT_CREATE",
        "the plug-in asked the editor's version (0x828): answered 17000",
        "> event EVENT_FILE_OPENED",
        "run My Macro 3: C:\\Macros\\tidy.jsee",
        "> event EVENT_CLOSE",
        "(the editor received nothing)",
        "  why: today's editor sends EVENT_CLOSE without a window, so no macro can run",
    })) << run.All();
    EXPECT_FALSE(run.Has("run My Macro 1: C:\\Macros\\one.jsee")) << run.All();
    EXPECT_EQ(TempDir::ReadAll(folder.File("Bramblehook.log")),
              "EVENT_FILE_OPENED: 3: C:\\Macros\\tidy.jsee\r\n");
    // What the plug-in answers to the W names is its own business here; the
    // editor asks them and prints the answers.
    bool askedName = false;
    bool askedVersion = false;
    for (const std::string& line : run.lines) {
        askedName = askedName || line.find("  name (W): ") == 0;
        askedVersion = askedVersion || line.find("  version (W): ") == 0;
    }
    EXPECT_TRUE(askedName && askedVersion) << run.All();
}

// --today with a version: from v9.00 the plug-in runs each macro with
// EE_RUN_MACRO by its path, before that with 0x816 by its number.
TEST_F(TodaysEditorScriptTest, TodayAtAVersionWithAndWithoutRunMacro) {
    struct Case {
        const char* version;
        bool byRunMacro;
    };
    const Case cases[] = {{"8990", false}, {"9000", true}, {"261000", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        // The list and the binding as they stood before the editor started.
        const std::string hive = UniqueHive(std::string("TodayAt") + c.version);
        EditorRun run = RunEditor(folder.Path(),
                                  "macros clear\n"
                                  "macro 1 C:\\Macros\\tidy.jsee\n"
                                  "reg dword Software\\EmSoft\\EmEditorPlugIns\\kestu\\Bramblehook\\EVENT_FILE_OPENED Related 1\n"
                                  "reg dword Software\\EmSoft\\EmEditorPlugIns\\kestu\\Bramblehook\\EVENT_FILE_OPENED Number 1\n"
                                  "reg sz Software\\EmSoft\\EmEditorPlugIns\\kestu\\Bramblehook\\EVENT_FILE_OPENED Macro1 "
                                  "C:\\Macros\\tidy.jsee\n",
                                  hive, false);
        ASSERT_EQ(run.exitCode, 0u) << run.All();
        run = RunEditor(folder.Path(),
                        "load ${SCRIPT_DIR}\\Bramblehook.dll\nevent EVENT_CREATE\nevent EVENT_FILE_OPENED\n", hive,
                        true, std::string("--today ") + c.version);
        EXPECT_EQ(run.exitCode, 0u) << run.All();
        EXPECT_TRUE(run.HasInOrder({"the plug-in asked the editor's version (0x828): answered " + std::string(c.version),
                                    "> event EVENT_FILE_OPENED", "run My Macro 1: C:\\Macros\\tidy.jsee"}))
            << run.All();
        EXPECT_EQ(run.Has("  by EE_RUN_MACRO: RUN_FILE, MACRO_LANG_UNKNOWN|MACRO_SYNC_ONLY"), c.byRunMacro)
            << run.All();
        EXPECT_FALSE(run.Has("the plug-in sent EE_RUN_MACRO (0x85F), which this version lacks")) << run.All();
    }
}

// The shipped example of today's editor, as the demo runs it: every macro it
// runs is numbered from the editor's own list, none from the stale key.
TEST_F(TodaysEditorScriptTest, TheShippedExampleRunsFromTheEditorsList) {
    const std::string script = TempDir::ReadAll(ExamplesPath() + "\\today.script");
    ASSERT_FALSE(script.empty());
    const EditorRun run = RunEditor(folder.Path(), script, UniqueHive("TodaysEditorExample"));
    EXPECT_EQ(run.exitCode, 0u) << run.All();
    const std::string macros = folder.Path() + "\\macros\\";
    std::vector<std::string> ran;
    for (const std::string& line : run.lines) {
        if (line.compare(0, 13, "run My Macro ") == 0) ran.push_back(line);
    }
    const std::string header = macros + "insert-header.jsee";
    const std::string tidy = macros + "tidy-whitespace.jsee";
    const std::string trim = "run My Macro 5: " + macros + "trim-before-save.jsee";
    EXPECT_EQ(ran, (std::vector<std::string>{
                       "run My Macro 4: " + header, "run My Macro 2: " + tidy,  // after EVENT_CREATE
                       "run My Macro 4: " + header, "run My Macro 1: " + tidy,  // after the focus
                       "run My Macro 4: " + header, "run My Macro 1: " + tidy,  // after the reload
                       trim,                                                    // the active document saved
                       trim,                                                    // Save All of three
                       trim,                                                    // and its own save inside
                       trim,                                                    // the Python file, *.py
                       "run My Macro 6: " + macros + "update-date.jsee",        // the Markdown file, *.md
                   }))
        << run.All();
    // Today's editor has EE_RUN_MACRO: every macro ran by it, to its end.
    EXPECT_EQ(std::count(run.lines.begin(), run.lines.end(),
                         "  by EE_RUN_MACRO: RUN_FILE, MACRO_LANG_UNKNOWN|MACRO_SYNC_ONLY"),
              static_cast<std::ptrdiff_t>(ran.size()))
        << run.All();
    EXPECT_TRUE(run.HasInOrder({"> save all", "saving Untitled (document 0xD0C0010, not the active one)",
                                "saving notes.txt (document 0xD0C0020, not the active one)",
                                "saving todo.txt (document 0xD0C0030, the active one)", trim, "saved todo.txt",
                                "> save", trim, "  the macro does: save", "(the editor received nothing)",
                                "  why: this call came from inside the run of EVENT_SAVING's list (a macro of "
                                "it made the editor report the event again): a list never starts from inside "
                                "its own run"}))
        << run.All();
    EXPECT_TRUE(run.Has("  why: today's editor sends EVENT_CLOSE without a window, so no macro can run"))
        << run.All();
    // Each macro bound with a file pattern ran for its own file, read why it
    // ran, and neither ran for the untitled document.
    EXPECT_TRUE(run.HasInOrder({"saving C:\\work\\tool.py (document 0xD0C0040, the active one)", trim,
                                "  the macro does: settings Bramblehook", "[Bramblehook]",
                                "  Configuration = \"Python\" (REG_SZ)", "  Event = \"EVENT_SAVING\" (REG_SZ)",
                                "  File = \"C:\\work\\tool.py\" (REG_SZ)", "saved C:\\work\\tool.py",
                                "saving Untitled 2 (document 0xD0C0060, the active one)",
                                "(the editor received nothing)",
                                "  why: " + macros + "trim-before-save.jsee runs only where its files match \"*.py\": "
                                "the active document is untitled, and that matches no pattern",
                                "  why: " + macros + "update-date.jsee runs only where its files match \"*.md\": "
                                "the active document is untitled, and that matches no pattern"}))
        << run.All();
}

}  // namespace
}  // namespace editor_tests
