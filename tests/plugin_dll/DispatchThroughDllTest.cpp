// Event dispatch end to end: settings read from the registry by the DLL at
// load, messages sent by the DLL to the editor window, the log written by
// the DLL beside itself.
#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "EditorMessages.h"
#include "PluginDllFixture.h"

namespace plugin_dll_tests {
namespace {

using testing_support::TempDir;
using testing_support::TestHive;

// The position in this list gives the macro number, counted from 1, and number n is sent as
// command 0x2400 + n - 1.
const std::vector<std::string> kMyMacros = {
    "C:\\Macros\\one.jsee", "C:\\Macros\\two.jsee", "C:\\Macros\\tidy.jsee",
    "C:\\Macros\\four.jsee", "C:\\Macros\\stamp.jsee",
};

class DispatchThroughDllTest : public PluginDllTest {};

TEST_F(DispatchThroughDllTest, FileOpenedRunsMacrosThreeAndFiveAndLogsTwoLines) {
    TestHive::SetMyMacros(kMyMacros);
    TestHive::SetDword(Key(""), "LoggingExec", 1);
    // No numbers are given here, so the load has to find them by path: tidy stands at 3 and stamp
    // at 5.
    BindInRegistry("EVENT_FILE_OPENED", true, {kMyMacros[2], kMyMacros[4]});
    Load();
    // Loading with logging on does not create the file; the first macro run does.
    ASSERT_FALSE(TempDir::Exists(Beside("Bramblehook.log")));

    Host().FireEvent(0x8000, 0);

    ASSERT_EQ(Host().Received().size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE("message " + std::to_string(i));
        EXPECT_EQ(Host().Received()[i].message, 0x816u);
        EXPECT_EQ(Host().Received()[i].lParam, 0);
    }
    EXPECT_EQ(MacroCommands(), (std::vector<WPARAM>{0x2402, 0x2404}));
    EXPECT_EQ(TempDir::ReadAll(Beside("Bramblehook.log")),
              "EVENT_FILE_OPENED: 3: C:\\Macros\\tidy.jsee\r\n"
              "EVENT_FILE_OPENED: 5: C:\\Macros\\stamp.jsee\r\n");
    // The stand-in editor names what it ran from its own My Macros.
    EXPECT_NE(std::find(reports.begin(), reports.end(), "run My Macro 3: C:\\Macros\\tidy.jsee"),
              reports.end());
}

// The settings, with an association for each event, exist before the DLL's
// start-up loads into them: built after it, they would drop what it loaded.
// The old editor sends the twelve events of every editor.
TEST_F(DispatchThroughDllTest, EveryOneOfTheTwelveEventsLoadedAtStartUpRunsItsMacro) {
    // Each event gets a macro of its own, so an association that was lost or mixed up with another
    // shows as a missing or wrong command.
    const struct {
        const char* name;
        UINT flag;
    } events[] = {
        {"EVENT_CARET_MOVED", 0x20},  {"EVENT_CHAR", 0x4000},      {"EVENT_CHANGE", 0x200},
        {"EVENT_SCROLL", 0x80},       {"EVENT_SEL_CHANGED", 0x10}, {"EVENT_MODIFIED", 0x40},
        {"EVENT_KILL_FOCUS", 0x1000}, {"EVENT_SET_FOCUS", 0x2000}, {"EVENT_CONFIG_CHANGED", 0x100},
        {"EVENT_CLOSE", 0x800},       {"EVENT_CREATE", 0x400},     {"EVENT_FILE_OPENED", 0x8000},
    };
    std::vector<std::string> myMacros;
    for (const auto& e : events) myMacros.push_back(std::string("C:\\Macros\\") + e.name + ".jsee");
    TestHive::SetMyMacros(myMacros);
    for (std::size_t i = 0; i < myMacros.size(); ++i) BindInRegistry(events[i].name, true, {myMacros[i]});
    Load();
    for (std::size_t i = 0; i < myMacros.size(); ++i) {
        SCOPED_TRACE(events[i].name);
        Host().ClearReceived();
        // EVENT_MODIFIED also sends the toolbar message 0x802, so the check compares the macro
        // commands and not everything received.
        Host().FireEvent(events[i].flag, 0);
        // The macro at index i has number i + 1: EVENT_CLOSE at index 9 has number 10 and sends
        // 0x2409.
        EXPECT_EQ(MacroCommands(), (std::vector<WPARAM>{0x23FF + i + 1}));
    }
}

TEST_F(DispatchThroughDllTest, StoredNumbersAreUsedAndMissingOnesResolvedAtLoad) {
    TestHive::SetMyMacros(kMyMacros);
    // Stored number 4 for a path that My Macros holds at 2: taken as stored.
    BindInRegistry("EVENT_CLOSE", true, {kMyMacros[1], kMyMacros[0], "C:\\gone.jsee"}, {4, 0, 0});
    Load();
    Host().FireEvent(0x800, 0);
    // The stored 4 gives 0x2403 although the path stands at 2. The first 0 is resolved to number
    // 1, hence 0x2400, and the path that My Macros lacks is skipped.
    EXPECT_EQ(MacroCommands(), (std::vector<WPARAM>{0x2403, 0x2400}));
    EXPECT_FALSE(TempDir::Exists(Beside("Bramblehook.log")));
}

TEST_F(DispatchThroughDllTest, CreateParameterComesBackWithModified) {
    Load();
    // Every bit of the pointer-sized parameter, the top one included.
    const LPARAM full = static_cast<LPARAM>(sizeof(LPARAM) == 8 ? 0x1234567887654321ULL : 0x87654321ULL);
    // The 64-bit value above leaves the top bit clear, so this one tests that bit alone; a
    // parameter cut to 32 bits would come back as 0.
    const LPARAM topOnly = static_cast<LPARAM>(WPARAM{1} << (sizeof(LPARAM) * 8 - 1));
    struct Step {
        UINT events;
        LPARAM param;
        bool expectToolbar;
        WPARAM toolbarWParam;
    };
    // The steps build on each other, since the kept parameter lives on between events.
    // EVENT_MODIFIED returns the last one kept and ignores its own, so param 5 still yields
    // kPluginCommandId. When both bits arrive together, the create parameter is kept first and
    // returned in the same call.
    const Step steps[] = {
        {0x40, 99, true, 0},  // before any EVENT_CREATE
        {0x400, editor::kPluginCommandId, false, 0},
        {0x40, 5, true, editor::kPluginCommandId},
        {0x400 | 0x40, 0x1234, true, 0x1234},
        {0x8000, 0, false, 0},
        {0x400, full, false, 0},
        {0x40, 0, true, static_cast<WPARAM>(full)},
        {0x400 | 0x40, topOnly, true, static_cast<WPARAM>(topOnly)},
        {0x40, -1, true, static_cast<WPARAM>(topOnly)},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE("events " + std::to_string(s.events) + ", param " + std::to_string(s.param));
        Host().ClearReceived();
        Host().FireEvent(s.events, s.param);
        if (!s.expectToolbar) {
            EXPECT_TRUE(Host().Received().empty());
            continue;
        }
        ASSERT_EQ(Host().Received().size(), 1u);
        EXPECT_EQ(Host().Received()[0].message, 0x802u);
        EXPECT_EQ(Host().Received()[0].wParam, s.toolbarWParam);
        EXPECT_EQ(Host().Received()[0].lParam, 0);
    }
}

TEST_F(DispatchThroughDllTest, SetFocusRenewsNumbersFromTheEditorsList) {
    TestHive::SetMyMacros(kMyMacros);
    BindInRegistry("EVENT_SET_FOCUS", true, {kMyMacros[4], kMyMacros[0]}, {5, 1});
    BindInRegistry("EVENT_FILE_OPENED", true, {kMyMacros[4]}, {5});
    BindInRegistry("EVENT_CLOSE", false, {kMyMacros[4]}, {5});
    Load();
    // The user reorders My Macros in the editor: stamp moves to 1, one is removed.
    TestHive::SetMyMacros({kMyMacros[4], kMyMacros[1], kMyMacros[2]});

    Host().FireEvent(0x8000, 0);
    // Reordering the list alone changes nothing in the DLL: stamp still runs under its loaded
    // number 5.
    EXPECT_EQ(MacroCommands(), (std::vector<WPARAM>{0x2404})) << "stale until the next focus";

    Host().ClearReceived();
    Host().FireEvent(0x2000, 0);
    // The numbers are renewed before this event's own macros run, so stamp already goes out as
    // number 1 in the same call.
    EXPECT_EQ(MacroCommands(), (std::vector<WPARAM>{0x2400})) << "renewed, the removed one skipped";

    Host().ClearReceived();
    Host().FireEvent(0x8000, 0);
    // One focus event renews the other associations as well, so stamp now runs as number 1 here
    // too.
    EXPECT_EQ(MacroCommands(), (std::vector<WPARAM>{0x2400}));
}

TEST_F(DispatchThroughDllTest, DisableInTheRegistryStopsMacrosButNotTheCreateParameter) {
    TestHive::SetMyMacros(kMyMacros);
    TestHive::SetDword(Key(""), "Disable", 1);
    TestHive::SetDword(Key(""), "LoggingExec", 1);
    BindInRegistry("EVENT_FILE_OPENED", true, {kMyMacros[0]}, {1});
    Load();
    // Three events in one call: create keeps 0x77, modified hands it back, and the file-opened
    // macro is held back by Disable. That leaves exactly one message.
    Host().FireEvent(0x400 | 0x8000 | 0x40, 0x77);
    ASSERT_EQ(Host().Received().size(), 1u);
    EXPECT_EQ(Host().Received()[0].message, 0x802u);
    EXPECT_EQ(Host().Received()[0].wParam, 0x77u);
    EXPECT_FALSE(TempDir::Exists(Beside("Bramblehook.log")));
}

TEST_F(DispatchThroughDllTest, LogLinesFromEarlierLoadsStay) {
    TestHive::SetMyMacros(kMyMacros);
    TestHive::SetDword(Key(""), "LoggingExec", 1);
    BindInRegistry("EVENT_CHANGE", true, {kMyMacros[1]}, {2});
    for (int load = 0; load < 2; ++load) {
        SCOPED_TRACE("load " + std::to_string(load));
        // Unloads the DLL of the previous pass; in the first pass there is none. The registry
        // settings survive the tear-down, so the second load runs and logs the same macro.
        TearDown();
        Load();
        Host().FireEvent(0x200, 0);
    }
    EXPECT_EQ(TempDir::ReadAll(Beside("Bramblehook.log")),
              "EVENT_CHANGE: 2: C:\\Macros\\two.jsee\r\nEVENT_CHANGE: 2: C:\\Macros\\two.jsee\r\n");
}

TEST_F(DispatchThroughDllTest, LogNamesTheMacroThatRanWhenItsRunReloadsTheLists) {
    // Memory: EVENT_FILE_OPENED runs one (1) then tidy (3). The registry then
    // binds two (2) and four (4), and the run of macro 1 opens the plug-in's
    // command, which reloads the lists (and on OK assigns and saves them).
    const struct {
        const char* name;
        int button;
    } cases[] = {{"command cancelled", IDCANCEL}, {"command confirmed", IDOK}};
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        TestHive::SetMyMacros(kMyMacros);
        TestHive::SetDword(Key(""), "LoggingExec", 1);
        BindInRegistry("EVENT_FILE_OPENED", true, {kMyMacros[0], kMyMacros[2]}, {1, 3});
        Load();
        BindInRegistry("EVENT_FILE_OPENED", true, {kMyMacros[1], kMyMacros[3]}, {2, 4});
        bool reloaded = false;
        onReport = [&](const std::string& line) {
            // Acts on the first run of macro 1 only, so the command is opened once. The colon in
            // the prefix keeps numbers such as 10 from matching.
            if (reloaded || line.rfind("run My Macro 1:", 0) != 0) return;
            reloaded = true;
            Host().RunCommand();
        };
        std::vector<int> unused;
        const auto answered =
            Answering({testCase.button}, [&] { Host().FireEvent(0x8000, 0); }, &unused);
        // The callback refers to locals of this round, so it must be gone before they are.
        onReport = nullptr;
        EXPECT_EQ(answered.size(), 1u);
        EXPECT_TRUE(unused.empty());
        // The list changes in the middle of the dispatch: the first entry ran as macro 1, and the
        // loop then reads its second entry from the reloaded list, which holds four (4), not tidy
        // (3). The log must name one for the first run, not two, which has taken its place.
        EXPECT_EQ(MacroCommands(), (std::vector<WPARAM>{0x2400, 0x2403}));
        EXPECT_EQ(TempDir::ReadAll(Beside("Bramblehook.log")),
                  "EVENT_FILE_OPENED: 1: C:\\Macros\\one.jsee\r\n"
                  "EVENT_FILE_OPENED: 4: C:\\Macros\\four.jsee\r\n");
        TearDown();
        // Log lines are appended, so a file left here would spoil the next round's comparison of
        // the whole log.
        DeleteFileA(Beside("Bramblehook.log").c_str());
    }
}

TEST_F(DispatchThroughDllTest, NumbersAboveTheLastMacroCommandAreSkipped) {
    // My Macros longer than the editor's 1,024 commands.
    std::vector<std::string> myMacros;
    // Two entries more than there are commands, so that a path can be found at a position that has
    // no command.
    for (int i = 1; i <= 1026; ++i) myMacros.push_back("C:\\Macros\\" + std::to_string(i) + ".jsee");
    TestHive::SetMyMacros(myMacros);
    TestHive::SetDword(Key(""), "LoggingExec", 1);
    // Hand-edited numbers: 1025, 0xFFFFFFFF and 0x10000 are no macro's.
    BindInRegistry("EVENT_CLOSE", true, {myMacros[1], myMacros[2], myMacros[3], myMacros[4], myMacros[5]},
                   {1025, 1024, 0xFFFFFFFF, 0x10000, 2});
    // A focus refresh finds the first path at 1025.
    BindInRegistry("EVENT_SET_FOCUS", true, {myMacros[1024], myMacros[0]}, {3, 1});
    Load();

    Host().FireEvent(0x800, 0);
    // Number 1024 is the last one accepted and gives 0x2400 + 1023 = 0x27FF. Simple arithmetic on
    // the others could land near the macro range: 0xFFFFFFFF wraps round to 0x23FE, and 0x10000
    // cut to 16 bits gives 0x23FF.
    EXPECT_EQ(MacroCommands(), (std::vector<WPARAM>{0x27FF, 0x2401}));
    Host().ClearReceived();
    Host().FireEvent(0x2000, 0);
    // The first macro was stored with the usable number 3, but the refresh moves it to 1025 and so
    // it is skipped; the second keeps number 1.
    EXPECT_EQ(MacroCommands(), (std::vector<WPARAM>{0x2400}));
    for (const editor::ReceivedMessage& m : Host().Received()) EXPECT_EQ(m.message, 0x816u);
    // Skipped macros leave no line either, so the log matches the commands sent one for one.
    EXPECT_EQ(TempDir::ReadAll(Beside("Bramblehook.log")),
              "EVENT_CLOSE: 1024: C:\\Macros\\3.jsee\r\n"
              "EVENT_CLOSE: 2: C:\\Macros\\6.jsee\r\n"
              "EVENT_SET_FOCUS: 1: C:\\Macros\\1.jsee\r\n");
}

}  // namespace
}  // namespace plugin_dll_tests
