// The bound macros' conditions in the configuration dialog, driven through
// real windows as a user would, in both faces: the list shows each macro's
// condition after its name, "Where..." edits the selected macro's files and
// configurations, a pattern that can match nothing is refused with a message
// that says why, and a dialog that is not offered them (an editor of unknown
// version) looks and saves as it always did. Also the "Recent runs..." view
// of the rows it is given.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "AnsiText.h"
#include "ConfigDialog.h"
#include "DialogCheck.h"
#include "EventCatalogue.h"
#include "FaceScope.h"
#include "ModalDriver.h"
#include "PluginSettings.h"
#include "TestHive.h"
#include "resource.h"

using testing_support::ModalDriver;
using testing_support::RunModal;
using testing_support::TestHive;

namespace {

using ui_tests::Face;
using ui_tests::FaceScope;
using ui_tests::kFaces;

const std::vector<std::string> kMyMacros = {"C:\\M\\trim.jsee", "C:\\M\\date.jsee", "C:\\M\\tabs.jsee"};
const std::vector<std::string> kConfigurations = {"Text", "Python", "Markdown", "\xe6\x97\xa5\xe6\x9c\xac\xe8\xaa\x9e"};

void SetText(HWND dialog, int id, const wchar_t* text) { ::SetWindowTextW(::GetDlgItem(dialog, id), text); }

bool Visible(HWND dialog, int id) { return ::IsWindowVisible(::GetDlgItem(dialog, id)) != FALSE; }

// The selection of an edit control, or of a combo box's edit field.
std::pair<int, int> Selection(HWND dialog, int id, bool combo) {
    DWORD start = 0, end = 0;
    if (combo) {
        const LRESULT both = ::SendMessageW(::GetDlgItem(dialog, id), CB_GETEDITSEL, 0, 0);
        return {LOWORD(both), HIWORD(both)};
    }
    ::SendMessageW(::GetDlgItem(dialog, id), EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                   reinterpret_cast<LPARAM>(&end));
    return {static_cast<int>(start), static_cast<int>(end)};
}

class ConditionsDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        TestHive::SetMyMacros(kMyMacros);
        for (EventAssociation& a : settings.associations) {
            if (a.event->name == std::string("EVENT_SAVING")) saving = &a;
        }
        ASSERT_NE(saving, nullptr);
        saving->enabled = true;
        saving->macros = {{kMyMacros[0], 1, "*.py;*.pyw"}, {kMyMacros[1], 2, "*.md", "Markdown"},
                          {kMyMacros[2], 3, "", "Text;Python"}, {kMyMacros[0], 1}};
    }

    // Runs the dialog, its list on EVENT_SAVING, with `script` acting on it;
    // the script ends it. Conditions and recent runs offered when asked.
    INT_PTR Run(const std::function<void(ModalDriver&, HWND)>& script) {
        CConfigDialog dialog(&settings, L"", EventsSentBy(261000));
        if (offerConditions) dialog.OfferConditions(kConfigurations);
        if (rows) dialog.OfferRecentRuns([this] { return *rows; });
        auto run = RunModal([&] { return dialog.DoModal(); },
                            [&](ModalDriver& driver) {
                                HWND window = driver.WaitForDialog("Bramblehook");
                                // The later events come first: EVENT_SAVING is the top one.
                                driver.SelectComboText(window, IDC_EVENT, "EVENT_SAVING");
                                script(driver, window);
                            });
        EXPECT_EQ(run.failure, "");
        return run.result;
    }

    PluginSettings settings;
    EventAssociation* saving = nullptr;
    bool offerConditions = true;
    const std::vector<RecentRunRow>* rows = nullptr;
};

TEST_F(ConditionsDialogTest, TheListShowsEachMacrosConditionAfterItsName) {
    for (const Face& face : kFaces) {
        FaceScope scope(face);
        std::vector<std::wstring> shown;
        Run([&](ModalDriver& driver, HWND dialog) {
            shown = ModalDriver::WideListItems(dialog, IDC_MACROS);
            driver.Click(dialog, IDCANCEL);
        });
        EXPECT_EQ(shown, (std::vector<std::wstring>{L"trim.jsee \x2014 *.py;*.pyw", L"date.jsee \x2014 *.md [Markdown]",
                                                    L"tabs.jsee \x2014 [Text;Python]", L"trim.jsee"}));
    }
}

