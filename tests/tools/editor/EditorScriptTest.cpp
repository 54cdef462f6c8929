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
#include "EventCatalogue.h"
#include "ScriptWords.h"
#include "TempDir.h"

namespace editor_tests {
namespace {

using testing_support::TempDir;

// Drives the editor program as a separate process: a test passes it a script of steps, then judges
// the run by exit code, printed lines and the files left behind. SetUp puts a copy of the DLL in
// the test's folder; Run writes the script there too, so `${SCRIPT_DIR}` in a script leads to that
// copy. Settings reach the plug-in through `reg` and `macro` steps, which have to stand before
// `load`, because the plug-in reads them when it is loaded. The order checks let other lines lie
// between, so absence needs a check of its own.
class EditorScriptTest : public ::testing::Test {
protected:
    // GoogleTest calls this before the body of each test. A fatal failure here skips the body, so
    // no script runs without its DLL.
    void SetUp() override {
        // The name must stay as it is: the scripts load `${SCRIPT_DIR}\Bramblehook.dll`, and the
        // log and text file that the tests look for lie beside it.
        dll = folder.File("Bramblehook.dll");
        ASSERT_TRUE(CopyFileA(BuiltDllPath().c_str(), dll.c_str(), FALSE)) << BuiltDllPath();
    }

    // The hive is named after the running test and, by the default of RunEditor, deleted after the
    // run. Two calls in one test therefore share the folder but no settings. A test that needs
    // editor options or a hive that outlives the run calls RunEditor itself.
    EditorRun Run(const std::string& script) {
        return RunEditor(folder.Path(), script, UniqueHive(Name()));
    }

    // Works only while a test is running; outside one GoogleTest returns a null test info.
    static std::string Name() {
        return ::testing::UnitTest::GetInstance()->current_test_info()->name();
    }

