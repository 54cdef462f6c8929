// The two ways into the configuration dialog: OnCommand reloads the settings
// first, the properties request (0x901) does not; OK adopts and saves,
// anything else changes nothing.
#include <windows.h>

#include <atomic>
#include <cstring>
#include <string>
#include <vector>

#include "ModalDriver.h"
#include "PluginDllFixture.h"
#include "resource.h"

namespace plugin_dll_tests {
namespace {

using testing_support::RawValue;
using testing_support::TempDir;
using testing_support::TestHive;

constexpr std::size_t kDialogsShown = 1;

// The order matters: macro number n is the nth entry, and its run arrives as command 0x2400 + n -
// 1. Number 3 (tidy) is thus 0x2402 and number 5 (stamp) is 0x2404.
const std::vector<std::string> kMyMacros = {
    "C:\\Macros\\one.jsee", "C:\\Macros\\two.jsee", "C:\\Macros\\tidy.jsee",
    "C:\\Macros\\four.jsee", "C:\\Macros\\stamp.jsee",
};

// Strips the terminating NULs stored with the string, and returns a marker for an absent value so
// that it cannot be mistaken for an empty one.
std::string StringValue(const std::string& key, const char* name) {
    const RawValue value = TestHive::Read(key, name);
    std::string text(value.data.begin(), value.data.end());
    while (!text.empty() && text.back() == '\0') text.pop_back();
    return value.exists ? text : "(missing)";
}

// Returns 0xFFFFFFFF for a value that is absent or not four bytes long, so an expected 0 also
// proves that the value was written.
DWORD DwordValue(const std::string& key, const char* name) {
    const RawValue value = TestHive::Read(key, name);
    DWORD number = 0xFFFFFFFF;
    if (value.exists && value.data.size() == 4) std::memcpy(&number, value.data.data(), 4);
    return number;
}

class ConfigSequenceTest : public PluginDllTest {
protected:
    // Memory: EVENT_FILE_OPENED runs macros 3 and 5. Then the registry is
    // changed behind the plug-in's back to run macro 1 only.
    void LoadThenChangeRegistry() {
        TestHive::SetMyMacros(kMyMacros);
        BindInRegistry("EVENT_FILE_OPENED", true, {kMyMacros[2], kMyMacros[4]}, {3, 5});
        // The load has to fall between the two bindings: memory takes the first, and the registry
        // is left with the second.
        Load();
        BindInRegistry("EVENT_FILE_OPENED", true, {kMyMacros[0]}, {1});
    }

public:
    void Command() { Host().RunCommand(); }

protected:
    // Shows which list the DLL holds in memory by firing EVENT_FILE_OPENED: 0x2402 and 0x2404 mean
    // the list from the load, 0x2400 the one put into the registry afterwards. Earlier messages
    // are cleared first so that they do not count.
    std::vector<WPARAM> FileOpenedRuns() {
        Host().ClearReceived();
        Host().FireEvent(0x8000, 0);
        return MacroCommands();
    }

