// The DLL skips events that can act on nothing before doing any work; every
// way the settings change must renew what it skips, or macros bound to a
// newly enabled event are dropped without a word.
#include <windows.h>

#include <string>
#include <vector>

#include "ModalDriver.h"
#include "PluginDllFixture.h"
#include "resource.h"

namespace plugin_dll_tests {
namespace {

using testing_support::TestHive;

constexpr UINT kChar = 0x4000;
constexpr UINT kSetFocus = 0x2000;

const std::vector<std::string> kMyMacros = {"C:\\m\\one.jsee", "C:\\m\\two.jsee", "C:\\m\\three.jsee"};

class EventMaskThroughDllTest : public PluginDllTest {
protected:
    std::vector<WPARAM> CharRuns() {
        Host().ClearReceived();
        Host().FireEvent(kChar, 0);
        return MacroCommands();
    }

    // Clicks `tick` (if any) in the configuration dialog that `open` shows, then `close`.
    void WorkDialog(bool command, int tick, int close) {
        const testing_support::ModalRun run = testing_support::RunModal(
            [&] {
                OpenConfiguration(command);
                return INT_PTR{0};
            },
            [&](testing_support::ModalDriver& driver) {
                HWND dialog = driver.WaitForDialog("Bramblehook");
                if (tick) driver.Click(dialog, tick);
                driver.ClickLater(dialog, close);
                driver.WaitUntilClosed(dialog, nullptr);
            });
        EXPECT_EQ(run.failure, "");
    }
};

TEST_F(EventMaskThroughDllTest, EveryChangeOfTheSettingsRenewsTheSkippedEvents) {
    enum Change { kNone, kCommandCancelled, kCommandUntickDisableOk, kPropertiesUntickDisableOk, kUninstallYes };
    const struct Case {
        const char* what;
        bool disabledAtLoad;
        bool boundAtLoad;  // EVENT_CHAR bound and enabled in the registry at load
        bool rebind;       // bound and Disable cleared in the registry after the load
        Change change;
        bool runsBefore;
    } cases[] = {
        {"start-up load", false, true, false, kNone, true},
        {"OnCommand reload binds the event, cancelled", false, false, true, kCommandCancelled, false},
        {"OnCommand reload clears Disable, cancelled", true, true, true, kCommandCancelled, false},
        {"OK in the dialog clears Disable (command)", true, true, false, kCommandUntickDisableOk, false},
        {"OK in the dialog clears Disable (properties)", true, true, false, kPropertiesUntickDisableOk, false},
        {"uninstall keeps the loaded settings in force", false, true, false, kUninstallYes, true},
    };
    int round = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        TestHive::DeleteTree("Software\\EmSoft");
        TestHive::SetMyMacros(kMyMacros);
        TestHive::SetDword(Key(""), "Disable", c.disabledAtLoad ? 1 : 0);
        if (c.boundAtLoad) BindInRegistry("EVENT_CHAR", true, {kMyMacros[2]}, {3});
        // A DLL that has shown its dialog stays loaded under Wine: a copy per round.
        const std::string own = folder.File("round" + std::to_string(round++));
        ASSERT_TRUE(CreateDirectoryA(own.c_str(), nullptr));
        Load(CopyDllInto(own));
        EXPECT_EQ(CharRuns(), c.runsBefore ? std::vector<WPARAM>{0x2402} : std::vector<WPARAM>{});

        if (c.rebind) {
            BindInRegistry("EVENT_CHAR", true, {kMyMacros[2]}, {3});
            TestHive::SetDword(Key(""), "Disable", 0);
        }
        switch (c.change) {
        case kNone:
            break;
        case kCommandCancelled:
            WorkDialog(true, 0, IDCANCEL);
            break;
        case kCommandUntickDisableOk:
            WorkDialog(true, IDC_DISABLE, IDOK);
            break;
        case kPropertiesUntickDisableOk:
            WorkDialog(false, IDC_DISABLE, IDOK);
            break;
        case kUninstallYes:
            Answering({IDYES}, [&] { EXPECT_EQ(Host().Request(0x907, 0, 0), 1); });
            break;
        }
        EXPECT_EQ(CharRuns(), (std::vector<WPARAM>{0x2402}));

        // The focus refresh is let through as well: it renews the number.
        TestHive::SetMyMacros({kMyMacros[2], kMyMacros[0]});
        Host().FireEvent(kSetFocus, 0);
        EXPECT_EQ(CharRuns(), (std::vector<WPARAM>{0x2400}));
    }
}

}  // namespace
}  // namespace plugin_dll_tests