    TempDir folder;
    // Full path of the copied DLL, as the editor prints it in its "loaded" and "unloaded" lines.
    std::string dll;
};

// The numbers run from 1 to 5 without a gap, since My Macros end at the first missing number. The
// event is bound to macros 3 and 5 as its first and second, so a mix-up of binding position and
// macro number would show in the output. The blank that ends the `Macro1` and `Macro2` literals
// keeps the value name apart from the path on the next source line.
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
    // The array is turned into a std::string first because two character arrays cannot be joined
    // with `+`.
    const EditorRun run = Run(std::string(kBindings) +
                              "load ${SCRIPT_DIR}\\Bramblehook.dll\n"
                              "event EVENT_FILE_OPENED\n"
                              "file show ${PLUGIN_DIR}\\Bramblehook.log\n");
    EXPECT_EQ(run.exitCode, 0u) << run.All();
    // The returned sizes count the terminating NUL: "Bramblehook" has 11 characters and gives 12,
    // "Ver 1.00 by kestu" has 17 and gives 18. The "> " lines repeat the step as written, so
    // `${PLUGIN_DIR}` stays unexpanded in them.
    EXPECT_TRUE(run.HasInOrder({
        "loaded " + dll,
        "  name: Bramblehook (0x902 returned 12)",
        "  version: Ver 1.00 by kestu (0x904 returned 18)",
        "  bitmap 101, toolbar bitmaps: small 101, large 102",
        "> event EVENT_FILE_OPENED",
        "run My Macro 3: C:\\Macros\\tidy.jsee",
        "run My Macro 5: C:\\Macros\\stamp.jsee",
        "> file show ${PLUGIN_DIR}\\Bramblehook.log",
        "  | EVENT_FILE_OPENED: 3: C:\\Macros\\tidy.jsee",
        "  | EVENT_FILE_OPENED: 5: C:\\Macros\\stamp.jsee",
        "unloaded " + dll,
    })) << run.All();
    // Compares the whole file, so an extra or repeated entry fails, and pins the CR LF line ends,
    // which the indented listing above does not show.
    EXPECT_EQ(TempDir::ReadAll(folder.File("Bramblehook.log")),
              "EVENT_FILE_OPENED: 3: C:\\Macros\\tidy.jsee\r\n"
              "EVENT_FILE_OPENED: 5: C:\\Macros\\stamp.jsee\r\n");
}

TEST_F(EditorScriptTest, TheEditorPassesItsCommandIdWithCreateAndSeesItComeBack) {
    // No macro is bound, so what the editor receives can only be toolbar updates. EVENT_MODIFIED
    // is sent before and after EVENT_CREATE to show which command ID the plug-in holds at each
    // point.
    const EditorRun run = Run("load ${SCRIPT_DIR}\\Bramblehook.dll\n"
                              "event EVENT_MODIFIED\n"
                              "event EVENT_CREATE\n"
                              "event EVENT_MODIFIED\n"
                              "event EVENT_CREATE|EVENT_MODIFIED 0x55\n"
                              "status\n");
    EXPECT_EQ(run.exitCode, 0u) << run.All();
    // The ID goes from 0x0 before any EVENT_CREATE to 0x7D00, which the editor passes when the
    // step gives no parameter. In the last event both flags come in one call with 0x55, and the
    // update already carries 0x55: the new ID is taken before the toolbar is updated.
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
    // The number after the request is the buffer size, and without the word `buffer` a null
    // pointer goes with it. The third step thus claims room for 80 characters but gives no place
    // to write them.
    const EditorRun run = Run("load ${SCRIPT_DIR}\\Bramblehook.dll\n"
                              "request 0x904 5 buffer\n"
                              "request 0x902 0 buffer\n"
                              "request 0x902 80\n"
                              "request 0x90A\n");
    EXPECT_EQ(run.exitCode, 0u) << run.All();
    // The result is the full size needed, whatever the buffer holds: a buffer of 5 takes the four
    // characters "Ver " and a NUL, yet 18 comes back. With size 0 not even a NUL is written.
    EXPECT_TRUE(run.HasInOrder({
        "PlugInProc 0x904 returned 18",
        "buffer of 5: \"Ver \"",
        "PlugInProc 0x902 returned 12",
        "buffer of 0: no terminating NUL",
        "PlugInProc 0x902 returned 12",
        "PlugInProc 0x90A returned 0",
    })) << run.All();
    // Searches the joined output, not single lines, so these words fail the test wherever in a
    // line they stand.
    EXPECT_EQ(run.All().find("written outside"), std::string::npos) << run.All();
}

TEST_F(EditorScriptTest, UninstallAnsweredNoThenYes) {
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // the editor starts. It has to exist beforehand, or "missing" after the uninstall would prove
    // nothing.
    std::ofstream(folder.File("Bramblehook.txt")) << "read me";
    // The printed lines are compared byte by byte, so the expected question has to be in code page
    // 932 like the output.
    const std::string question = testing_support::Cp932("アンインストールしてもよろしいですか？");
    // The event comes first so that a log exists for the uninstall to remove. Three uninstalls
    // follow: one answered no, one with no answer queued and one answered yes. The text file is
    // looked at after the first and the last, to show that only a yes removes it.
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
    // The ordered check can only prove that lines are there. This one proves that the plug-in's
    // own key is gone, while its parent key was still listed.
    EXPECT_FALSE(run.Has("[Software\\EmSoft\\EmEditorPlugIns\\kestu\\Bramblehook]")) << run.All();
    // The uninstall takes the settings, the log and the text file but leaves the DLL in place.
    EXPECT_TRUE(TempDir::Exists(dll));
}

// The editor's language, from the start (--language) and changed by the
// script: the plug-in asks it at each question and answers in that face.
TEST_F(EditorScriptTest, TheLanguageOptionAndWordChooseTheFace) {
    const std::string japanese = testing_support::Cp932("アンインストールしてもよろしいですか？");
    // RunEditor is called directly to pass an option, which means spelling out the `dropHive`
    // default before it. `editor today` is needed because the language is answered only from v8.00
    // on, and without an `editor` step the editor does not answer its version.
    const EditorRun run = RunEditor(folder.Path(),
                                    std::string(kBindings) +
                                        "editor today\n"
                                        "load ${SCRIPT_DIR}\\Bramblehook.dll\n"
                                        "event EVENT_FILE_OPENED\n"
                                        "answer IDNO\n"
                                        "uninstall\n"
                                        "language 1041\n"
                                        "answer IDNO\n"
                                        "uninstall\n"
                                        "language 0\n"
                                        "answer IDNO\n"
                                        "uninstall\n",
                                    UniqueHive(Name()), true, "--language 1033");
    EXPECT_EQ(run.exitCode, 0u) << run.All();
    // The three uninstalls meet 1033, 1041 and no answer. The last gives the Japanese question
    // again, so Japanese is also what the plug-in falls back to when the editor does not tell its
    // language.
    EXPECT_TRUE(run.HasInOrder({
        "the plug-in asked EE_INFO 320: answered 1033",
        "answered \"EmEditor\" \"Are you sure that you want to uninstall?\" with IDNO",
        "the editor's user-interface language: 1041 (EE_INFO 320 answers it from v8.00)",
        "answered \"EmEditor\" \"" + japanese + "\" with IDNO",
        "the editor does not answer EE_INFO 320",
        "answered \"EmEditor\" \"" + japanese + "\" with IDNO",
    })) << run.All();
    const EditorRun refused = Run("language english\n");
    EXPECT_NE(refused.exitCode, 0u);
    EXPECT_TRUE(refused.Has("error: line 1: language takes a LANGID (1033 English, 1041 Japanese; 0: not answered)"))
        << refused.All();
}

// The editor's theme, dark from the option and light again from the word:
// the plug-in asks it at each opening of its dialog and hands the dialog to
// a dark editor only.
TEST_F(EditorScriptTest, TheDarkOptionAndTheThemeWordSetTheEditorsTheme) {
    // Each `command` opens the dialog, and the IDCANCEL queued just before it closes it again. An
    // answer serves one dialog, so the second opening needs its own.
    const EditorRun run = RunEditor(folder.Path(),
                                    std::string(kBindings) +
                                        "editor today\n"
                                        "load ${SCRIPT_DIR}\\Bramblehook.dll\n"
                                        "event EVENT_FILE_OPENED\n"
                                        "answer IDCANCEL\n"
                                        "command\n"
                                        "theme light\n"
                                        "answer IDCANCEL\n"
                                        "command\n",
                                    UniqueHive(Name()), true, "--dark");
    EXPECT_EQ(run.exitCode, 0u) << run.All();
    EXPECT_TRUE(run.HasInOrder({
        "the plug-in asked EE_INFO 377: answered TRUE (very dark)",
        "the plug-in asked EE_INFO 378: answered nothing (a dialog to theme)",
        "the editor's theme: light (EE_INFO 377 and 379 answer it from v20.5)",
        "the plug-in asked EE_INFO 377: answered FALSE (not very dark)",
    })) << run.All();
    // The inner search finds the light editor's answer, and the outer one looks for a hand-over
    // after that point only, since the dark opening rightly printed one earlier. The check above
    // has already shown that "answered FALSE" is in the output; without it the search would start
    // at npos and find nothing.
    EXPECT_EQ(run.All().find("EE_INFO 378", run.All().find("answered FALSE")), std::string::npos)
        << "no dialog is handed to a light editor";
    const EditorRun refused = Run("theme blue\n");
    EXPECT_NE(refused.exitCode, 0u);
    EXPECT_TRUE(refused.Has("error: line 1: theme takes dark or light")) << refused.All();
}

// The shipped example as the demo runs it, with the DLL, the script and the
// macro files in one folder, here one whose path holds blanks.
TEST_F(EditorScriptTest, TheShippedExampleRunsFromAFolderWithBlanks) {
    const std::string dir = folder.File("demo with blanks");
    // CreateDirectoryA makes one level at a time, so the folder must exist before its `macros`
    // folder.
    ASSERT_TRUE(CreateDirectoryA(dir.c_str(), nullptr));
    ASSERT_TRUE(CreateDirectoryA((dir + "\\macros").c_str(), nullptr));
    // RunEditor is given `dir` below, so `${SCRIPT_DIR}` means this folder and the DLL copied by
    // SetUp is out of the script's reach.
    ASSERT_TRUE(CopyFileA(dll.c_str(), (dir + "\\Bramblehook.dll").c_str(), FALSE));
    const std::string macros = ExamplesPath() + "\\macros";
    WIN32_FIND_DATAA found = {};
    HANDLE search = FindFirstFileA((macros + "\\*.jsee").c_str(), &found);
    // The search fails when no file matches, so passing this line also means that there is at
    // least one macro file to copy.
    ASSERT_NE(search, INVALID_HANDLE_VALUE) << macros;
    // FindFirstFileA has already filled in the first match, hence a loop that tests at its end. It
    // gives bare file names, so both folders are put in front again.
    do {
        const std::string name = found.cFileName;
        EXPECT_TRUE(CopyFileA((macros + "\\" + name).c_str(), (dir + "\\macros\\" + name).c_str(), FALSE));
    } while (FindNextFileA(search, &found));
    // A search handle is closed with FindClose, not with CloseHandle like a kernel handle.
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
        // `compare` takes at most as many characters as the line has, so a line shorter than the
        // prefix just counts as different.
        if (line.compare(0, prefix.size(), prefix) != 0) continue;
        SCOPED_TRACE(line);
        // The first ": " is the one after the macro number. In "run My Macro 3:
        // C:\Macros\tidy.jsee" the colon of the drive is followed by a backslash, so it cannot be
        // taken for it.
        const std::string path = line.substr(line.find(": ") + 2);
        EXPECT_EQ(path.compare(0, shipped.size(), shipped), 0);
        EXPECT_TRUE(TempDir::Exists(path));
        ran.push_back(path);
    }
    // Without this check a run that started no macro would pass: the loop above would test
    // nothing, and an empty log would match an empty list.
    EXPECT_FALSE(ran.empty()) << run.All();
    const std::string log = TempDir::ReadAll(dir + "\\Bramblehook.log");
    std::vector<std::string> logged;
    // Cuts the log at each CR LF and steps over both characters. "a\r\nb\r\n" gives "a" and "b";
    // text after the last CR LF would not be counted as an entry.
    for (std::size_t start = 0, end; (end = log.find("\r\n", start)) != std::string::npos;
         start = end + 2) {
        logged.push_back(log.substr(start, end - start));
    }
    // Fatal, because the loop below uses the indexes of `ran` on `logged` as well.
    ASSERT_EQ(logged.size(), ran.size()) << log;
    for (std::size_t i = 0; i < ran.size(); ++i) {
        SCOPED_TRACE(logged[i]);
        // Keeps the subtraction on the next line from going below zero, which would wrap around in
        // an unsigned type and make `substr` throw.
        ASSERT_GE(logged[i].size(), ran[i].size() + 2);
        // Compares only the tail, so the event and macro number in front are left open. For
        // "EVENT_FILE_OPENED: 3: C:\Macros\tidy.jsee", 41 characters with a path of 19, the tail
        // starts at 41 - 19 - 2 = 20 and is ": C:\Macros\tidy.jsee".
        EXPECT_EQ(logged[i].substr(logged[i].size() - ran[i].size() - 2), ": " + ran[i]);
    }
}

