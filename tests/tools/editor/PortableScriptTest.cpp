// The stand-in editor playing a portable editor with the real DLL: the
// settings in eePlugins.ini of the editor's folder, carried to a machine
// whose registry holds nothing, and HKEY_CURRENT_USER left byte for byte.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "EditorProcess.h"
#include "EditorSettings.h"
#include "EditorText.h"
#include "PortableIni.h"
#include "TempDir.h"

namespace editor_tests {
namespace {

using testing_support::TempDir;

// Runs the built plug-in in editor processes through short scripts and judges it from the printed
// lines, the exit code and the eePlugins.ini left in a temporary folder. The DLL is copied there
// first, so that folder serves as script directory, portable editor folder and home of the
// settings at once. Within a test, successive runs share the folder but not the hive, so a binding
// that survives from one run to the next came through the file. A matching text here must equal
// the editor's output to the letter.
constexpr char kUnchanged[] = "HKEY_CURRENT_USER is byte for byte as it was kept";

class PortableScriptTest : public ::testing::Test {
protected:
    // A failed copy is fatal, so the test body does not run without a plug-in to load.
    void SetUp() override {
        ASSERT_TRUE(CopyFileA(BuiltDllPath().c_str(), folder.File("Bramblehook.dll").c_str(), FALSE));
    }

    // Keeps the lines in the order printed, repeats included, so comparing the whole vector also
    // catches a macro that ran twice, too early or not at all.
    std::vector<std::string> Runs(const EditorRun& run) const {
        std::vector<std::string> ran;
        for (const std::string& line : run.lines) {
            // 13 is the length of the prefix with its trailing space; change both together.
            if (line.compare(0, 13, "run My Macro ") == 0) ran.push_back(line);
        }
        return ran;
    }

    // The section of the editor's file, as the editor reads it back.
    const editor::SettingSection* Section() {
        std::string text;
        // An unreadable or absent file gives the same null as a missing section, so a null alone
        // does not tell which it was.
        if (!editor::ReadIniFile(folder.File("eePlugins.ini"), text)) return nullptr;
        editor::ParseIni(text, _read);
        return _read.Section(L"Bramblehook Settings");
    }