    void ExpectRegistryRunsMacroOneOnly() {
        EXPECT_EQ(DwordValue(Key("EVENT_FILE_OPENED"), "Number"), 1u);
        EXPECT_EQ(StringValue(Key("EVENT_FILE_OPENED"), "Macro1"), kMyMacros[0]);
        // The exact count also catches a value left over or added beside the two checked above.
        EXPECT_EQ(TestHive::ValueNames(Key("EVENT_FILE_OPENED")).size(), 4u);
        // These tests never bind EVENT_CHANGE, and a save writes a key for every event, so this
        // key can only come from a save.
        EXPECT_FALSE(TestHive::KeyExists(Key("EVENT_CHANGE"))) << "something was saved";
    }
};

TEST_F(ConfigSequenceTest, PropertiesCancelledLeavesMemoryAndRegistry) {
    LoadThenChangeRegistry();
    // Starts at a value other than the expected 1, so that the answer must come from the request
    // itself.
    LRESULT result = -1;
    const auto answered = Answering({IDCANCEL}, [&] { result = Host().Request(0x901, 0, 0); });
    EXPECT_EQ(result, 1);
    EXPECT_EQ(answered.size(), kDialogsShown);
    EXPECT_EQ(FileOpenedRuns(), (std::vector<WPARAM>{0x2402, 0x2404})) << "no reload";
    ExpectRegistryRunsMacroOneOnly();
}

TEST_F(ConfigSequenceTest, CommandCancelledKeepsTheReloadAndWritesNothing) {
    LoadThenChangeRegistry();
    const auto answered = Answering({IDCANCEL}, [&] { Host().RunCommand(); });
    EXPECT_EQ(answered.size(), kDialogsShown);
    EXPECT_EQ(FileOpenedRuns(), (std::vector<WPARAM>{0x2400})) << "the reload stays";
    ExpectRegistryRunsMacroOneOnly();
}

TEST_F(ConfigSequenceTest, CommandWithoutThePluginKeyKeepsMemory) {
    TestHive::SetMyMacros(kMyMacros);
    BindInRegistry("EVENT_FILE_OPENED", true, {kMyMacros[2], kMyMacros[4]}, {3, 5});
    Load();
    // With the key gone, the command's reload finds nothing to read and must leave the loaded list
    // alone.
    TestHive::DeleteTree(Key(""));
    Answering({IDCANCEL}, [&] { Host().RunCommand(); });
    EXPECT_EQ(FileOpenedRuns(), (std::vector<WPARAM>{0x2402, 0x2404}));
    // Cancel must not bring the key back, not even an empty one.
    EXPECT_FALSE(TestHive::KeyExists(Key("")));
}


TEST_F(ConfigSequenceTest, PropertiesConfirmedSavesTheSettingsInMemory) {
    LoadThenChangeRegistry();
    LRESULT result = -1;
    const auto answered = Answering({IDOK}, [&] { result = Host().Request(0x901, 0, 0); });
    EXPECT_EQ(result, 1);
    ASSERT_EQ(answered.size(), 1u);
    // The properties request does not reload, so OK stores macros 3 and 5 from memory over the
    // registry's macro 1.
    EXPECT_EQ(FileOpenedRuns(), (std::vector<WPARAM>{0x2402, 0x2404}));
    const std::string key = Key("EVENT_FILE_OPENED");
    EXPECT_EQ(DwordValue(key, "Number"), 2u);
    EXPECT_EQ(StringValue(key, "Macro1"), kMyMacros[2]);
    EXPECT_EQ(StringValue(key, "Macro2"), kMyMacros[4]);
    EXPECT_EQ(DwordValue(key, "Related"), 1u);
    EXPECT_EQ(DwordValue(Key(""), "Disable"), 0u);
    EXPECT_EQ(DwordValue(Key(""), "LoggingExec"), 0u);
    // Events without macros are saved too, with a count of 0; a key that was not written would
    // read as 0xFFFFFFFF.
    for (const char* name : {"EVENT_CHANGE", "EVENT_CREATE", "EVENT_SET_FOCUS", "EVENT_CLOSE"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(DwordValue(Key(name), "Number"), 0u);
    }
}

TEST_F(ConfigSequenceTest, CommandConfirmedWithoutThePluginKeyCreatesIt) {
    TestHive::SetMyMacros(kMyMacros);
    BindInRegistry("EVENT_FILE_OPENED", true, {kMyMacros[2], kMyMacros[4]}, {3, 5});
    TestHive::SetDword(Key(""), "LoggingExec", 1);
    Load();
    // From here on the logging switch and the macro list exist in memory only, so whatever is
    // found in the registry after OK was saved from there.
    TestHive::DeleteTree(Key(""));
    const auto answered = Answering({IDOK}, [&] { Host().RunCommand(); });
    ASSERT_EQ(answered.size(), 1u);
    ASSERT_TRUE(TestHive::KeyExists(Key("")));
    EXPECT_EQ(DwordValue(Key(""), "LoggingExec"), 1u);
    EXPECT_EQ(DwordValue(Key("EVENT_FILE_OPENED"), "Number"), 2u);
    EXPECT_EQ(StringValue(Key("EVENT_FILE_OPENED"), "Macro2"), kMyMacros[4]);
}

// A switch ticked in the dialog reaches memory and the registry with OK
// only, whichever way the dialog was opened.
TEST_F(ConfigSequenceTest, TheSwitchesTickedInTheDialogAreAdoptedOnOkOnly) {
    enum Entry { kCommand, kProperties };
    struct Case {
        Entry entry;
        int tick;
        int close;
    };
    const Case cases[] = {
        {kProperties, IDC_LOGGING, IDOK}, {kProperties, IDC_DISABLE, IDOK},
        {kProperties, IDC_LOGGING, IDCANCEL}, {kProperties, IDC_DISABLE, IDCANCEL},
        {kCommand, IDC_LOGGING, IDOK}, {kCommand, IDC_DISABLE, IDOK},
        {kCommand, IDC_LOGGING, IDCANCEL}, {kCommand, IDC_DISABLE, IDCANCEL},
    };
    int round = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.entry == kCommand ? "command" : "properties") +
                     (c.tick == IDC_LOGGING ? ", logging" : ", disable") +
                     (c.close == IDOK ? ", OK" : ", Cancel"));
        // Each round starts over within one test, so the previous round's DLL is unloaded first.
        // In the first round nothing has been loaded yet, and the tear-down must cope with that.
        TearDown();
        // Clears what an OK round saved, which would otherwise be loaded by the next round.
        TestHive::DeleteTree("Software\\EmSoft");
        TestHive::SetMyMacros(kMyMacros);
        // Both switches are stored as 0 so that a Cancel round finds a real 0 and not the marker
        // for a missing value.
        TestHive::SetDword(Key(""), "LoggingExec", 0);
        TestHive::SetDword(Key(""), "Disable", 0);
        BindInRegistry("EVENT_FILE_OPENED", true, {kMyMacros[2], kMyMacros[4]}, {3, 5});
        // Each round has a DLL and a log of its own: under Wine a DLL that has
        // shown its dialog stays loaded after FreeLibrary, so its file cannot
        // be replaced.
        const std::string own = folder.File("round" + std::to_string(round++));
        ASSERT_TRUE(CreateDirectoryA(own.c_str(), nullptr));
        Load(CopyDllInto(own));

