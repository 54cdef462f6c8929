// The About dialog of the real DLL: its links name the read-me beside the
// DLL and the folder that holds them, wherever the DLL was put.
#include <windows.h>

#include <gtest/gtest.h>

#include "ModalDriver.h"
#include "PluginDllFixture.h"
#include "resource.h"

namespace plugin_dll_tests {
namespace {

using testing_support::ModalDriver;

class AboutThroughDll : public PluginDllTest {};

TEST_F(AboutThroughDll, TheLinksNameTheReadMeBesideTheDllAndItsFolder) {
    LoadInFolderOfItsOwn();
    const std::string dll = DllPath();
    const std::string folderPath = dll.substr(0, dll.find_last_of('\\'));
    const std::string folderName = folderPath.substr(folderPath.find_last_of('\\') + 1);
    std::string readMe, place, version;
    const testing_support::ModalRun run = WithConfiguration([&](ModalDriver& driver, HWND dialog) {
        driver.ClickLater(dialog, IDC_VERSION);
        HWND about = driver.WaitForDialogOtherThan(dialog, "Bramblehook");
        readMe = ModalDriver::ItemText(about, IDC_README_LINK);
        place = ModalDriver::ItemText(about, IDC_FOLDER_LINK);
        driver.Click(about, IDOK);
        driver.WaitUntilClosed(about, dialog);
        driver.ClickLater(dialog, IDCANCEL);
        driver.WaitUntilClosed(dialog, nullptr);
    });
    EXPECT_EQ(run.failure, "");
    EXPECT_EQ(readMe, "Bramblehook.txt");
    EXPECT_EQ(place, folderName) << folderPath;
}

}  // namespace
}  // namespace plugin_dll_tests