// The first example of docs/EDITOR.md, which shows examples/try.script as it is.
TEST_F(EditorScriptTest, TheDocumentedFirstExampleRunsItsMacro) {
    const std::string script = TempDir::ReadAll(ExamplesPath() + "\\try.script");
    ASSERT_FALSE(script.empty());
    const std::string doc = TempDir::ReadAll(ExamplesPath() + "\\..\\docs\\EDITOR.md");
    // The script must stand in the document character for character, between a fence without a
    // language name and a closing fence. It therefore has to end with a line feed, and a change to
    // either file must be made in the other too.
    EXPECT_NE(doc.find("```\n" + script + "```\n"), std::string::npos) << "docs/EDITOR.md lacks:\n"
                                                                      << script;
    const EditorRun run = Run(script);
    EXPECT_EQ(run.exitCode, 0u) << run.All();
    EXPECT_TRUE(run.HasInOrder({"> event EVENT_FILE_OPENED", "run My Macro 1: C:\\Macros\\tidy.jsee",
                                "> event EVENT_CARET_MOVED", "(the editor received nothing)",
                                "  why: no macro is bound to EVENT_CARET_MOVED", "> uninstall",
                                "PlugInProc 0x907 returned 1"}))
        << run.All();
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
        // "before" must be printed even when a later word is unknown: steps are carried out one by
        // one, and the script is not refused as a whole beforehand.
        EXPECT_TRUE(run.HasInOrder({"before", c.error})) << run.All();
        EXPECT_FALSE(run.Has("after")) << run.All();
    }
}

