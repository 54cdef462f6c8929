// The stand-in editor's documents with the real DLL: saving, Save All and
// closing send their events with the document, the editor answers which one
// is active as its version does, and a macro's own save from inside its run
// comes back to the plug-in.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "EditorProcess.h"
#include "TempDir.h"

namespace editor_tests {
namespace {

using testing_support::TempDir;

const char kKey[] = "Software\\EmSoft\\EmEditorPlugIns\\kestu\\Bramblehook";

// trim.jsee bound to `event`, in My Macros as number 1.
std::string Bound(const std::string& event) {
    // The event's settings lie in a subkey of its own name below kKey. The returned text ends with
    // a newline, so a test can append further script lines to it directly, but it must itself be
    // put at the start of a line.
    const std::string key = std::string(kKey) + "\\" + event;
    return "macros clear\n"
           "macro 1 C:\\Macros\\trim.jsee\n"
           "reg dword " + key + " Related 1\n"
           "reg dword " + key + " Number 1\n"
           "reg sz " + key + " Macro1 C:\\Macros\\trim.jsee\n";
}

// Gives each test a folder with its own copy of the built DLL, which the scripts load as
// ${SCRIPT_DIR}\Bramblehook.dll. The tests then run a whole script in one go and check the lines
// it printed.
class DocumentScriptTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps GoogleTest from running the test body, so a DLL that was
        // not built shows up here and not as a long list of missing lines.
        ASSERT_TRUE(CopyFileA(BuiltDllPath().c_str(), folder.File("Bramblehook.dll").c_str(), FALSE));
    }

    // The lines that tell of a macro run, by either message.
    static std::vector<std::string> Runs(const EditorRun& run) {
        std::vector<std::string> runs;
        for (const std::string& line : run.lines) {
            // The prefix must start the line. The indented "  by EE_RUN_MACRO" line that follows a
            // run is therefore not taken for a second one.
            if (line.compare(0, 4, "run ") == 0) runs.push_back(line);
        }
        return runs;
    }

    TempDir folder;
};

// Both constants are whole output lines, compared in full. This one is told for a run by either
// message, the next only for a run by EE_RUN_MACRO, which is why the two are counted separately
// below.
const char kRan[] = "run My Macro 1: C:\\Macros\\trim.jsee";
const char kByRunMacro[] = "  by EE_RUN_MACRO: RUN_FILE, MACRO_LANG_UNKNOWN|MACRO_SYNC_ONLY";

// Save, then Save All of three documents, then a save of one that is not
// active: the bound macro runs for the active document only, by the message
// and with the EE_INFO requests of the editor's version.
TEST_F(DocumentScriptTest, BeforeSavingRunsForTheActiveDocumentOnly) {
    struct Case {
        const char* editor;
        std::vector<std::string> told;  // in order
        bool runs;
        bool byRunMacro;  // with EE_RUN_MACRO, else with 0x816
    };
    // The script leaves Untitled, a.txt and b.txt at the indices 0, 1 and 2 with b.txt active.
    // Today's editor names the active document by its handle, 0xD0C0030; the versions 9000 and
    // 8000 are asked for indices and answer 2. The last two rows never send EVENT_SAVING, so
    // nothing can run there.
    const Case cases[] = {
        {"editor today", {"the plug-in asked EE_INFO 325: answered 0xD0C0030", kRan, kByRunMacro}, true, true},
        {"editor old 9000",
         {"the plug-in asked EE_INFO 303: answered 2", "the plug-in asked EE_INFO 306: answered 2", kRan, kByRunMacro},
         true, true},
        {"editor old 8000", {"the plug-in asked EE_INFO 303: answered 2", kRan}, true, false},
        {"editor old 7990", {"(an editor of this version sends no EVENT_SAVING)"}, false, false},
        {"editor old", {"(the old editor sends no EVENT_SAVING)"}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.editor);
        const EditorRun run = RunEditor(folder.Path(),
                                        std::string(c.editor) + "\n" + Bound("EVENT_SAVING") +
                                            "load ${SCRIPT_DIR}\\Bramblehook.dll\n"
                                            "event EVENT_CREATE\n"
                                            "open a.txt\n"
                                            "open b.txt\n"
                                            "save\n"
                                            "save all\n"
                                            "save a.txt\n"
                                            "documents\n",
                                        UniqueHive("DocumentSaving"));
        EXPECT_EQ(run.exitCode, 0u) << run.All();
        EXPECT_TRUE(run.HasInOrder(c.told)) << run.All();
        // Save All saves three documents but adds one run, that of the active b.txt: 1 for the
        // save, 1 for Save All and 0 for a.txt make 2. An editor without the event must leave this
        // list empty.
        const std::vector<std::string> runs = Runs(run);
        // Once for the save, once for Save All, none for a.txt.
        EXPECT_EQ(runs, std::vector<std::string>(c.runs ? 2 : 0, kRan)) << run.All();
        // Version 8000 shows why this count is separate from the runs: it has 2 runs but 0 of
        // these lines, since its macros are started by the older message.
        EXPECT_EQ(std::count(run.lines.begin(), run.lines.end(), kByRunMacro), c.byRunMacro ? 2 : 0) << run.All();
        // Only an editor that sends the event can show it being turned down. The document is still
        // saved: the event comes before "saved a.txt", and the plug-in's silence does not stop the
        // save.
        if (c.runs) {
            EXPECT_TRUE(run.HasInOrder({"> save a.txt", "saving a.txt (document 0xD0C0020, not the active one)",
                                        "event EVENT_SAVING 0xD0C0020", "(the editor received nothing)",
                                        "  why: EVENT_SAVING came for document 0xD0C0020, not the active one "
                                        "(0xD0C0030): its list runs only for the active document, on which "
                                        "its macros act",
                                        "saved a.txt"}))
                << run.All();
        }
        // Saving a.txt by name must not make it active. If it did, the check above would have seen
        // a run for it, and the list printed at the end would mark document 1 instead.
        EXPECT_TRUE(run.Has("document 2: b.txt (0xD0C0030), Text, active")) << run.All();
    }
}