    TempDir folder;

private:
    // Kept as a member because the pointer Section() returns comes from it and is used after that
    // call ends.
    editor::EditorSettings _read;
};

TEST_F(PortableScriptTest, TheShippedExampleCarriesTheBindingsAndLeavesTheRegistry) {
    const std::string script = TempDir::ReadAll(ExamplesPath() + "\\portable.script");
    ASSERT_FALSE(script.empty());
    const EditorRun run = RunEditor(folder.Path(), script, UniqueHive("PortableExample"));
    EXPECT_EQ(run.exitCode, 0u) << run.All();
    const std::string header = "run My Macro 2: " + folder.Path() + "\\macros\\insert-header.jsee";
    const std::string tidy = "run My Macro 1: " + folder.Path() + "\\macros\\tidy-whitespace.jsee";
    // The registry's bindings taken along, then on the next machine, then after OK.
    EXPECT_EQ(Runs(run), (std::vector<std::string>{header, tidy, header, tidy, header, tidy})) << run.All();
    EXPECT_EQ(std::count(run.lines.begin(), run.lines.end(), kUnchanged), 2) << run.All();
    EXPECT_TRUE(run.HasInOrder({"> uninstall",
                                "the plug-in deleted the section [Bramblehook Settings] (EE_REG_SET_VALUE): answered 0",
                                "> ini"}))
        << run.All();
    EXPECT_EQ(Section(), nullptr) << "the uninstall left the section in the file";
    EXPECT_FALSE(TempDir::Exists(folder.File("Bramblehook.log")));
}

TEST_F(PortableScriptTest, AnotherMachineWithAnEmptyRegistryFindsEveryBinding) {
    // The binding is put in the registry before the plug-in loads. No event is fired here: this
    // run only has to leave the section in the file.
    const std::string bind =
        "editor today\n"
        "portable ${SCRIPT_DIR}\n"
        "macro 1 C:\\Macros\\one.jsee\n"
        "macro 2 C:\\Macros\\two.jsee\n"
        "reg dword Software\\EmSoft\\EmEditorPlugIns\\kestu\\Bramblehook\\EVENT_FILE_OPENED Related 1\n"
        "reg dword Software\\EmSoft\\EmEditorPlugIns\\kestu\\Bramblehook\\EVENT_FILE_OPENED Number 1\n"
        "reg sz Software\\EmSoft\\EmEditorPlugIns\\kestu\\Bramblehook\\EVENT_FILE_OPENED Macro1 C:\\Macros\\two.jsee\n"
        "load ${SCRIPT_DIR}\\Bramblehook.dll\n"
        "start\n";
    const EditorRun first = RunEditor(folder.Path(), bind, UniqueHive("PortableFirstMachine"));
    ASSERT_EQ(first.exitCode, 0u) << first.All();
    // Fatal, because without the section the second run would have nothing to find.
    ASSERT_NE(Section(), nullptr) << first.All();

    // The folder on the next machine: the editor started with it, a hive that holds nothing.
    const std::string next =
        "hkcu keep\n"
        "macro 1 C:\\Macros\\one.jsee\n"
        "macro 2 C:\\Macros\\two.jsee\n"
        "load ${SCRIPT_DIR}\\Bramblehook.dll\n"
        "start\n"
        "event EVENT_FILE_OPENED\n"
        "hkcu unchanged\n";
    // The new hive name and the lack of any reg line leave the folder's file as the source of the
    // binding. The script's hkcu keep comes before load, so what the plug-in writes from loading
    // onward counts as a change.
    const EditorRun second =
        RunEditor(folder.Path(), next, UniqueHive("PortableNextMachine"), true, "--today --portable " + folder.Path());
    EXPECT_EQ(second.exitCode, 0u) << second.All();
    // Macro1 holds the path two.jsee, which the script registers as macro 2, so the line reads My
    // Macro 2: the 1 in Macro1 is a place in the event's list, not the editor's macro number.
    EXPECT_EQ(Runs(second), (std::vector<std::string>{"run My Macro 2: C:\\Macros\\two.jsee"})) << second.All();
    EXPECT_TRUE(second.Has(kUnchanged)) << second.All();
}

TEST_F(PortableScriptTest, WhyNothingRanTellsThePortableSwitch) {
    // A section written by hand, in UTF-8 as the editor's file may be read.
    ASSERT_TRUE(editor::WriteFileBytes(folder.File("eePlugins.ini"),
                                       "[Bramblehook Settings]\r\nDisable=dword:00000002\r\n"
                                       "EVENT_FILE_OPENED.Related=dword:00000001\r\n"
                                       "EVENT_FILE_OPENED.Number=dword:00000001\r\n"
                                       "EVENT_FILE_OPENED.Macro1=sz:C:\\Macros\\one.jsee\r\n"));
    // The binding is complete and its macro is registered, so Disable=2 is what keeps the event
    // from running it.
    const EditorRun run = RunEditor(folder.Path(),
                                    "editor today\n"
                                    "portable ${SCRIPT_DIR}\n"
                                    "macro 1 C:\\Macros\\one.jsee\n"
                                    "load ${SCRIPT_DIR}\\Bramblehook.dll\n"
                                    "start\n"
                                    "event EVENT_FILE_OPENED\n",
                                    UniqueHive("PortableWhyNothingRan"));
    EXPECT_EQ(run.exitCode, 0u) << run.All();
    EXPECT_TRUE(Runs(run).empty()) << run.All();
    EXPECT_TRUE(run.Has("  why: the plug-in is disabled (Disable is 2): it runs no macro for any event")) << run.All();
}

TEST_F(PortableScriptTest, TheRegistryCheckTellsAChange) {
    const EditorRun run = RunEditor(folder.Path(),
                                    "hkcu keep\n"
                                    "reg dword Software\\EmSoft\\EmEditorPlugIns\\Other Value 1\n"
                                    "hkcu unchanged\n",
                                    UniqueHive("PortableRegistryCheck"));
    EXPECT_NE(run.exitCode, 0u) << run.All();
    EXPECT_TRUE(run.Has("error: line 3: HKEY_CURRENT_USER changed since hkcu keep")) << run.All();
}

}  // namespace
}  // namespace editor_tests