// Both fields of the selected macro, the configurations offered; OK keeps
// what was typed and the list shows it; Cancel keeps what was there.
TEST_F(ConditionsDialogTest, WhereEditsTheSelectedMacrosFilesAndConfigurations) {
    for (const Face& face : kFaces) {
        FaceScope scope(face);
        SetUp();
        std::wstring macroName, files, configs;
        std::vector<std::string> offered;
        std::vector<std::wstring> shown;
        bool whereEnabled = false;
        const INT_PTR result = Run([&](ModalDriver& driver, HWND dialog) {
            driver.SelectListItem(dialog, IDC_MACROS, 1);
            whereEnabled = ModalDriver::Enabled(dialog, IDC_WHERE);
            // Cancelled first: nothing changes.
            driver.ClickLater(dialog, IDC_WHERE);
            HWND where = driver.WaitForDialogOtherThan(dialog);
            SetText(where, IDC_WHERE_FILES, L"*.txt");
            driver.ClickLater(where, IDCANCEL);
            driver.WaitUntilClosed(where, dialog);

            driver.ClickLater(dialog, IDC_WHERE);
            where = driver.WaitForDialogOtherThan(dialog);
            macroName = ModalDriver::WideItemText(where, IDC_WHERE_MACRO);
            files = ModalDriver::WideItemText(where, IDC_WHERE_FILES);
            configs = ModalDriver::WideItemText(where, IDC_WHERE_CONFIGS);
            offered = ModalDriver::ComboItems(where, IDC_WHERE_CONFIGS);
            SetText(where, IDC_WHERE_FILES, L"docs\\**\\*.md;!**/draft-?.md");
            // Chosen from the editor's names.
            driver.SelectComboItem(where, IDC_WHERE_CONFIGS, 3);
            driver.ClickLater(where, IDOK);
            driver.WaitUntilClosed(where, dialog);
            shown = ModalDriver::WideListItems(dialog, IDC_MACROS);
            driver.Click(dialog, IDOK);
        });
        EXPECT_EQ(result, IDOK);
        EXPECT_TRUE(whereEnabled);
        EXPECT_EQ(macroName, L"date.jsee");
        EXPECT_EQ(files, L"*.md");
        EXPECT_EQ(configs, L"Markdown");
        EXPECT_EQ(offered, (std::vector<std::string>{"Text", "Python", "Markdown", testing_support::Ansi(L"\x65e5\x672c\x8a9e")}));
        ASSERT_EQ(shown.size(), 4u);
        EXPECT_EQ(shown[1], L"date.jsee \x2014 docs\\**\\*.md;!**/draft-?.md [\x65e5\x672c\x8a9e]");
        EXPECT_EQ(saving->macros[1].files, "docs\\**\\*.md;!**/draft-?.md");
        EXPECT_EQ(saving->macros[1].configs, "\xe6\x97\xa5\xe6\x9c\xac\xe8\xaa\x9e");
        EXPECT_EQ(saving->macros[0].files, "*.py;*.pyw") << "another macro's stays";
        EXPECT_EQ(saving->macros[1].path, kMyMacros[1]);
    }
}

// A macro double-clicked opens its conditions as "Where..." does; not
// where conditions are not offered, nor in a list that is not enabled.
TEST_F(ConditionsDialogTest, ADoubleClickedMacroOpensWhereItRuns) {
    const auto doubleClick = [](HWND dialog) {
        ::PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDC_MACROS, LBN_DBLCLK),
                       reinterpret_cast<LPARAM>(::GetDlgItem(dialog, IDC_MACROS)));
    };
    std::wstring files;
    Run([&](ModalDriver& driver, HWND dialog) {
        driver.SelectListItem(dialog, IDC_MACROS, 1);
        doubleClick(dialog);
        HWND where = driver.WaitForDialogOtherThan(dialog);
        files = ModalDriver::WideItemText(where, IDC_WHERE_FILES);
        driver.ClickLater(where, IDCANCEL);
        driver.WaitUntilClosed(where, dialog);
        driver.Click(dialog, IDCANCEL);
    });
    EXPECT_EQ(files, L"*.md");

    for (const bool offered : {false, true}) {
        SCOPED_TRACE(offered ? "a list not enabled" : "not offered");
        offerConditions = offered;
        saving->enabled = !offered;
        bool opened = true;
        Run([&](ModalDriver& driver, HWND dialog) {
            driver.SelectListItem(dialog, IDC_MACROS, 1);
            // Handled before this returns, unless it opened a dialog.
            DWORD_PTR result = 0;
            const bool returned = ::SendMessageTimeoutW(dialog, WM_COMMAND, MAKEWPARAM(IDC_MACROS, LBN_DBLCLK),
                                                        reinterpret_cast<LPARAM>(::GetDlgItem(dialog, IDC_MACROS)),
                                                        SMTO_NORMAL, 2000, &result) != 0;
            opened = !returned || driver.WaitForDialog() != dialog;
            if (!opened) driver.Click(dialog, IDCANCEL);
        });
        EXPECT_FALSE(opened);
    }
}

