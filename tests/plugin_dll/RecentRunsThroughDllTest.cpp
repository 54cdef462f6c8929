// Through the real DLL: the configuration dialog's "Recent runs..." after
// runs and skips, newest first, in both faces, with the log as it always
// was; and what an editor of unknown version and an editor before v5.00 are
// offered.
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "EditorInterface.h"
#include "EditorMessages.h"
#include "ModalDriver.h"
#include "PluginDllFixture.h"
#include "resource.h"

namespace plugin_dll_tests {
namespace {

using testing_support::ModalDriver;
using testing_support::TempDir;

const std::string kOne = "C:\\Macros\\one.jsee";
const std::string kTwo = "C:\\Macros\\two.jsee";
const std::string kThree = "C:\\Macros\\three.jsee";
const std::string kGone = "C:\\Macros\\gone.jsee";  // removed from My Macros since it was bound

constexpr LRESULT kEFail = static_cast<LRESULT>(static_cast<std::int32_t>(0x80004005u));
constexpr LPARAM kOtherDoc = 0x4100;
constexpr LPARAM kActiveDoc = 0x4200;

// What the configuration dialog showed of what it offers.
struct Shown {
    bool where = false;
    bool recentRuns = false;
    std::vector<std::wstring> runs;  // each row without its time; its time's form checked
    bool timesWellFormed = true;
};

class RecentRunsThroughDllTest : public PluginDllTest {
protected:
    void Start(UINT version) {
        LoadFresh(version, {kOne, kTwo, kThree},
                  {{"EVENT_FILE_OPENED", {kOne, kGone, kTwo}, {}}, {"EVENT_SAVING", {kThree}, {}}});
        Host().SetDocuments({kOtherDoc, kActiveDoc}, 1);
        Host().SetRunMacroAnswer(L"C:\\Macros\\two.jsee", kEFail);
    }

    // Runs, skips and calls that reach nothing, as the editor sends them.
    void Fire() {
        Host().FireEvent(EVENT_CREATE, editor::kPluginCommandId);  // binds nothing
        Host().FireEvent(EVENT_FILE_OPENED, 0);
        Host().FireEvent(EVENT_SAVING, kOtherDoc);  // not the active document
        Host().FireEvent(EVENT_CHANGE, 0);           // outside the mask: never reaches dispatch
        Host().FireEvent(EVENT_SAVING, kActiveDoc);
    }

    // Opens the configuration by the plug-in's command, lets `script` act on
    // it and cancels it.
    void WithConfiguration(const std::function<void(ModalDriver&, HWND)>& script) {
        const testing_support::ModalRun run = testing_support::RunModal(
            [&] {
                Host().RunCommand();
                return INT_PTR{0};
            },
            [&](ModalDriver& driver) {
                HWND dialog = driver.WaitForDialog("Bramblehook");
                script(driver, dialog);
                driver.ClickLater(dialog, IDCANCEL);
                driver.WaitUntilClosed(dialog, nullptr);
            });
        EXPECT_EQ(run.failure, "");
    }