        bool ticked = false;
        const testing_support::ModalRun run = testing_support::RunModal(
            [&] {
                OpenConfiguration(c.entry == kCommand);
                return INT_PTR{0};
            },
            [&](testing_support::ModalDriver& driver) {
                HWND dialog = driver.WaitForDialog("Bramblehook");
                driver.Click(dialog, c.tick);
                // Read between the tick and the closing click, while the dialog still exists.
                ticked = testing_support::ModalDriver::Checked(dialog, c.tick);
                driver.ClickLater(dialog, c.close);
                driver.WaitUntilClosed(dialog, nullptr);
            });
        ASSERT_EQ(run.failure, "");
        // Without this check a click that missed the box would let the Cancel rounds pass for the
        // wrong reason.
        ASSERT_TRUE(ticked);

        const bool confirmed = c.close == IDOK;
        const bool logging = confirmed && c.tick == IDC_LOGGING;
        const bool disabled = confirmed && c.tick == IDC_DISABLE;
        EXPECT_EQ(DwordValue(Key(""), "LoggingExec"), logging ? 1u : 0u);
        EXPECT_EQ(DwordValue(Key(""), "Disable"), disabled ? 1u : 0u);
        // Firing the event has to come before the look at the log, because it is the macro run
        // that creates the file. Logging with OK gives two runs and a log, Disable with OK gives
        // neither, and Cancel gives two runs without a log.
        EXPECT_EQ(FileOpenedRuns(), disabled ? std::vector<WPARAM>{} : (std::vector<WPARAM>{0x2402, 0x2404}));
        EXPECT_EQ(TempDir::Exists(Beside("Bramblehook.log")), logging);
    }
}

// The dialog that OnCommand opens shows what the registry holds, and OK
// stores that back.
TEST_F(ConfigSequenceTest, CommandConfirmedSavesTheReloadedSettings) {
    LoadThenChangeRegistry();
    const auto answered = Answering({IDOK}, [&] { Host().RunCommand(); });
    ASSERT_EQ(answered.size(), 1u);
    EXPECT_EQ(FileOpenedRuns(), (std::vector<WPARAM>{0x2400}));
    EXPECT_EQ(DwordValue(Key("EVENT_FILE_OPENED"), "Number"), 1u);
    EXPECT_EQ(StringValue(Key("EVENT_FILE_OPENED"), "Macro1"), kMyMacros[0]);
    // The first binding's second macro must not come back: memory held it until the reload
    // replaced the list.
    EXPECT_EQ(StringValue(Key("EVENT_FILE_OPENED"), "Macro2"), "(missing)");
    EXPECT_TRUE(TestHive::KeyExists(Key("EVENT_CHANGE"))) << "the save writes every event";
}

TEST_F(ConfigSequenceTest, TheDialogIsModalInsideTheCall) {
    Load();
    const auto answered = Answering({IDCANCEL}, [&] { Host().Request(0x901, 0, 0); });
    ASSERT_EQ(answered.size(), 1u);
    EXPECT_EQ(answered[0].button, IDCANCEL);
    EXPECT_TRUE(answered[0].queued);
}