// Any name is taken, one the editor lacks too; emptied fields are no
// condition: everywhere.
TEST_F(ConditionsDialogTest, AnyConfigurationNameIsTakenAndEmptyMeansEverywhere) {
    std::vector<std::wstring> shown;
    Run([&](ModalDriver& driver, HWND dialog) {
        for (const auto& [index, files, configs] :
             {std::tuple<int, const wchar_t*, const wchar_t*>{0, L"", L"My own;text"}, {2, L"", L""}}) {
            driver.SelectListItem(dialog, IDC_MACROS, index);
            driver.ClickLater(dialog, IDC_WHERE);
            HWND where = driver.WaitForDialogOtherThan(dialog);
            SetText(where, IDC_WHERE_FILES, files);
            SetText(where, IDC_WHERE_CONFIGS, configs);
            driver.ClickLater(where, IDOK);
            driver.WaitUntilClosed(where, dialog);
        }
        shown = ModalDriver::WideListItems(dialog, IDC_MACROS);
        driver.Click(dialog, IDOK);
    });
    EXPECT_EQ(saving->macros[0].files, "");
    EXPECT_EQ(saving->macros[0].configs, "My own;text");
    EXPECT_EQ(saving->macros[2].files, "");
    EXPECT_EQ(saving->macros[2].configs, "");
    ASSERT_EQ(shown.size(), 4u);
    EXPECT_EQ(shown[0], L"trim.jsee \x2014 [My own;text]");
    EXPECT_EQ(shown[2], L"tabs.jsee");
}

