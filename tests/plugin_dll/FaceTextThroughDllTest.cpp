// The plug-in's own boxes and dialogs through the real DLL, read back wide:
// the same texts whatever the ANSI code page of the editor's process, in the
// face the editor's language asks for. The program runs these cases under
// code page 932 and again under 1252 (tests/plugin_dll/CMakeLists.txt).
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>

#include "Cp932.h"
#include "ModalDriver.h"
#include "PluginDllFixture.h"
#include "resource.h"

namespace plugin_dll_tests {
namespace {

using testing_support::ModalDriver;

class FaceTextsThroughDll : public PluginDllTest {
protected:
    // The caption, Cancel, the description of EVENT_FILE_OPENED (chosen by
    // its name) and the logging box of the configuration dialog opened
    // through the plug-in's command.
    std::vector<std::wstring> ConfigurationTexts() {
        std::vector<std::wstring> texts;
        const testing_support::ModalRun run = WithConfiguration([&](ModalDriver& driver, HWND dialog) {
            driver.SelectComboText(dialog, IDC_EVENT, "EVENT_FILE_OPENED");
            texts = {ModalDriver::WideText(dialog), ModalDriver::WideItemText(dialog, IDCANCEL),
                     ModalDriver::WideItemText(dialog, IDC_DESCRIPTION),
                     ModalDriver::WideItemText(dialog, IDC_LOGGING)};
            driver.ClickLater(dialog, IDCANCEL);
            driver.WaitUntilClosed(dialog, nullptr);
        });
        EXPECT_EQ(run.failure, "");
        return texts;
    }

    // The uninstall question's caption and text, answered No.
    std::vector<std::wstring> UninstallQuestion() {
        std::vector<std::wstring> question;
        const testing_support::ModalRun run = testing_support::RunModal(
            [&] {
                Host().Request(0x907, 0, 0);
                return INT_PTR{0};
            },
            [&](ModalDriver& driver) {
                HWND box = driver.WaitForDialog();
                question = {ModalDriver::WideText(box), ModalDriver::WideMessageBoxText(box)};
                driver.Click(box, IDNO);
                driver.WaitUntilClosed(box, nullptr);
            });
        EXPECT_EQ(run.failure, "");
        return question;
    }
};

std::vector<std::wstring> DialogTexts(bool english) {
    if (english) {
        return {L"Bramblehook", L"Cancel", L"Right after a file has been opened", L"Keep a &log of macro runs"};
    }
    return {L"Bramblehook", L"キャンセル", L"ファイルを開いた直後", L"マクロの実行状況をログに残す(&L)"};
}
const std::vector<std::wstring> kJapaneseQuestion = {L"EmEditor", L"アンインストールしてもよろしいですか？"};
const std::vector<std::wstring> kEnglishQuestion = {L"EmEditor", L"Are you sure that you want to uninstall?"};

TEST_F(FaceTextsThroughDll, DialogAndQuestionReadWide) {
    BindInRegistry("EVENT_FILE_OPENED", true, {"C:\\m\\a.jsee"}, {1});
    Load();
    EXPECT_EQ(ConfigurationTexts(), DialogTexts(false));
    EXPECT_EQ(UninstallQuestion(), kJapaneseQuestion);
}

// The editor loads the menu and status texts itself, in its own language:
// the resources carry both (Japanese 1041, English 1033).
TEST_F(FaceTextsThroughDll, TheEditorLoadsMenuAndStatusTextsInItsLanguage) {
    Load();
    const editor::PluginInfo& info = Host().Info();
    const bool japanese = PRIMARYLANGID(GetUserDefaultUILanguage()) == LANG_JAPANESE;
    const std::string sentence = japanese ? testing_support::Cp932("プラグインイベントをマクロと関連付けます。")
                                          : "Associates plug-in events with macros.";
    EXPECT_EQ(info.menuText, sentence);
    EXPECT_EQ(info.statusText, (sentence + "\n" + sentence).substr(0, 79));
}

// Each case its own DLL: under Wine a DLL that has shown a dialog stays
// loaded, with what it learnt of the editor.
struct FaceCase {
    const char* name;
    UINT version;     // 0: the editor does not answer
    LANGID language;  // 0: the editor does not answer
    bool english;
};

void PrintTo(const FaceCase& c, std::ostream* out) { *out << c.name; }

class FaceByEditor : public FaceTextsThroughDll, public ::testing::WithParamInterface<FaceCase> {};

TEST_P(FaceByEditor, DialogAndQuestionShowTheFaceTheEditorAsksFor) {
    const FaceCase& c = GetParam();
    Load();
    PlayEditorOf(c.version);
    Host().SetLanguage(c.language);
    EXPECT_EQ(ConfigurationTexts(), DialogTexts(c.english));
    EXPECT_EQ(UninstallQuestion(), c.english ? kEnglishQuestion : kJapaneseQuestion);
}

INSTANTIATE_TEST_SUITE_P(
    Editors, FaceByEditor,
    ::testing::Values(FaceCase{"todays_english", 261000, 0x0409, true},
                      FaceCase{"todays_german", 261000, 0x0407, true},
                      FaceCase{"todays_japanese", 261000, 0x0411, false},
                      FaceCase{"todays_silent", 261000, 0, false},
                      FaceCase{"v8_english", 8000, 0x0409, true},
                      FaceCase{"v7_english", 7990, 0x0409, false},
                      FaceCase{"unknown_version_english", 0, 0x0409, false}),
    [](const ::testing::TestParamInfo<FaceCase>& info) { return std::string(info.param.name); });

TEST_F(FaceTextsThroughDll, NextDialogFollowsTheEditorsNewLanguage) {
    Load();
    Host().PlayTodaysEditor();
    Host().SetLanguage(0x0409);
    EXPECT_EQ(ConfigurationTexts(), DialogTexts(true));
    // The user switches the editor to Japanese; the editor tells of it.
    Host().SetLanguage(0x0411);
    Host().FireEvent(0x10000000 /* EVENT_UI_CHANGED */, 1 /* UI_CHANGED_LANGUAGE */);
    EXPECT_EQ(ConfigurationTexts(), DialogTexts(false));
    EXPECT_EQ(UninstallQuestion(), kJapaneseQuestion);
    Host().SetLanguage(0x0409);
    Host().FireEvent(0x10000000, 1);
    EXPECT_EQ(UninstallQuestion(), kEnglishQuestion);
}

// An answer of LANG_USER_DEFAULT or LANG_SYSTEM_DEFAULT names no language:
// it is the user's or the system's user-interface language, as Windows
// resolves it, not a language that is not Japanese. (This program runs again
// under another locale, so both faces are met.)
TEST_F(FaceTextsThroughDll, ANeutralLanguageIsTheOneWindowsResolvesItTo) {
    const struct {
        const char* name;
        LANGID answer;
        LANGID resolved;
    } cases[] = {{"LANG_USER_DEFAULT", 0x0400, GetUserDefaultUILanguage()},
                 {"LANG_SYSTEM_DEFAULT", 0x0800, GetSystemDefaultUILanguage()}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        LoadInFolderOfItsOwn();
        Host().PlayTodaysEditor();
        Host().SetLanguage(c.answer);
        Host().FireEvent(0x400 /* EVENT_CREATE */, 0);
        const bool english = PRIMARYLANGID(c.resolved) != LANG_JAPANESE;
        EXPECT_EQ(UninstallQuestion(), english ? kEnglishQuestion : kJapaneseQuestion);
    }
}

}  // namespace
}  // namespace plugin_dll_tests
