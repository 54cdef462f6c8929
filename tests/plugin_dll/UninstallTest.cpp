// The uninstall request: the confirmation box, and what Yes removes.
#include <windows.h>

#include <fstream>
#include <string>
#include <vector>

#include "Cp932.h"
#include "ModalDriver.h"
#include "PluginDllFixture.h"

namespace plugin_dll_tests {
namespace {

using testing_support::TempDir;
using testing_support::TestHive;

// The stream is a temporary, so the file is flushed and closed before the function returns. Binary
// mode keeps each "\r\n" as written.
void WriteFile(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

class UninstallTest : public PluginDllTest {
protected:
    // The registry is filled before Load(), so the settings are in place when the plug-in starts.
    void Prepare(bool withSettings, bool withFiles) {
        // Made in every case, so the maker key exists even when the plug-in has no settings of its
        // own, and the tests can see that a neighbour survives.
        TestHive::CreateKey(std::string(kMakerKey) + "\\OtherPlugin");
        if (withSettings) {
            BindInRegistry("EVENT_FILE_OPENED", true, {"C:\\m\\a.jsee"}, {1});
            BindInRegistry("EVENT_CLOSE", false, {});
            BindInRegistry("EVENT_SAVING", true, {"C:\\m\\trim.jsee"}, {2});
            TestHive::SetDword(Key(""), "LoggingExec", 1);
        }
        Load();
        // Deleted whatever withFiles says, so a case without files starts with neither, even when
        // an earlier case left them here.
        DeleteFileA(Beside("Bramblehook.log").c_str());
        DeleteFileA(Beside("Bramblehook.txt").c_str());
        if (withFiles) {
            WriteFile(Beside("Bramblehook.log"), "EVENT_CLOSE: 1: x\r\n");
            WriteFile(Beside("Bramblehook.txt"), "read me\r\n");
        }
        WriteFile(Beside("Other.txt"), "not ours\r\n");
    }
};

TEST_F(UninstallTest, AsksTheUserInABoxOwnedByTheEditorWindow) {
    Prepare(true, true);
    // Starts at -1, which is neither answer's result, so a request that never ran can't pass for a
    // No.
    LRESULT result = -1;
    const auto answered = Answering({IDNO}, [&] { result = Host().Request(0x907, 0, 0); });
    EXPECT_EQ(result, 0);
    // An ASSERT, because answered[0] below would read past the end of an empty vector.
    ASSERT_EQ(answered.size(), 1u);
    EXPECT_EQ(answered[0].caption, "EmEditor");
    EXPECT_EQ(answered[0].text, testing_support::Cp932("アンインストールしてもよろしいですか？"));
    EXPECT_EQ(answered[0].owner, Editor());
}

// Stops the enumeration at the first icon static by returning FALSE and passes its icon out
// through the address in found. The window class is not compared: push buttons have 0 or 1 in
// these low style bits and so don't match SS_ICON, which is 3.
BOOL CALLBACK FindIcon(HWND child, LPARAM found) {
    if ((GetWindowLongA(child, GWL_STYLE) & SS_TYPEMASK) != SS_ICON) return TRUE;
    *reinterpret_cast<HICON*>(found) = reinterpret_cast<HICON>(SendMessageA(child, STM_GETICON, 0, 0));
    return FALSE;
}

// The picture of a message box: the icon of its icon static.
HICON IconOf(HWND box) {
    HICON icon = nullptr;
    EnumChildWindows(box, FindIcon, reinterpret_cast<LPARAM>(&icon));
    return icon;
}

TEST_F(UninstallTest, TheBoxOffersYesAndNoWithTheQuestionIcon) {
    Prepare(true, true);
    std::vector<int> buttons;
    HICON icon = nullptr;
    LRESULT result = -1;
    const testing_support::ModalRun run = testing_support::RunModal(
        [&] {
            result = Host().Request(0x907, 0, 0);
            return INT_PTR{0};
        },
        [&](testing_support::ModalDriver& driver) {
            HWND box = driver.WaitForDialog("EmEditor");
            // The ids are tried in this fixed order, so the vector compared below is {IDYES, IDNO}
            // whatever the order of the buttons on screen.
            for (int id : {IDOK, IDCANCEL, IDABORT, IDRETRY, IDIGNORE, IDYES, IDNO}) {
                HWND button = GetDlgItem(box, id);
                if (button && IsWindowVisible(button)) buttons.push_back(id);
            }
            // Read while the box is open, since its child windows are gone once the click closes
            // it.
            icon = IconOf(box);
            driver.ClickLater(box, IDNO);
            driver.WaitUntilClosed(box, nullptr);
        });
    EXPECT_EQ(run.failure, "");
    EXPECT_EQ(buttons, (std::vector<int>{IDYES, IDNO}));
    ASSERT_NE(icon, nullptr);
    // With a null instance LoadIconA gives the shared system icon, so handles can be compared and
    // none has to be destroyed. The comparison with the exclamation icon shows that the handles do
    // tell pictures apart.
    EXPECT_EQ(icon, LoadIconA(nullptr, IDI_QUESTION));
    EXPECT_NE(icon, LoadIconA(nullptr, IDI_EXCLAMATION));
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(TempDir::Exists(Beside("Bramblehook.log")));
    EXPECT_TRUE(TestHive::KeyExists(Key("EVENT_FILE_OPENED")));
}

TEST_F(UninstallTest, AnswersWithAndWithoutTheFilesAndSettings) {
    struct Case {
        int answer;
        bool withSettings;
        bool withFiles;
    };
    const Case cases[] = {
        {IDNO, true, true}, {IDNO, false, false}, {IDYES, true, true},
        {IDYES, false, false}, {IDYES, true, false}, {IDYES, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.answer == IDYES ? "Yes" : "No") +
                     (c.withSettings ? ", settings" : ", no settings") +
                     (c.withFiles ? ", files" : ", no files"));
        // Settings stored for one case must not reach the next, as the cases without settings
        // expect the key to be absent. TearDown() runs here by hand, also before the first
        // Prepare(), and gtest calls it again after the body, so it has to bear repetition.
        TestHive::DeleteTree("Software\\EmSoft");
        TearDown();
        Prepare(c.withSettings, c.withFiles);

        LRESULT result = -1;
        std::vector<int> unused;
        const auto answered =
            Answering({c.answer}, [&] { result = Host().Request(0x907, 0, 0); }, &unused);
        EXPECT_EQ(answered.size(), 1u);
        EXPECT_TRUE(unused.empty());

        const bool yes = c.answer == IDYES;
        EXPECT_EQ(result, yes ? 1 : 0);
        // Settings remain only if they were there and the answer was No. With {IDYES, true, false}
        // this is true && false, so the key must be gone; with {IDNO, false, false} it is false
        // too, so a No must not create it.
        EXPECT_EQ(TestHive::KeyExists(Key("")), c.withSettings && !yes);
        EXPECT_EQ(TestHive::KeyExists(Key("EVENT_FILE_OPENED")), c.withSettings && !yes);
        EXPECT_EQ(TestHive::KeyExists(Key("EVENT_SAVING")), c.withSettings && !yes);
        EXPECT_EQ(TempDir::Exists(Beside("Bramblehook.log")), c.withFiles && !yes);
        EXPECT_EQ(TempDir::Exists(Beside("Bramblehook.txt")), c.withFiles && !yes);
        // Never touched: the DLL, other files, the maker key and its other plug-ins.
        EXPECT_TRUE(TempDir::Exists(DllPath()));
        EXPECT_TRUE(TempDir::Exists(Beside("Other.txt")));
        EXPECT_TRUE(TestHive::KeyExists(kMakerKey));
        EXPECT_TRUE(TestHive::KeyExists(std::string(kMakerKey) + "\\OtherPlugin"));
    }
}

TEST_F(UninstallTest, AfterYesThePluginKeepsWorkingOnItsMemory) {
    // Set before the load, with a.jsee first, to match the number 1 that Prepare() stores for
    // EVENT_FILE_OPENED, the event fired below as 0x8000.
    TestHive::SetMyMacros({"C:\\m\\a.jsee"});
    Prepare(true, false);
    Answering({IDYES}, [&] { EXPECT_EQ(Host().Request(0x907, 0, 0), 1); });
    // Uninstalling removes what is stored, not what the loaded plug-in holds.
    Host().FireEvent(0x8000, 0);
    EXPECT_EQ(MacroCommands(), (std::vector<WPARAM>{0x2400}));
    // Checked after the event, so running a macro must not write the removed key back either.
    EXPECT_FALSE(TestHive::KeyExists(Key("")));
}

}  // namespace
}  // namespace plugin_dll_tests