// A pattern or name that can match nothing: a message that says why, the
// entry selected in its field, the dialog still open; mended, it is taken.
TEST_F(ConditionsDialogTest, AnEntryThatMatchesNothingIsRefusedWithWhy) {
    const struct Case {
        const wchar_t* files;
        const wchar_t* configs;
        int field;
        std::pair<int, int> selected;
        const wchar_t* message[2];  // Japanese, English
    } cases[] = {
        {L"*.py;;*.md", L"", IDC_WHERE_FILES, {5, 5},
         {L"ファイルパターンの 2 番目が空です（';' が続いているか、先頭か末尾にあります）。空のパターンはどのファイルにも一致しません。",
          L"File pattern 2 is empty: two ';' follow each other, or one stands at the start or the end. An empty pattern matches no file."}},
        {L"*.py;!", L"", IDC_WHERE_FILES, {5, 6},
         {L"ファイルパターンの 2 番目「!」は何も除外しません。'!' の後にはパターンが必要です。",
          L"File pattern 2, \"!\", excludes nothing: a '!' needs a pattern after it."}},
        {L"src\\", L"", IDC_WHERE_FILES, {0, 4},
         {L"ファイルパターンの 1 番目「src\\」は '\\' か '/' で終わっています。フォルダを指すため、どのファイルにも一致しません。",
          L"File pattern 1, \"src\\\", ends with '\\' or '/': it names a folder, and no file matches it."}},
        {L"*.md", L"Text;", IDC_WHERE_CONFIGS, {5, 5},
         {L"設定の 2 番目が空です（';' が続いているか、先頭か末尾にあります）。空の名前はどの設定にも一致しません。",
          L"Configuration 2 is empty: two ';' follow each other, or one stands at the start or the end. An empty name matches no configuration."}},
    };
    for (int f = 0; f < 2; ++f)
    for (const Case& c : cases) {
        FaceScope scope(kFaces[f]);
        SCOPED_TRACE(testing_support::Ansi(std::wstring(c.files) + L" | " + c.configs));
        SetUp();
        std::wstring message;
        std::pair<int, int> selected;
        int focused = 0;
        bool stillOpen = false;
        Run([&](ModalDriver& driver, HWND dialog) {
            driver.SelectListItem(dialog, IDC_MACROS, 3);
            driver.ClickLater(dialog, IDC_WHERE);
            HWND where = driver.WaitForDialogOtherThan(dialog);
            SetText(where, IDC_WHERE_FILES, c.files);
            SetText(where, IDC_WHERE_CONFIGS, c.configs);
            driver.ClickLater(where, IDOK);
            HWND box = driver.WaitForDialogOtherThan(where);
            message = ModalDriver::WideMessageBoxText(box);
            driver.ClickLater(box, IDOK);
            driver.WaitUntilClosed(box, where);
            stillOpen = ::IsWindow(where) && ::IsWindowVisible(where);
            // The control of this thread that has the focus (a combo box for
            // its edit field). A window of another test program may be the
            // active one: then no window of this thread has the focus, and the
            // dialog gives it to the field once it is activated again.
            const auto focusedField = [&]() -> int {
                GUITHREADINFO info{};
                info.cbSize = sizeof info;
                ::GetGUIThreadInfo(driver.UiThread(), &info);
                if (info.hwndActive != where) return c.field;
                HWND focus = info.hwndFocus;
                if (focus && ::GetDlgCtrlID(focus) != c.field) focus = ::GetParent(focus);
                return focus ? ::GetDlgCtrlID(focus) : 0;
            };
            // Under Wine the activation may come back to the dialog a moment
            // after the box has gone, and the focus with it.
            driver.WaitUntil([&] { return focusedField() == c.field; }, "the refused entry's field has no focus");
            focused = focusedField();
            selected = Selection(where, c.field, c.field == IDC_WHERE_CONFIGS);
            // Mended, it is taken.
            SetText(where, IDC_WHERE_FILES, L"*.md");
            SetText(where, IDC_WHERE_CONFIGS, L"Text");
            driver.ClickLater(where, IDOK);
            driver.WaitUntilClosed(where, dialog);
            driver.Click(dialog, IDOK);
        });
        EXPECT_EQ(message, c.message[f]);
        EXPECT_TRUE(stillOpen);
        EXPECT_EQ(selected, c.selected);
        EXPECT_EQ(focused, c.field);
        EXPECT_EQ(saving->macros[3].files, "*.md");
        EXPECT_EQ(saving->macros[3].configs, "Text");
    }
}

