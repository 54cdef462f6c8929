// Every text the dialogs show in each face, read back wide: the same as the
// resource's own texts of that face whatever the program's ANSI code page,
// with no '?' and no mojibake. The program runs these cases under code page
// 932 and again under 1252 (tests/ui/CMakeLists.txt).
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "AboutDialog.h"
#include "AfxString.h"
#include "AnsiText.h"
#include "ClassesRoot.h"
#include "ConfigDialog.h"
#include "EventCatalogue.h"
#include "FaceScope.h"
#include "MacroPickerDialog.h"
#include "ModalDriver.h"
#include "MyMacrosSource.h"
#include "PluginSettings.h"
#include "RecentRunsDialog.h"
#include "WhereDialog.h"
#include "TestHive.h"
#include "resource.h"

using testing_support::ClassesRoot;
using testing_support::ModalDriver;
using testing_support::RunModal;
using testing_support::TestHive;
using testing_support::Wide;

namespace {

struct Shown {
    int id;
    std::wstring text;
};

std::ostream& operator<<(std::ostream& out, const Shown& shown) {
    return out << shown.id << " \"" << testing_support::Ansi(shown.text) << "\"";
}

// The caption (id 0) and then every control's text, in the template's order.
std::vector<Shown> TextsOf(HWND dialog) {
    std::vector<Shown> texts = {{0, ModalDriver::WideText(dialog)}};
    for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        texts.push_back({GetDlgCtrlID(child), ModalDriver::WideText(child)});
    }
    return texts;
}

INT_PTR CALLBACK Inert(HWND, UINT message, WPARAM, LPARAM) { return message == WM_INITDIALOG; }

// The texts of a dialog that the system makes from template `id` of
// `language` through the wide calls alone, with no code of ours: the
// resource's own texts.
std::vector<Shown> TemplateTexts(UINT id, LANGID language) {
    HMODULE module = GetModuleHandleW(nullptr);
    HRSRC info = FindResourceExW(module, MAKEINTRESOURCEW(5) /* RT_DIALOG */, MAKEINTRESOURCEW(id), language);
    if (!info) return {};
    const auto* dialogTemplate = static_cast<LPCDLGTEMPLATEW>(LockResource(LoadResource(module, info)));
    HWND window = CreateDialogIndirectParamW(module, dialogTemplate, nullptr, Inert, 0);
    if (!window) return {};
    std::vector<Shown> texts = TextsOf(window);
    DestroyWindow(window);
    return texts;
}

using ui_tests::FaceScope;
using ui_tests::kEnglish;
using ui_tests::kFaces;
using ui_tests::kJapanese;

bool Readable(const std::wstring& text) {
    return text.find(L'?') == std::wstring::npos && text.find(L'\xFFFD') == std::wstring::npos;
}

// Runs `open` modally and hands its dialog to `script`, then cancels it.
void WithDialog(const std::function<INT_PTR()>& open, const std::function<void(ModalDriver&, HWND)>& script) {
    auto run = RunModal(open, [&](ModalDriver& driver) {
        HWND dialog = driver.WaitForDialog();
        script(driver, dialog);
        // Escape, as the About dialog has no Cancel button.
        PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
        driver.WaitUntilClosed(dialog, nullptr);
    });
    EXPECT_EQ(run.failure, "");
}

TEST(FaceTexts, EveryDialogShowsItsTemplatesTextsWide) {
    TestHive hive;
    TestHive::SetMyMacros({"C:\\M\\a.jsee"});
    ClassesRoot classes;
    PluginSettings settings;
    CConfigDialog config(&settings, L"");
    CMacroPickerDialog picker;
    CAboutDialog about;
    CWhereDialog where(L"", "", "", {});
    CRecentRunsDialog recentRuns({});
    struct Case {
        const char* name;
        UINT templateId;
        std::function<INT_PTR()> open;
        const wchar_t* known[2];  // one text the template has, as it reads, in each face
    } cases[] = {
        {"configuration", IDD_CONFIG, [&] { return config.DoModal(); }, {L"キャンセル", L"Cancel"}},
        {"picker", IDD_MACRO_PICKER, [&] { return picker.DoModal(); }, {L"マイマクロの選択", L"Choose from My Macros"}},
        {"about", IDD_ABOUT, [&] { return about.DoModal(); }, {L"説明書", L"Read-me"}},
        {"where", IDD_WHERE, [&] { return where.DoModal(); }, {L"マクロの適用先", L"Where the macro runs"}},
        {"recent runs", IDD_RECENT_RUNS, [&] { return recentRuns.DoModal(); }, {L"閉じる", L"Close"}},
    };
    for (int f = 0; f < 2; ++f)
    for (const Case& c : cases) {
        FaceScope face(kFaces[f]);
        SCOPED_TRACE(c.name);
        std::vector<Shown> shown;
        WithDialog(c.open, [&](ModalDriver&, HWND dialog) { shown = TextsOf(dialog); });
        const std::vector<Shown> expected = TemplateTexts(c.templateId, kFaces[f].language);
        ASSERT_EQ(shown.size(), expected.size());
        bool knownSeen = false;
        for (std::size_t i = 0; i < expected.size(); ++i) {
            SCOPED_TRACE(expected[i]);
            EXPECT_EQ(shown[i].id, expected[i].id);
            // The description and the event list show the selected event, set at the start.
            if (shown[i].id != IDC_DESCRIPTION && shown[i].id != IDC_EVENT) {
                EXPECT_EQ(shown[i].text, expected[i].text);
            }
            EXPECT_TRUE(Readable(shown[i].text));
            knownSeen = knownSeen || shown[i].text == c.known[f];
        }
        EXPECT_TRUE(knownSeen) << "the template reads as written";
    }
}

