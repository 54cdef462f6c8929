// The stand-in editor program in script mode, with the real DLL: what a
// script makes the editor do and what it prints.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "Cp932.h"
#include "EditorProcess.h"
#include "TempDir.h"

namespace editor_tests {
namespace {

using testing_support::TempDir;

class EditorScriptTest : public ::testing::Test {
protected:
    void SetUp() override {
        dll = folder.File("Bramblehook.dll");
        ASSERT_TRUE(CopyFileA(BuiltDllPath().c_str(), dll.c_str(), FALSE)) << BuiltDllPath();
    }

    EditorRun Run(const std::string& script) {
        return RunEditor(folder.Path(), script, UniqueHive(Name()));
    }

    static std::string Name() {
        return ::testing::UnitTest::GetInstance()->current_test_info()->name();
    }

    TempDir folder;
    std::string dll;
};

const char kBindings[] =
    "macros clear\n"
    "macro 1 C:\\Macros\\one.jsee\n"
    "macro 2 C:\\Macros\\two.jsee\n"
    "macro 3 C:\\Macros\\tidy.jsee\n"
    "macro 4 C:\\Macros\\four.jsee\n"
    "macro 5 C:\\Macros\\stamp.jsee\n"
    "reg dword Software\\EmSoft\\EmEditorPlugIns\\kestu\\Bramblehook LoggingExec 1\n"
    "reg dword Software\\EmSoft\\EmEditorPlugIns\\kestu\\Bramblehook\\EVENT_FILE_OPENED Related 1\n"
    "reg dword Software\\EmSoft\\EmEditorPlugIns\\kestu\\Bramblehook\\EVENT_FILE_OPENED Number 2\n"
    "reg sz Software\\EmSoft\\EmEditorPlugIns\\kestu\\Bramblehook\\EVENT_FILE_OPENED Macro1 "
    "C:\\Macros\\tidy.jsee\n"
    "reg sz Software\\EmSoft\\EmEditorPlugIns\\kestu\\Bramblehook\\EVENT_FILE_OPENED Macro2 "
    "C:\\Macros\\stamp.jsee\n";

TEST_F(EditorScriptTest, FileOpenedRunsTheBoundMacrosAndTheDllLogsThem) {
    const EditorRun run = Run(std::string(kBindings) +
                              "load ${SCRIPT_DIR}\\Bramblehook.dll\n"
                              "event EVENT_FILE_OPENED\n"
                              "file show ${PLUGIN_DIR}\\Bramblehook.log\n");
    EXPECT_EQ(run.exitCode, 0u) << run.All();
    EXPECT_TRUE(run.HasInOrder({
        "loaded " + dll,
        "  name: Bramblehook (0x902 returned 12)",
        "  version: Ver 0.99a by kestu (0x904 returned 19)",
        "  bitmap 101, toolbar bitmaps: small 101, large 102",
        "> event EVENT_FILE_OPENED",
        "run My Macro 3: C:\\Macros\\tidy.jsee",
        "run My Macro 5: C:\\Macros\\stamp.jsee",
        "> file show ${PLUGIN_DIR}\\Bramblehook.log",
        "  | EVENT_FILE_OPENED: 3: C:\\Macros\\tidy.jsee",
        "  | EVENT_FILE_OPENED: 5: C:\\Macros\\stamp.jsee",
        "unloaded " + dll,
    })) << run.All();
    EXPECT_EQ(TempDir::ReadAll(folder.File("Bramblehook.log")),
              "EVENT_FILE_OPENED: 3: C:\\Macros\\tidy.jsee\r\n"
              "EVENT_FILE_OPENED: 5: C:\\Macros\\stamp.jsee\r\n");
}

TEST_F(EditorScriptTest, TheEditorPassesItsCommandIdWithCreateAndSeesItComeBack) {
    const EditorRun run = Run("load ${SCRIPT_DIR}\\Bramblehook.dll\n"
                              "event EVENT_MODIFIED\n"
                              "event EVENT_CREATE\n"
                              "event EVENT_MODIFIED\n"
                              "event EVENT_CREATE|EVENT_MODIFIED 0x55\n"
                              "status\n");
    EXPECT_EQ(run.exitCode, 0u) << run.All();
    EXPECT_TRUE(run.HasInOrder({
        "> event EVENT_MODIFIED",
        "update toolbar: 0x0 (not a plug-in command)",
        "> event EVENT_CREATE",
        "(the editor received nothing)",
        "> event EVENT_MODIFIED",
        "update toolbar: 0x7D00 (the plug-in's button: QueryStatus 1, checked 0)",
        "> event EVENT_CREATE|EVENT_MODIFIED 0x55",
        "update toolbar: 0x55 (not a plug-in command)",
        "> status",
        "QueryStatus returned 1, checked 0",
    })) << run.All();
}

TEST_F(EditorScriptTest, RequestsWithShortAndNullBuffers) {
    const EditorRun run = Run("load ${SCRIPT_DIR}\\Bramblehook.dll\n"
                              "request 0x904 5 buffer\n"
                              "request 0x902 0 buffer\n"
                              "request 0x902 80\n"
                              "request 0x90A\n");
    EXPECT_EQ(run.exitCode, 0u) << run.All();
    EXPECT_TRUE(run.HasInOrder({
        "PlugInProc 0x904 returned 19",
        "buffer of 5: \"Ver \"",
        "PlugInProc 0x902 returned 12",
        "buffer of 0: no terminating NUL",
        "PlugInProc 0x902 returned 12",
        "PlugInProc 0x90A returned 0",
    })) << run.All();
    EXPECT_EQ(run.All().find("written outside"), std::string::npos) << run.All();
}

TEST_F(EditorScriptTest, UninstallAnsweredNoThenYes) {
    std::ofstream(folder.File("Bramblehook.txt")) << "read me";
    const std::string question = testing_support::Cp932("アンインストールしてもよろしいですか？");
    const EditorRun run = Run(std::string(kBindings) +
                              "load ${SCRIPT_DIR}\\Bramblehook.dll\n"
                              "event EVENT_FILE_OPENED\n"
                              "answer IDNO\n"
                              "uninstall\n"
                              "file exists ${PLUGIN_DIR}\\Bramblehook.txt\n"
                              "uninstall\n"
                              "answer IDYES\n"
                              "uninstall\n"
                              "file exists ${PLUGIN_DIR}\\Bramblehook.txt\n"
                              "file exists ${PLUGIN_DIR}\\Bramblehook.log\n"
                              "reg show Software\\EmSoft\\EmEditorPlugIns\\kestu\n");
    EXPECT_EQ(run.exitCode, 0u) << run.All();
    const std::string txt = folder.File("Bramblehook.txt");
    const std::string log = folder.File("Bramblehook.log");
    EXPECT_TRUE(run.HasInOrder({
        "> uninstall",
        "PlugInProc 0x907 returned 0",
        "answered \"EmEditor\" \"" + question + "\" with IDNO",
        txt + ": exists",
        "> uninstall",
        "PlugInProc 0x907 returned 0",
        // With nothing queued the editor takes the way out that changes least.
        "no answer queued for \"EmEditor\" \"" + question + "\": pressed IDNO",
        "> uninstall",
        "PlugInProc 0x907 returned 1",
        "answered \"EmEditor\" \"" + question + "\" with IDYES",
        txt + ": missing",
        log + ": missing",
        "[Software\\EmSoft\\EmEditorPlugIns\\kestu]",
    })) << run.All();
    EXPECT_FALSE(run.Has("[Software\\EmSoft\\EmEditorPlugIns\\kestu\\Bramblehook]")) << run.All();
    EXPECT_TRUE(TempDir::Exists(dll));
}

// The shipped example as the demo runs it, with the DLL, the script and the
// macro files in one folder, here one whose path holds blanks.
TEST_F(EditorScriptTest, TheShippedExampleRunsFromAFolderWithBlanks) {
    const std::string dir = folder.File("demo with blanks");
    ASSERT_TRUE(CreateDirectoryA(dir.c_str(), nullptr));
    ASSERT_TRUE(CreateDirectoryA((dir + "\\macros").c_str(), nullptr));
    ASSERT_TRUE(CopyFileA(dll.c_str(), (dir + "\\Bramblehook.dll").c_str(), FALSE));
    const std::string macros = ExamplesPath() + "\\macros";
    WIN32_FIND_DATAA found = {};
    HANDLE search = FindFirstFileA((macros + "\\*.jsee").c_str(), &found);
    ASSERT_NE(search, INVALID_HANDLE_VALUE) << macros;
    do {
        const std::string name = found.cFileName;
        EXPECT_TRUE(CopyFileA((macros + "\\" + name).c_str(), (dir + "\\macros\\" + name).c_str(), FALSE));
    } while (FindNextFileA(search, &found));
    FindClose(search);
    const std::string script = TempDir::ReadAll(ExamplesPath() + "\\demo.script");
    ASSERT_FALSE(script.empty());

    const EditorRun run = RunEditor(dir, script, UniqueHive(Name()));
    EXPECT_EQ(run.exitCode, 0u) << run.All();
    // Each macro run is one of the shipped files, and the DLL logged each run.
    const std::string prefix = "run My Macro ";
    const std::string shipped = dir + "\\macros\\";
    std::vector<std::string> ran;
    for (const std::string& line : run.lines) {
        if (line.compare(0, prefix.size(), prefix) != 0) continue;
        SCOPED_TRACE(line);
        const std::string path = line.substr(line.find(": ") + 2);
        EXPECT_EQ(path.compare(0, shipped.size(), shipped), 0);
        EXPECT_TRUE(TempDir::Exists(path));
        ran.push_back(path);
    }
    EXPECT_FALSE(ran.empty()) << run.All();
    const std::string log = TempDir::ReadAll(dir + "\\Bramblehook.log");
    std::vector<std::string> logged;
    for (std::size_t start = 0, end; (end = log.find("\r\n", start)) != std::string::npos;
         start = end + 2) {
        logged.push_back(log.substr(start, end - start));
    }
    ASSERT_EQ(logged.size(), ran.size()) << log;
    for (std::size_t i = 0; i < ran.size(); ++i) {
        SCOPED_TRACE(logged[i]);
        ASSERT_GE(logged[i].size(), ran[i].size() + 2);
        EXPECT_EQ(logged[i].substr(logged[i].size() - ran[i].size() - 2), ": " + ran[i]);
    }
}

TEST_F(EditorScriptTest, StopsAtTheFirstFailedStep) {
    struct Case {
        const char* script;
        const char* error;
    };
    const Case cases[] = {
        {"echo before\nfrobnicate\necho after\n", "error: line 2: unknown step or wrong arguments: frobnicate"},
        {"echo before\nevent EVENT_CREATE\necho after\n", "error: line 2: event needs a loaded plug-in"},
        {"echo before\nload Missing.dll\necho after\n", "error: line 2: the plug-in was not loaded"},
        {"echo before\nload ${SCRIPT_DIR}\\Bramblehook.dll\nevent EVENT_NOPE\necho after\n",
         "error: line 3: event takes flags (EVENT_... names or numbers joined with |) and a parameter"},
        {"echo before\nmacro 0 C:\\x\necho after\n", "error: line 2: macro takes a number from 1 to 1024 and a path"},
        {"echo before\necho ${HOME}\necho after\n", "error: line 2: unknown name ${HOME}"},
        {"echo before\nanswer MAYBE\necho after\n",
         "error: line 2: answer takes one button: IDOK, IDCANCEL, IDYES, IDNO or a number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        const EditorRun run = Run(c.script);
        EXPECT_EQ(run.exitCode, 1u) << run.All();
        EXPECT_TRUE(run.HasInOrder({"before", c.error})) << run.All();
        EXPECT_FALSE(run.Has("after")) << run.All();
    }
}

TEST_F(EditorScriptTest, AnswersThatNoDialogUsedAreReportedAndDropped) {
    const EditorRun run = Run("load ${SCRIPT_DIR}\\Bramblehook.dll\n"
                              "answer IDOK\n"
                              "answer IDNO\n"
                              "status\n"
                              "request 0x902 0\n"
                              "answer IDYES\n");
    EXPECT_EQ(run.exitCode, 0u) << run.All();
    EXPECT_TRUE(run.HasInOrder({"> status", "QueryStatus returned 1, checked 0",
                                "no dialog came for answer IDOK", "no dialog came for answer IDNO",
                                "> request 0x902 0", "PlugInProc 0x902 returned 12", "> answer IDYES",
                                "no dialog came for answer IDYES"}))
        << run.All();
    EXPECT_EQ(std::count(run.lines.begin(), run.lines.end(), "no dialog came for answer IDOK"), 1)
        << run.All();
}

TEST_F(EditorScriptTest, HivesKeepRunsApart) {
    const std::string first = UniqueHive("first");
    const std::string second = UniqueHive("second");
    const std::string setUp = "macros clear\nmacro 1 C:\\only-in-first.jsee\n";
    EditorRun run = RunEditor(folder.Path(), setUp, first, false);
    ASSERT_EQ(run.exitCode, 0u) << run.All();

    run = RunEditor(folder.Path(), "macros\n", second);
    EXPECT_TRUE(run.Has("My Macros: none")) << run.All();

    run = RunEditor(folder.Path(), "macros\n", first);
    EXPECT_TRUE(run.Has("My Macro 1: C:\\only-in-first.jsee")) << run.All();

    // The last run dropped the hive.
    run = RunEditor(folder.Path(), "macros\n", first);
    EXPECT_TRUE(run.Has("My Macros: none")) << run.All();
}

TEST_F(EditorScriptTest, CommandWithoutThePluginKeyRunsUnderTheAnswerer) {
    // The dialog (when the build has one) is closed by the answer; without
    // one no dialog comes. Either way the step returns and nothing is stored.
    const EditorRun run = Run("load ${SCRIPT_DIR}\\Bramblehook.dll\n"
                              "answer IDCANCEL\n"
                              "command\n"
                              "properties\n"
                              "reg show Software\\EmSoft\\EmEditorPlugIns\\kestu\\Bramblehook\n");
    EXPECT_EQ(run.exitCode, 0u) << run.All();
    EXPECT_TRUE(run.HasInOrder({"> command", "OnCommand returned", "> properties",
                                "PlugInProc 0x901 returned 1",
                                "[Software\\EmSoft\\EmEditorPlugIns\\kestu\\Bramblehook] (no such key)"}))
        << run.All();
}

}  // namespace
}  // namespace editor_tests