// Not offered (an editor of unknown version): no button, no condition shown,
// every other control where it was; the conditions are kept through OK.
TEST_F(ConditionsDialogTest, NotOfferedTheDialogIsAsItWasAndKeepsTheConditions) {
    offerConditions = false;
    for (const Face& face : kFaces) {
        FaceScope scope(face);
        SetUp();
        std::vector<std::wstring> shown;
        std::vector<int> visible;
        Run([&](ModalDriver& driver, HWND dialog) {
            shown = ModalDriver::WideListItems(dialog, IDC_MACROS);
            for (HWND child = ::GetWindow(dialog, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
                if (::IsWindowVisible(child)) visible.push_back(::GetDlgCtrlID(child));
            }
            driver.Click(dialog, IDOK);
        });
        EXPECT_EQ(shown, (std::vector<std::wstring>{L"trim.jsee", L"date.jsee", L"tabs.jsee", L"trim.jsee"}));
        EXPECT_EQ(std::count(visible.begin(), visible.end(), IDC_WHERE), 0);
        EXPECT_EQ(std::count(visible.begin(), visible.end(), IDC_RECENT_RUNS), 0);
        for (int id : {IDC_EVENT, IDC_MACROS, IDC_ADD, IDC_DELETE, IDC_UP, IDC_DOWN, IDC_REFRESH, IDC_VERSION}) {
            EXPECT_EQ(std::count(visible.begin(), visible.end(), id), 1) << id;
        }
        EXPECT_EQ(saving->macros[0].files, "*.py;*.pyw");
        EXPECT_EQ(saving->macros[1].configs, "Markdown");
        EXPECT_EQ(saving->macros[2].configs, "Text;Python");
    }
}

// "Recent runs..." shows the rows it is given, in their order, at the list's
// tab stops; with none, a line that says so.
TEST_F(ConditionsDialogTest, RecentRunsShowsTheRowsItIsGiven) {
    const std::vector<RecentRunRow> given = {
        {L"12:00:03", L"EVENT_SAVING", L"trim.jsee", L"skipped \x2014 C:\\a.md"},
        {L"12:00:01", L"EVENT_SAVING", L"", L"ran"},
    };
    const struct Case {
        std::vector<RecentRunRow> rows;
        std::vector<std::wstring> shown[2];
    } cases[] = {
        {given, {{L"12:00:03\tEVENT_SAVING\ttrim.jsee\tskipped \x2014 C:\\a.md", L"12:00:01\tEVENT_SAVING\t\tran"},
                 {L"12:00:03\tEVENT_SAVING\ttrim.jsee\tskipped \x2014 C:\\a.md", L"12:00:01\tEVENT_SAVING\t\tran"}}},
        {{}, {{L"（まだ何も実行されていません）"}, {L"(nothing has run yet)"}}},
    };
    for (int f = 0; f < 2; ++f)
    for (const Case& c : cases) {
        FaceScope scope(kFaces[f]);
        rows = &c.rows;
        std::vector<std::wstring> shown;
        bool visible = false;
        std::wstring caption;
        Run([&](ModalDriver& driver, HWND dialog) {
            visible = Visible(dialog, IDC_RECENT_RUNS);
            driver.ClickLater(dialog, IDC_RECENT_RUNS);
            HWND view = driver.WaitForDialogOtherThan(dialog);
            caption = ModalDriver::WideText(view);
            shown = ModalDriver::WideListItems(view, IDC_RECENT_LIST);
            driver.ClickLater(view, IDCANCEL);
            driver.WaitUntilClosed(view, dialog);
            driver.Click(dialog, IDCANCEL);
        });
        EXPECT_TRUE(visible);
        EXPECT_EQ(caption, f == 0 ? L"実行履歴" : L"Recent runs");
        EXPECT_EQ(shown, c.shown[f]);
    }
    rows = nullptr;
}

// The dialog with its new buttons, "Where..." and the recent runs' view, in
// both faces: no text cut by its control, no two controls on top of each
// other, nothing past the dialog's edge. (This program has not the fonts
// the pictures are taken with, by which the old controls were measured.)
TEST_F(ConditionsDialogTest, TheNewControlsAndDialogsAreLaidOutInBothFaces) {
    const std::vector<RecentRunRow> given = {{L"12:00:01", L"EVENT_DOC_SEL_CHANGED", L"trim.jsee", L"ran"}};
    rows = &given;
    for (const Face& face : kFaces) {
        FaceScope scope(face);
        std::vector<std::string> findings;
        Run([&](ModalDriver& driver, HWND dialog) {
            // `only`: the findings that name one of these controls (the
            // pictures' program checks the rest with the fonts it maps).
            const auto check = [&](HWND window, const std::string& name, std::vector<std::string> only = {}) {
                std::vector<std::string> found;
                testing_support::CheckLayout(window, found);
                for (const std::string& f : found) {
                    bool named = only.empty();
                    for (const std::string& control : only) named = named || f.find(control) != std::string::npos;
                    if (named) findings.push_back(name + ": " + f);
                }
            };
            check(dialog, "configuration", {"IDC_WHERE", "IDC_RECENT_RUNS"});
            driver.ClickLater(dialog, IDC_WHERE);
            HWND where = driver.WaitForDialogOtherThan(dialog);
            check(where, "where");
            driver.ClickLater(where, IDCANCEL);
            driver.WaitUntilClosed(where, dialog);
            driver.ClickLater(dialog, IDC_RECENT_RUNS);
            HWND view = driver.WaitForDialogOtherThan(dialog);
            check(view, "recent runs");
            driver.ClickLater(view, IDCANCEL);
            driver.WaitUntilClosed(view, dialog);
            driver.Click(dialog, IDCANCEL);
        });
        EXPECT_EQ(findings, std::vector<std::string>{});
    }
    rows = nullptr;
}

}  // namespace