// The headers of a DLL for `machine` and nothing else: enough for the editor
// to tell which architecture a file is for.
std::string PeHeaders(WORD machine) {
    // The DOS header takes 0x40 bytes, and its field at 0x3C holds the offset of the PE signature.
    // That offset is 0x40, right behind it; the value is little-endian and the other three bytes
    // are already zero, so setting one byte is enough.
    std::string file(0x40, '\0');
    file[0] = 'M';
    file[1] = 'Z';
    file[0x3C] = 0x40;
    // The length is given because the literal would otherwise end at its first NUL and lose both
    // zero bytes of the signature.
    file += std::string("PE\0\0", 4);
    // The machine field is stored low byte first: 0x8664 becomes 0x64, 0x86.
    file += static_cast<char>(machine & 0xFF);
    file += static_cast<char>(machine >> 8);
    // Zeros stand in the place of the remaining headers, so reading on past the machine field does
    // not meet the end of the file at once. The file comes to 0x40 + 4 + 2 + 0x200 = 582 bytes.
    file += std::string(0x200, '\0');
    return file;
}

// A DLL that does not load is named with what is wrong and what to do.
TEST_F(EditorScriptTest, SaysInWordsWhyADllDidNotLoad) {
#ifdef _WIN64
    const WORD other = 0x014C;
    const std::string take = "it is a 32-bit DLL, and this is the 64-bit editor, which loads only 64-bit DLLs";
    // `<version>` is expected literally: the file made by PeHeaders has no version block from
    // which a number could be taken.
    const std::string zip = "take the DLL from Bramblehook-<version>-x64.zip, or run the 32-bit editor "
                            "(build/win32/bramblehook_editor.exe)";
#else
    const WORD other = 0x8664;
    const std::string take = "it is a 64-bit DLL, and this is the 32-bit editor, which loads only 32-bit DLLs";
    const std::string zip = "take the DLL from Bramblehook-<version>-x86.zip, or run the 64-bit editor "
                            "(build/win64/bramblehook_editor.exe)";
#endif
    // Writing a std::string puts out its full length, zero bytes included. Binary mode keeps the
    // bytes as they are; in text mode the "\r\n" of the next file would become "\r\r\n".
    std::ofstream(folder.File("Other.dll"), std::ios::binary) << PeHeaders(other);
    std::ofstream(folder.File("Text.dll"), std::ios::binary) << "not a DLL\r\n";
    // The name ends in .dll, so only a look at what the path leads to can tell it from a real
    // file.
    CreateDirectoryA(folder.File("Folder.dll").c_str(), nullptr);
    struct Case {
        std::string name, why;
    };
    const Case cases[] = {
        {"Missing.dll", "there is no such file (error 126): check the path"},
        {"Other.dll", take},
        {"Text.dll", "the file is not a DLL (error 193): check the path"},
        {"Folder.dll", "that is a folder, not a DLL"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const EditorRun run = Run("load ${SCRIPT_DIR}\\" + c.name + "\n");
        EXPECT_EQ(run.exitCode, 1u) << run.All();
        const std::string line = "cannot load " + folder.File(c.name) + ": " + c.why;
        // Only the start of the line is compared, so the editor may add advice after the reason.
        // For Other.dll that advice is checked separately below.
        const bool said = std::any_of(run.lines.begin(), run.lines.end(),
                                      [&](const std::string& l) { return l.compare(0, line.size(), line) == 0; });
        EXPECT_TRUE(said) << run.All();
        if (c.name == "Other.dll") {
            EXPECT_NE(run.All().find(zip), std::string::npos) << run.All();
        }
    }
}

#ifdef BRAMBLEHOOK_OTHER_DLL
// The real DLL of the other tree names the zip by its own version block.
TEST_F(EditorScriptTest, NamesTheZipOfTheOtherArchitectureByItsVersion) {
    // The macro has to be a string literal, as it is joined with its neighbours at compile time.
    // The x64 zip is expected, so the test fits a 32-bit build that is given a 64-bit DLL.
    const EditorRun run = Run("load " BRAMBLEHOOK_OTHER_DLL "\n");
    EXPECT_NE(run.All().find("take the DLL from Bramblehook-1.00-x64.zip"), std::string::npos) << run.All();
}
#endif

// When the editor received nothing, it says why, from what the plug-in's
// settings and My Macros hold; when a macro ran, it explains nothing.
TEST_F(EditorScriptTest, SaysWhyNothingRan) {
    const std::string myMacros =
        "macros clear\n"
        "macro 1 C:\\Macros\\one.jsee\n"
        "macro 2 C:\\Macros\\two.jsee\n";
    const std::string key = "Software\\EmSoft\\EmEditorPlugIns\\kestu\\Bramblehook";
    const std::string opened = key + "\\EVENT_FILE_OPENED";
    // Gives the three `reg` steps that bind one macro to EVENT_FILE_OPENED. `related` is the
    // Related value as text, and "0" leaves the macro bound but the event not associated. Most
    // cases put these steps before `load`; the last one puts them after it on purpose.
    auto bind = [&](const char* related, const char* path) {
        return "reg dword " + opened + " Related " + related + "\n" + "reg dword " + opened +
               " Number 1\n" + "reg sz " + opened + " Macro1 " + path + "\n";
    };
    const std::string load = "load ${SCRIPT_DIR}\\Bramblehook.dll\n";
    const std::string saving = key + "\\EVENT_SAVING";
    const std::string bindSaving = "reg dword " + saving + " Related 1\nreg dword " + saving + " Number 1\nreg sz " +
                                   saving + " Macro1 C:\\Macros\\one.jsee\n";
    struct Case {
        const char* name;
        std::string script;
        std::vector<std::string> told;  // after the event step, in order
    };
    // The first entry of `told` also tells the loop below whether an explanation is due, so a case
    // in which nothing runs must start with exactly "(the editor received nothing)". The case
    // "runs" is the counterpart that must explain nothing. Cases that depend on the version set it
    // with `editor old`; without that step the version counts as unknown.
    const Case cases[] = {
        {"runs", myMacros + bind("1", "C:\\Macros\\two.jsee") + load + "event EVENT_FILE_OPENED\n",
         {"run My Macro 2: C:\\Macros\\two.jsee"}},
        {"nothing bound", myMacros + load + "event EVENT_FILE_OPENED\n",
         {"(the editor received nothing)", "  why: no macro is bound to EVENT_FILE_OPENED"}},
        {"disabled",
         myMacros + bind("1", "C:\\Macros\\one.jsee") + "reg dword " + key + " Disable 1\n" + load +
             "event EVENT_FILE_OPENED\n",
         {"(the editor received nothing)",
          "  why: the plug-in is disabled (Disable is 1): it runs no macro for any event"}},
        {"not associated", myMacros + bind("0", "C:\\Macros\\one.jsee") + load + "event EVENT_FILE_OPENED\n",
         {"(the editor received nothing)",
          "  why: EVENT_FILE_OPENED has 1 bound macro but is not associated (Related is 0: the box "
          "to associate macros with this event is not ticked)"}},
        {"not in My Macros", myMacros + bind("1", "C:\\Macros\\gone.jsee") + load + "event EVENT_FILE_OPENED\n",
         {"(the editor received nothing)", "  why: C:\\Macros\\gone.jsee is not in My Macros"}},
        {"My Macros with a gap",
         "macros clear\nmacro 3 C:\\Macros\\tidy.jsee\n" + bind("1", "C:\\Macros\\tidy.jsee") + load +
             "event EVENT_FILE_OPENED\n",
         {"(the editor received nothing)",
          "  why: C:\\Macros\\tidy.jsee is not in My Macros: it is stored as My Macro 3, but My Macros "
          "end at the gap at number 1"}},
        {"first event in the plug-in's order",
         myMacros + bind("1", "C:\\Macros\\one.jsee") + load + "event EVENT_CREATE|EVENT_FILE_OPENED\n",
         {"(the editor received nothing)",
          "  why: of EVENT_CREATE|EVENT_FILE_OPENED the plug-in carries out only the first in its own "
          "order, EVENT_CREATE",
          "  why: no macro is bound to EVENT_CREATE"}},
        {"blanks around the bar",
         myMacros + bind("1", "C:\\Macros\\one.jsee") + load + "event EVENT_CREATE | EVENT_FILE_OPENED\n",
         {"(the editor received nothing)",
          "  why: of EVENT_CREATE|EVENT_FILE_OPENED the plug-in carries out only the first in its own "
          "order, EVENT_CREATE"}},
        {"an event this editor does not send",
         "editor old 7990\n" + myMacros + bindSaving + load + "event EVENT_CREATE\nevent EVENT_SAVING 0xD0C0010\n",
         {"(the editor received nothing)", "  why: no macro is bound to EVENT_CREATE", "> event EVENT_SAVING 0xD0C0010",
          "(the editor received nothing)",
          "  why: EVENT_SAVING comes from v8.00 on: in an editor of version 7990 the plug-in runs nothing for it"}},
        {"an editor of unknown version", myMacros + bindSaving + load + "event EVENT_SAVING 0xD0C0010\n",
         {"(the editor received nothing)",
          "  why: EVENT_SAVING comes from v8.00 on: in an editor that does not answer its version the plug-in "
          "runs nothing for it"}},
        // From v9.00 a path is sent only while My Macros hold it, whatever number was stored.
        {"a stored number of a macro My Macros lost",
         "editor old 9000\n" + myMacros + bind("1", "C:\\Macros\\gone.jsee") + "reg dword " + opened +
             " Macro1.num 2\n" + load + "event EVENT_CREATE\nevent EVENT_FILE_OPENED\n",
         {"(the editor received nothing)", "  why: no macro is bound to EVENT_CREATE", "> event EVENT_FILE_OPENED",
          "(the editor received nothing)", "  why: C:\\Macros\\gone.jsee is not in My Macros"}},
        {"no event of the plug-in", myMacros + load + "event 0x10000\n",
         {"(the editor received nothing)", "  why: 0x10000 holds none of the " + std::to_string(kEventCount) + " events the plug-in binds"}},
        // The settings were written after the plug-in read them; its command reads them again.
        {"written after loading",
         myMacros + load + bind("1", "C:\\Macros\\one.jsee") + "event EVENT_FILE_OPENED\n" +
             "answer IDCANCEL\ncommand\nevent EVENT_FILE_OPENED\n",
         {"(the editor received nothing)",
          "  why: EVENT_FILE_OPENED is bound to 1 macro in My Macros, but the plug-in holds the "
          "settings and macro numbers it read when it was loaded or its command last ran (numbers "
          "are renewed on EVENT_SET_FOCUS)",
          "> command", "> event EVENT_FILE_OPENED", "run My Macro 1: C:\\Macros\\one.jsee"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The hive is dropped after each case, so a setting such as Disable 1 does not reach the
        // next one.
        const EditorRun run = RunEditor(folder.Path(), c.script, UniqueHive(Name()));
        EXPECT_EQ(run.exitCode, 0u) << run.All();
        // Finds the first echoed `event` step; the 8 is the length of "> event ". What the steps
        // before it print is left out, so it cannot satisfy the expectations.
        const auto event = std::find_if(run.lines.begin(), run.lines.end(), [](const std::string& line) {
            return line.compare(0, 8, "> event ") == 0;
        });
        // Fatal, because `event + 1` below is not allowed on the end iterator.
        ASSERT_NE(event, run.lines.end()) << run.All();
        const std::vector<std::string> after(event + 1, run.lines.end());
        EXPECT_TRUE(HasInOrder(after, c.told)) << run.All();
        const bool explained = std::any_of(after.begin(), after.end(), [](const std::string& line) {
            return line.compare(0, 7, "  why: ") == 0;
        });
        // Works in both directions: a missing explanation fails the test, and so does one given
        // although a macro ran.
        EXPECT_EQ(explained, c.told.front() == "(the editor received nothing)") << run.All();
    }
}

// A word that is no event or no button is named in the error, with a hint.
TEST_F(EditorScriptTest, ErrorsNameTheUnknownEventOrButton) {
    struct Case {
        const char* step;
        std::vector<std::string> told;
    };
    // Where the hint comes from UnknownEventHint, the case pins that it is printed, not how it is
    // worded; the lower-case cases spell their hints out. A bar with nothing after it counts as an
    // empty name, and "5 6" has one argument too many but no unknown word, so only the general
    // error is expected.
    const Case cases[] = {
        {"event EVENT_SET_FOCUS|EVENT_NOPE",
         {"error: line 2: event takes flags (EVENT_... names or numbers joined with |) and a parameter",
          "  \"EVENT_NOPE\" is not an event; " + editor::UnknownEventHint("EVENT_NOPE")}},
        {"event event_create",
         {"error: line 2: event takes flags (EVENT_... names or numbers joined with |) and a parameter",
          "  \"event_create\" is not an event; names are upper case: EVENT_CREATE"}},
        {"event EVENT_CREATE 7x", {"error: line 2: bad event parameter \"7x\": a number is needed"}},
        {"event EVENT_CREATE | EVENT_NOPE 5",
         {"error: line 2: event takes flags (EVENT_... names or numbers joined with |) and a parameter",
          "  \"EVENT_NOPE\" is not an event; " + editor::UnknownEventHint("EVENT_NOPE")}},
        {"event EVENT_CREATE |",
         {"error: line 2: event takes flags (EVENT_... names or numbers joined with |) and a parameter",
          "  \"\" is not an event; " + editor::UnknownEventHint("")}},
        {"event EVENT_CREATE | EVENT_CHAR 5 6",
         {"error: line 2: event takes flags (EVENT_... names or numbers joined with |) and a parameter"}},
        {"answer MAYBE",
         {"error: line 2: answer takes one button: IDOK, IDCANCEL, IDYES, IDNO or a number",
          "  \"MAYBE\" is not a button; the buttons are IDOK, IDCANCEL, IDABORT, IDRETRY, IDIGNORE, "
          "IDYES, IDNO, or a number from 1 to 99999"}},
        {"answer idyes",
         {"error: line 2: answer takes one button: IDOK, IDCANCEL, IDYES, IDNO or a number",
          "  \"idyes\" is not a button; names are upper case: IDYES"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        const EditorRun run = Run("load ${SCRIPT_DIR}\\Bramblehook.dll\n" + std::string(c.step) + "\necho after\n");
        EXPECT_EQ(run.exitCode, 1u) << run.All();
        EXPECT_TRUE(run.HasInOrder(c.told)) << run.All();
        EXPECT_FALSE(run.Has("after")) << run.All();
    }
}

TEST_F(EditorScriptTest, AnswersThatNoDialogUsedAreReportedAndDropped) {
    // Two answers are queued in a row, and the next step, `status`, opens no dialog. The last
    // answer has no step after it, which covers what is left over at the end of the script.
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
    // Counts whole lines. A second report, say after the `request` step, would mean that the
    // unused answer had stayed in the queue.
    EXPECT_EQ(std::count(run.lines.begin(), run.lines.end(), "no dialog came for answer IDOK"), 1)
        << run.All();
}

TEST_F(EditorScriptTest, HivesKeepRunsApart) {
    const std::string first = UniqueHive("first");
    const std::string second = UniqueHive("second");
    const std::string setUp = "macros clear\nmacro 1 C:\\only-in-first.jsee\n";
    // `dropHive` is false so that the macro outlasts this run and the third run can find it.
    EditorRun run = RunEditor(folder.Path(), setUp, first, false);
    ASSERT_EQ(run.exitCode, 0u) << run.All();

    // Uses the other hive while the first one still holds its macro, so "none" shows that nothing
    // passes between them.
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
    // The key is looked for after both `command` and `properties`, so neither may create it.
    // Whether the queued IDCANCEL was used is left open, as that depends on the build.
    EXPECT_TRUE(run.HasInOrder({"> command", "OnCommand returned", "> properties",
                                "PlugInProc 0x901 returned 1",
                                "[Software\\EmSoft\\EmEditorPlugIns\\kestu\\Bramblehook] (no such key)"}))
        << run.All();
}

}  // namespace
}  // namespace editor_tests