    // Opens the configuration, and its recent runs when offered.
    Shown Open() {
        Shown shown;
        WithConfiguration([&](ModalDriver& driver, HWND dialog) {
            shown.where = ::IsWindowVisible(::GetDlgItem(dialog, IDC_WHERE)) != FALSE;
            shown.recentRuns = ::IsWindowVisible(::GetDlgItem(dialog, IDC_RECENT_RUNS)) != FALSE;
            if (!shown.recentRuns) return;
            driver.ClickLater(dialog, IDC_RECENT_RUNS);
            HWND view = driver.WaitForDialogOtherThan(dialog);
            for (const std::wstring& row : ModalDriver::WideListItems(view, IDC_RECENT_LIST)) {
                const std::size_t tab = row.find(L'\t');
                const std::wstring time = row.substr(0, tab);
                shown.timesWellFormed =
                    shown.timesWellFormed && time.size() == 8 && time[2] == L':' && time[5] == L':';
                shown.runs.push_back(tab == std::wstring::npos ? row : row.substr(tab + 1));
            }
            driver.ClickLater(view, IDCANCEL);
            driver.WaitUntilClosed(view, dialog);
        });
        return shown;
    }
};

TEST_F(RecentRunsThroughDllTest, ShowsRunsAndSkipsNewestFirstInBothFaces) {
    const struct Case {
        LANGID language;
        std::vector<std::wstring> runs;
    } cases[] = {
        {MAKELANGID(LANG_JAPANESE, SUBLANG_DEFAULT),
         {L"EVENT_SAVING\tthree.jsee\t実行", L"EVENT_SAVING\t\t実行せず：アクティブな文書のイベントではない",
          L"EVENT_FILE_OPENED\tone.jsee\t実行", L"EVENT_FILE_OPENED\tgone.jsee\t実行せず：マイマクロにない",
          L"EVENT_FILE_OPENED\ttwo.jsee\t実行せず：エディタが実行しなかった (0x80004005)"}},
        {MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US),
         {L"EVENT_SAVING\tthree.jsee\tran", L"EVENT_SAVING\t\tnot run: not the active document's event",
          L"EVENT_FILE_OPENED\tone.jsee\tran", L"EVENT_FILE_OPENED\tgone.jsee\tnot run: not in My Macros",
          L"EVENT_FILE_OPENED\ttwo.jsee\tnot run: the editor did not run it (0x80004005)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        Start(261000);
        Host().SetLanguage(c.language);
        Fire();
        const Shown shown = Open();
        EXPECT_TRUE(shown.recentRuns);
        EXPECT_TRUE(shown.where);
        EXPECT_EQ(shown.runs, c.runs);
        EXPECT_TRUE(shown.timesWellFormed);
        // Nothing of it in the log, whose lines are the runs' as before.
        EXPECT_EQ(TempDir::ReadAll(Beside("Bramblehook.log")),
                  "EVENT_FILE_OPENED: 1: C:\\Macros\\one.jsee\r\n"
                  "EVENT_SAVING: 3: C:\\Macros\\three.jsee\r\n");
    }
}

// The last 32 calls that reached a list: the oldest go.
TEST_F(RecentRunsThroughDllTest, KeepsTheLast32Calls) {
    Start(261000);
    Host().SetLanguage(MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US));
    Host().FireEvent(EVENT_FILE_OPENED, 0);  // three lines, pushed out below
    for (int i = 0; i < 32; ++i) Host().FireEvent(EVENT_SAVING, i % 2 ? kActiveDoc : kOtherDoc);
    const Shown shown = Open();
    ASSERT_EQ(shown.runs.size(), 32u);
    EXPECT_EQ(shown.runs.front(), L"EVENT_SAVING\tthree.jsee\tran");
    EXPECT_EQ(shown.runs.back(), L"EVENT_SAVING\t\tnot run: not the active document's event");
}

// An editor of unknown version sees the dialog as it always was: neither
// button; one before v5.00 can check no condition, so it is not offered
// "Where...", while its recent runs are.
TEST_F(RecentRunsThroughDllTest, WhatEachEditorIsOffered) {
    const struct Case {
        UINT version;
        bool where, recentRuns;
    } cases[] = {
        {0, false, false}, {4999, false, true}, {5000, true, true}, {261000, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        Start(c.version);
        Host().FireEvent(EVENT_FILE_OPENED, 0);
        const Shown shown = Open();
        EXPECT_EQ(shown.where, c.where);
        EXPECT_EQ(shown.recentRuns, c.recentRuns);
    }
}

// Conditions that decided: each line names the document's path or
// configuration and the entry that decided, or that the editor could not
// be asked.
TEST_F(RecentRunsThroughDllTest, AConditionThatDecidedIsShownWithWhatItWasHeldAgainst) {
    LoadFresh(261000, {kOne, kTwo, kThree},
              {{"EVENT_SAVING", {kOne, kTwo, kThree}, {}, {"*.py;!**\\draft\\*", "*.md", ""}, {"", "", "Python"}}});
    Host().SetLanguage(MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US));
    Host().SetActiveFile("C:\\src\\tool.py", "Python");
    Host().Save(Host().ActiveDocument()->name);
    Host().SetActiveFile("C:\\src\\draft\\note.py", "Text");
    Host().Save(Host().ActiveDocument()->name);
    Host().SetActiveFile("", "Text");
    Host().Save(Host().ActiveDocument()->name);
    const Shown shown = Open();
    EXPECT_EQ(shown.runs, (std::vector<std::wstring>{
                              L"EVENT_SAVING\tone.jsee\tskipped: not where it runs \x2014 (untitled) matches no pattern",
                              L"EVENT_SAVING\ttwo.jsee\tskipped: not where it runs \x2014 (untitled) matches no pattern",
                              L"EVENT_SAVING\tthree.jsee\tskipped: not where it runs \x2014 configuration Text matches no name",
                              L"EVENT_SAVING\tone.jsee\tskipped: not where it runs \x2014 C:\\src\\draft\\note.py is excluded by !**\\draft\\*",
                              L"EVENT_SAVING\ttwo.jsee\tskipped: not where it runs \x2014 C:\\src\\draft\\note.py matches no pattern",
                              L"EVENT_SAVING\tthree.jsee\tskipped: not where it runs \x2014 configuration Text matches no name",
                              L"EVENT_SAVING\tone.jsee\tran \x2014 C:\\src\\tool.py matches *.py",
                              L"EVENT_SAVING\ttwo.jsee\tskipped: not where it runs \x2014 C:\\src\\tool.py matches no pattern",
                              L"EVENT_SAVING\tthree.jsee\tran \x2014 configuration Python matches Python",
                          }));
}

// The configurations' field offers the editor's own, asked by EE_ENUM_CONFIG.
TEST_F(RecentRunsThroughDllTest, WhereOffersTheEditorsConfigurations) {
    Start(261000);
    Host().SetConfigurations({"Text", "Python", "Markdown", "C#"});
    std::vector<std::string> offered;
    WithConfiguration([&](ModalDriver& driver, HWND dialog) {
        driver.SelectComboText(dialog, IDC_EVENT, "EVENT_SAVING");
        driver.SelectListItem(dialog, IDC_MACROS, 0);
        driver.ClickLater(dialog, IDC_WHERE);
        HWND where = driver.WaitForDialogOtherThan(dialog);
        offered = ModalDriver::ComboItems(where, IDC_WHERE_CONFIGS);
        driver.ClickLater(where, IDCANCEL);
        driver.WaitUntilClosed(where, dialog);
    });
    EXPECT_EQ(offered, (std::vector<std::string>{"Text", "Python", "Markdown", "C#"}));
}

}  // namespace
}  // namespace plugin_dll_tests