TEST(FaceTexts, DescriptionsQuestionAndMarksReadBackWide) {
    TestHive hive;
    TestHive::SetMyMacros({"C:\\M\\a.jsee"});
    char windows[MAX_PATH];
    GetWindowsDirectoryA(windows, MAX_PATH);
    struct Expected {
        const wchar_t* firstDescription;  // of EVENT_CARET_MOVED
        const wchar_t* question;
        const wchar_t* directoryMark;
    } expected[] = {
        {L"カーソル位置が移動した時", L"このイベントは頻繁に発生します。本当にマクロと関連付けてもいいですか？", L"異常"},
        {L"When the cursor position has moved",
         L"This event occurs frequently. Do you really want to associate macros with it?", L"Abnormal"},
    };
    for (int f = 0; f < 2; ++f) {
        FaceScope face(kFaces[f]);
        PluginSettings settings;
        for (EventAssociation& a : settings.associations) a.enabled = false;
        // The dialog lists the events every editor sends, in the settings order.
        std::vector<EventAssociation*> listed;
        for (EventAssociation& a : settings.associations) {
            if (a.event->flag & EventsSentBy(0)) listed.push_back(&a);
        }
        ASSERT_FALSE(listed.empty());
        // The dialog opens on the last association it lists.
        listed.back()->enabled = true;
        listed.back()->macros = {{windows, 1}, {"C:\\M\\gone.jsee", 0}};
        CConfigDialog dialog(&settings, L"");
        std::vector<std::wstring> descriptions, marks;
        std::wstring question, caption;
        WithDialog([&] { return dialog.DoModal(); },
                   [&](ModalDriver& driver, HWND window) {
                       marks = ModalDriver::WideListItems(window, IDC_MACROS);
                       // The list shows the settings order reversed.
                       for (int i = static_cast<int>(listed.size()) - 1; i >= 0; --i) {
                           driver.SelectComboItem(window, IDC_EVENT, i);
                           descriptions.push_back(ModalDriver::WideItemText(window, IDC_DESCRIPTION));
                       }
                       // The first association, EVENT_CARET_MOVED, is a frequent one.
                       driver.SelectComboItem(window, IDC_EVENT, static_cast<int>(listed.size()) - 1);
                       driver.ClickLater(window, IDC_ENABLED);
                       HWND box = driver.WaitForDialogOtherThan(window);
                       caption = ModalDriver::WideText(box);
                       question = ModalDriver::WideMessageBoxText(box);
                       driver.Click(box, IDNO);
                       driver.WaitUntilClosed(box, window);
                   });
        ASSERT_EQ(descriptions.size(), listed.size());
        for (std::size_t i = 0; i < descriptions.size(); ++i) {
            const EventInfo* row = listed[i]->event;
            SCOPED_TRACE(row->name);
            EXPECT_EQ(descriptions[i], f == 0 ? Wide(row->description, 932) : Wide(row->englishDescription, 1252));
            EXPECT_TRUE(Readable(descriptions[i]));
        }
        EXPECT_EQ(descriptions.front(), expected[f].firstDescription);
        EXPECT_EQ(caption, AfxGetAppName());
        EXPECT_EQ(question, expected[f].question);
        EXPECT_EQ(marks, (std::vector<std::wstring>{expected[f].directoryMark, L"* gone.jsee"}));
    }
}

// Every string of the table is there in both faces.
TEST(FaceTexts, EveryStringHasBothFaces) {
    int strings = 0;
    for (UINT id = 0; id <= IDS_OUTCOME + IDS_OUTCOME_LAST + 16; ++id) {
        SCOPED_TRACE(id);
        AfxWString texts[2];
        for (int f = 0; f < 2; ++f) {
            FaceScope face(kFaces[f]);
            texts[f] = AfxLoadString(id);
        }
        EXPECT_EQ(texts[0].empty(), texts[1].empty()) << "a string of one face only";
        strings += texts[0].empty() ? 0 : 1;
    }
    EXPECT_GE(strings, static_cast<int>(IDS_CHECK_CONFIG_UNCHECKED) + 13 + IDS_OUTCOME_LAST + 1)
        << "the table's strings were found";
}

// Today's editor's list as the plug-in reads it: one entry whose path the
// ANSI code page cannot hold.
class ListWithUnusable final : public MyMacrosSource {
public:
    std::vector<MyMacro> List() const override { return {kListed[0], kListed[1]}; }

private:
    const MyMacro kListed[2] = {{"C:\\M\\a.jsee", true}, {"C:\\M\\caf?.jsee", false}};
};

TEST(FaceTexts, UnusableEntriesOfThePickerAreMarkedInTheFace) {
    ListWithUnusable list;
    UseMyMacrosSource(&list);
    const wchar_t* marked[] = {L"caf?.jsee  （使えません）", L"caf?.jsee  (cannot be used)"};
    for (int f = 0; f < 2; ++f) {
        FaceScope face(kFaces[f]);
        CMacroPickerDialog picker;
        std::vector<std::wstring> entries;
        WithDialog([&] { return picker.DoModal(); },
                   [&](ModalDriver&, HWND window) { entries = ModalDriver::WideListItems(window, IDC_PICKER_MACROS); });
        EXPECT_EQ(entries, (std::vector<std::wstring>{L"a.jsee", marked[f]}));
    }
    UseMyMacrosSource(nullptr);
}

}  // namespace