// The macro saves the document itself: the editor reports that save too,
// from inside the run, and the plug-in starts nothing for it.
TEST_F(DocumentScriptTest, AMacrosOwnSaveStartsNothing) {
    const EditorRun run = RunEditor(folder.Path(),
                                    "editor today\n" + Bound("EVENT_SAVING") +
                                        "when-run C:\\Macros\\trim.jsee save\n"
                                        "load ${SCRIPT_DIR}\\Bramblehook.dll\n"
                                        "event EVENT_CREATE\n"
                                        "save\n",
                                    UniqueHive("DocumentOwnSave"));
    EXPECT_EQ(run.exitCode, 0u) << run.All();
    // Exactly one run is allowed. A second would mean that the event sent from inside the macro
    // had started the list again, and that run would save once more in turn.
    EXPECT_EQ(Runs(run), std::vector<std::string>{kRan}) << run.All();
    // The two saves are nested: the inner event comes after "the macro does: save" and before
    // either "saved Untitled". The first of these lines ends the macro's save, the second the save
    // the script asked for.
    EXPECT_TRUE(run.HasInOrder({"> save", "event EVENT_SAVING 0xD0C0010", kRan, kByRunMacro, "  the macro does: save",
                                "event EVENT_SAVING 0xD0C0010", "(the editor received nothing)",
                                "  why: this call came from inside the run of EVENT_SAVING's list (a macro "
                                "of it made the editor report the event again): a list never starts from "
                                "inside its own run",
                                "saved Untitled", "saved Untitled"}))
        << run.All();
    EXPECT_FALSE(run.Has("  the macro's step nests 8 deep: the stand-in stops here (the editor would run "
                         "until its stack ran out)"))
        << run.All();
}

// Closing the active document and another; switching documents.
TEST_F(DocumentScriptTest, ClosingAndSwitchingSendTheirEvents) {
    // The same macro is bound to both events, so a run line alone does not tell which event caused
    // it; the checks below rely on the event line just before it.
    const EditorRun run = RunEditor(folder.Path(),
                                    "editor today\n" + Bound("EVENT_DOC_CLOSE") +
                                        "reg dword " + kKey + "\\EVENT_DOC_SEL_CHANGED Related 1\n" +
                                        "reg dword " + kKey + "\\EVENT_DOC_SEL_CHANGED Number 1\n" +
                                        "reg sz " + kKey + "\\EVENT_DOC_SEL_CHANGED Macro1 C:\\Macros\\trim.jsee\n" +
                                        "load ${SCRIPT_DIR}\\Bramblehook.dll\n"
                                        "event EVENT_CREATE\n"
                                        "open a.txt\n"
                                        "switch Untitled\n"
                                        "close a.txt\n"
                                        "close\n",
                                    UniqueHive("DocumentClose"));
    EXPECT_EQ(run.exitCode, 0u) << run.All();
    // Closing a.txt while Untitled is active starts nothing, whereas closing Untitled sends its
    // close event first, while the document is still there, and the change of selection only after
    // "closed Untitled". EVENT_DOC_SEL_CHANGED carries 0x0 instead of a document, and its list
    // runs.
    EXPECT_TRUE(run.HasInOrder({
        "> open a.txt", "event EVENT_DOC_SEL_CHANGED 0x0", kRan,
        "> switch Untitled", "event EVENT_DOC_SEL_CHANGED 0x0", kRan,
        "> close a.txt", "event EVENT_DOC_CLOSE 0xD0C0020", "(the editor received nothing)",
        "  why: EVENT_DOC_CLOSE came for document 0xD0C0020, not the active one (0xD0C0010): its list "
        "runs only for the active document, on which its macros act",
        "closed a.txt",
        "> close", "event EVENT_DOC_CLOSE 0xD0C0010", kRan, "closed Untitled",
        "event EVENT_DOC_SEL_CHANGED 0x0", kRan,
    })) << run.All();
    // One run each for the open, the switch, the close of the active document and the selection
    // change after it make 4. A selection change on closing the inactive a.txt would add a fifth.
    EXPECT_EQ(Runs(run).size(), 4u) << run.All();
}

