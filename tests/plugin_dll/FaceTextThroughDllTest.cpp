// The plug-in's own boxes and dialogs through the real DLL, read back wide:
// the same texts whatever the ANSI code page of the editor's process. The
// program runs these cases under code page 932 and again under 1252
// (tests/plugin_dll/CMakeLists.txt).
#include <windows.h>

#include <gtest/gtest.h>

#include "ModalDriver.h"
#include "PluginDllFixture.h"
#include "resource.h"

namespace plugin_dll_tests {
namespace {

using testing_support::ModalDriver;

class FaceTextsThroughDll : public PluginDllTest {};

TEST_F(FaceTextsThroughDll, UninstallQuestionReadsWide) {
    Load();
    std::wstring caption, question;
    LRESULT result = -1;
    const testing_support::ModalRun run = testing_support::RunModal(
        [&] {
            result = Host().Request(0x907, 0, 0);
            return INT_PTR{0};
        },
        [&](ModalDriver& driver) {
            HWND box = driver.WaitForDialog();
            caption = ModalDriver::WideText(box);
            question = ModalDriver::WideMessageBoxText(box);
            driver.Click(box, IDNO);
            driver.WaitUntilClosed(box, nullptr);
        });
    ASSERT_EQ(run.failure, "");
    EXPECT_EQ(result, 0);
    EXPECT_EQ(caption, L"EmEditor");
    EXPECT_EQ(question, L"アンインストールしてもよろしいですか？");
}

TEST_F(FaceTextsThroughDll, ConfigurationDialogReadsWide) {
    BindInRegistry("EVENT_FILE_OPENED", true, {"C:\\m\\a.jsee"}, {1});
    Load();
    std::wstring caption, cancel, description, logging;
    const testing_support::ModalRun run = testing_support::RunModal(
        [&] {
            OpenConfiguration(true);
            return INT_PTR{0};
        },
        [&](ModalDriver& driver) {
            HWND dialog = driver.WaitForDialog();
            caption = ModalDriver::WideText(dialog);
            cancel = ModalDriver::WideItemText(dialog, IDCANCEL);
            description = ModalDriver::WideItemText(dialog, IDC_DESCRIPTION);
            logging = ModalDriver::WideItemText(dialog, IDC_LOGGING);
            driver.ClickLater(dialog, IDCANCEL);
            driver.WaitUntilClosed(dialog, nullptr);
        });
    ASSERT_EQ(run.failure, "");
    EXPECT_EQ(caption, L"Bramblehook");
    EXPECT_EQ(cancel, L"キャンセル");
    EXPECT_EQ(description, L"ファイルを開いた直後");
    EXPECT_EQ(logging, L"マクロの実行状況をログに残す(&L)");
}

}  // namespace
}  // namespace plugin_dll_tests