TEST_F(ConfigSequenceTest, TheDllUnloadsAfterItsDialogWasShown) {
    // The editor frees the plug-in while its own thread goes on; nothing that
    // the dialog leaves behind may keep the module in memory.
    Load();
    const auto answered = Answering({IDCANCEL}, [&] { Host().Request(0x901, 0, 0); });
    ASSERT_EQ(answered.size(), 1u);
    // The path is taken while the DLL is loaded, because it is needed again after the tear-down.
    const std::string path = DllPath();
    // Proves that the module can be found under this path; otherwise the null after the tear-down
    // would say nothing.
    ASSERT_NE(GetModuleHandleA(path.c_str()), nullptr);
    TearDown();
    EXPECT_EQ(GetModuleHandleA(path.c_str()), nullptr);
}

// The test whose UI thread a timer calls back into, for the request made
// while the dialog is open.
PluginDllTest* g_requesting = nullptr;
std::atomic<int> g_secondRequests{0};

// A second command while the dialog is open, as a macro run by an event the
// dialog causes would make it, from the dialog's own message loop.
void CALLBACK SecondCommand(HWND, UINT, UINT_PTR timer, DWORD) {
    KillTimer(nullptr, timer);
    static_cast<ConfigSequenceTest*>(g_requesting)->Command();
    ++g_secondRequests;
}

// The sequence does not open inside itself: a command or properties request
// made while its dialog is up returns at once, leaving the open dialog the
// only one; its OK is the only one, and what it saves stays.
TEST_F(ConfigSequenceTest, ASecondRequestWhileTheDialogIsOpenOpensNoOther) {
    TestHive::SetMyMacros(kMyMacros);
    BindInRegistry("EVENT_FILE_OPENED", true, {kMyMacros[2], kMyMacros[4]}, {3, 5});
    Load();
    g_requesting = this;
    g_secondRequests = 0;
    int dialogs = 0;
    int toldAlreadyOpen = 0;
    onReport = [&](const std::string& line) {
        if (line == "the plug-in's command came back at once: its dialog was already open") ++toldAlreadyOpen;
    };
    const testing_support::ModalRun run = testing_support::RunModal(
        [&] {
            SetTimer(nullptr, 0, 50, &SecondCommand);
            Host().RunCommand();
            return INT_PTR{0};
        },
        [&](testing_support::ModalDriver& driver) {
            HWND dialog = driver.WaitForDialog("Bramblehook");
            driver.WaitUntil([] { return g_secondRequests > 0; }, "the second command did not return");
            // Still the one dialog, the innermost modal window.
            dialogs = driver.WaitForDialog("Bramblehook") == dialog ? 1 : 2;
            driver.Click(dialog, IDC_DISABLE);
            driver.ClickLater(dialog, IDOK);
            driver.WaitUntilClosed(dialog, nullptr);
        });
    g_requesting = nullptr;
    onReport = nullptr;
    ASSERT_EQ(run.failure, "");
    EXPECT_EQ(dialogs, 1);
    std::string told;
    for (const std::string& line : reports) told += line + "\n";
    EXPECT_EQ(toldAlreadyOpen, 1) << "the stand-in tells the second request, and only that one:\n" << told;
    EXPECT_EQ(DwordValue(Key(""), "Disable"), 1u);
    EXPECT_TRUE(FileOpenedRuns().empty()) << "the one OK was adopted";
}

// A macro that opens the configuration, where the user ticks Disable and
// confirms: the rest of its list does not run.
TEST_F(ConfigSequenceTest, AMacroThatDisablesThePluginEndsItsList) {
    TestHive::SetMyMacros(kMyMacros);
    BindInRegistry("EVENT_FILE_OPENED", true, {kMyMacros[2], kMyMacros[4]}, {3, 5});
    Load();
    std::vector<WPARAM> runs;
    const testing_support::ModalRun run = testing_support::RunModal(
        [&] {
            bool opened = false;
            onReport = [&](const std::string& line) {
                if (opened || line.compare(0, 13, "run My Macro ") != 0) return;
                opened = true;
                Host().RunCommand();
            };
            runs = FileOpenedRuns();
            onReport = nullptr;
            return INT_PTR{0};
        },
        [&](testing_support::ModalDriver& driver) {
            HWND dialog = driver.WaitForDialog("Bramblehook");
            driver.Click(dialog, IDC_DISABLE);
            driver.ClickLater(dialog, IDOK);
            driver.WaitUntilClosed(dialog, nullptr);
        });
    ASSERT_EQ(run.failure, "");
    EXPECT_EQ(runs, (std::vector<WPARAM>{0x2402}));
    EXPECT_EQ(DwordValue(Key(""), "Disable"), 1u);
}

}  // namespace
}  // namespace plugin_dll_tests