// Why a macro bound with a condition did not run, as the stand-in explains
// the plug-in's verdict: an exclusion, no pattern, a configuration, and an
// editor that cannot be asked; a macro without a condition runs there as ever.
TEST_F(DocumentScriptTest, WhyAConditionKeptItsMacroFromRunning) {
    // The text built from this key binds two macros, each with a condition kept beside it under
    // its own value name: Macro1.files holds file patterns, where a leading "!" excludes, and
    // Macro2.configs holds configuration names.
    const std::string key = std::string(kKey) + "\\EVENT_FILE_OPENED";
    const std::string bound = "macros clear\n"
                              "macro 1 C:\\Macros\\trim.jsee\n"
                              "macro 2 C:\\Macros\\py.jsee\n"
                              "reg dword " + key + " Related 1\n"
                              "reg dword " + key + " Number 2\n"
                              "reg sz " + key + " Macro1 C:\\Macros\\trim.jsee\n"
                              "reg sz " + key + " Macro1.files *.py;!x.py\n"
                              "reg sz " + key + " Macro2 C:\\Macros\\py.jsee\n"
                              "reg sz " + key + " Macro2.configs Python\n"
                              "load ${SCRIPT_DIR}\\Bramblehook.dll\n"
                              "event EVENT_CREATE\n";
    // Each document is there to fail in its own way: x.py matches "*.py" but is then taken out by
    // "!x.py", while a.md matches no pattern at all. Both are edited in "Text", so the macro for
    // "Python" stays out as well.
    const EditorRun today = RunEditor(folder.Path(),
                                      "editor today\n" + bound +
                                          "open C:\\src\\x.py\n"
                                          "event EVENT_FILE_OPENED\n"
                                          "open C:\\src\\a.md\n"
                                          "event EVENT_FILE_OPENED\n",
                                      UniqueHive("ConditionWhy"));
    EXPECT_EQ(today.exitCode, 0u) << today.All();
    // The two event lines read alike, so the order is what ties each reason to its document: the
    // exclusion belongs to the first event and the missing match to the second.
    EXPECT_TRUE(today.HasInOrder({
        "> event EVENT_FILE_OPENED", "(the editor received nothing)",
        "  why: C:\\Macros\\trim.jsee runs only where its files match \"*.py;!x.py\": the active document "
        "C:\\src\\x.py is excluded by \"!x.py\"",
        "  why: C:\\Macros\\py.jsee runs only in the configurations \"Python\": the active document is edited in \"Text\"",
        "> event EVENT_FILE_OPENED", "(the editor received nothing)",
        "  why: C:\\Macros\\trim.jsee runs only where its files match \"*.py;!x.py\": the active document "
        "C:\\src\\a.md matches none of them",
    })) << today.All();
    // This editor does not answer its version, so neither the path nor the configuration is asked
    // for. A condition that cannot be checked counts as not met, and the reason must say so
    // instead of claiming a mismatch.
    const EditorRun old = RunEditor(folder.Path(), "editor old\n" + bound + "event EVENT_FILE_OPENED\n",
                                    UniqueHive("ConditionWhyOld"));
    EXPECT_EQ(old.exitCode, 0u) << old.All();
    EXPECT_TRUE(old.HasInOrder({
        "> event EVENT_FILE_OPENED", "(the editor received nothing)",
        "  why: C:\\Macros\\trim.jsee runs only where its files match \"*.py;!x.py\", which cannot be checked: an "
        "editor that does not answer its version is not asked for the document's path, so the macro does not run",
        "  why: C:\\Macros\\py.jsee runs only in the configurations \"Python\", which cannot be checked: an editor "
        "that does not answer its version is not asked for the document's configuration, so the macro does not run",
    })) << old.All();
}

}  // namespace
}  // namespace editor_tests
