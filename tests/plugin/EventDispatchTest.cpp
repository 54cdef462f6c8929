#include "EventDispatch.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "DispatchFixture.h"
#include "EditorInterface.h"
#include "MacroLookup.h"
#ifndef _WIN32
#include "RegistryStandin.h"
#endif

using testing_support::DispatchTest;
using testing_support::SentMessage;
using testing_support::TempDir;
using testing_support::TestHive;
using Sent = std::vector<SentMessage>;

namespace {

// Number 0 marks a macro that is not in My Macros, so gone.jsee is passed over without a message
// or a log line. The parameter 77 must show up nowhere.
TEST_F(DispatchTest, OverviewExampleRunsThreeAndFiveAndLogsBoth) {
    Bind(EVENT_FILE_OPENED, true, {{"C:\\Macros\\three.jsee", 3}, {"C:\\Macros\\gone.jsee", 0},
                                   {"C:\\Macros\\five.jsee", 5}});
    settings.LoggingExec = true;
    Fire(EVENT_FILE_OPENED, 77);
    EXPECT_EQ((Sent{Run(3), Run(5)}), recorder.sent);
    // Run() builds its expectation with MacroCommand, so an error there would cancel out in the
    // comparison above. These literals pin the mapping itself: number 3 gives 0x2402 and number 5
    // gives 0x2404.
    EXPECT_EQ(0x2402u, recorder.sent.at(0).wParam);
    EXPECT_EQ(0x2404u, recorder.sent.at(1).wParam);
    EXPECT_EQ(
        "EVENT_FILE_OPENED: 3: C:\\Macros\\three.jsee\r\n"
        "EVENT_FILE_OPENED: 5: C:\\Macros\\five.jsee\r\n",
        Log());
}

TEST_F(DispatchTest, LogLineIsWrittenAfterTheEditorHandledTheMacro) {
    Bind(EVENT_CLOSE, true, {{"a", 1}, {"b", 2}});
    settings.LoggingExec = true;
    std::vector<std::string> logSeenAtSend;
    // Reads the log while the send is still in progress. The first send must see no text and the
    // second just the first macro's line, which proves that a line is written after its own send
    // and before the next.
    recorder.onSend = [&](const SentMessage&) { logSeenAtSend.push_back(Log()); };
    Fire(EVENT_CLOSE);
    ASSERT_EQ(2u, logSeenAtSend.size());
    EXPECT_EQ("", logSeenAtSend[0]);
    EXPECT_EQ("EVENT_CLOSE: 1: a\r\n", logSeenAtSend[1]);
}

TEST_F(DispatchTest, EmptyPathLogsEmptyText) {
    Bind(EVENT_CLOSE, true, {{"", 2}});
    settings.LoggingExec = true;
    Fire(EVENT_CLOSE);
    EXPECT_EQ((Sent{Run(2)}), recorder.sent);
    EXPECT_EQ("EVENT_CLOSE: 2: \r\n", Log());
}

// No macros are bound, so the only messages are the parameters handed back. EVENT_MODIFIED ignores
// its own parameter: 5 gives 0 because nothing is saved yet, and 9 gives the saved 0x1234. With
// both bits in one call the saving comes first, so 42 is handed back at once. Disabling the
// plug-in changes none of this.
TEST_F(DispatchTest, CreateParameterIsSavedAndHandedBackOnModified) {
    const struct {
        const char* name;
        bool disabled;
    } modes[] = {{"enabled", false}, {"disabled", true}};
    for (const auto& mode : modes) {
        SCOPED_TRACE(mode.name);
        state = DispatchState();
        recorder.sent.clear();
        settings.Disable = mode.disabled;
        Fire(EVENT_MODIFIED, 5);                  // before any EVENT_CREATE
        Fire(EVENT_CREATE, 0x1234);
        Fire(EVENT_MODIFIED, 9);
        Fire(EVENT_CREATE | EVENT_MODIFIED, 42);  // its own parameter
        EXPECT_EQ((Sent{CreateParam(0), CreateParam(0x1234), CreateParam(42)}), recorder.sent);
        EXPECT_EQ(42, state.savedCreateParam);
    }
}

TEST_F(DispatchTest, DisabledRunsRefreshesAndLogsNothing) {
    TestHive::SetMyMacros({"C:\\m\\a.jsee"});
    Bind(EVENT_SET_FOCUS, true, {{"C:\\m\\a.jsee", 7}});
    Bind(EVENT_CREATE, true, {{"C:\\m\\a.jsee", 1}});
    settings.LoggingExec = true;
    settings.Disable = true;
    Fire(EVENT_SET_FOCUS);
    Fire(EVENT_CREATE, 3);
    EXPECT_TRUE(recorder.sent.empty());
    // The path is first in My Macros, so a refresh would have turned 7 into 1.
    EXPECT_EQ(7, Association(EVENT_SET_FOCUS).macros[0].number) << "no refresh";
    EXPECT_EQ(3, state.savedCreateParam);
    EXPECT_FALSE(TempDir::Exists(logFile));
}

TEST_F(DispatchTest, FirstMatchInSettingsOrderDecidesAlone) {
    Bind(EVENT_FILE_OPENED, true, {{"opened", 2}});
    Bind(EVENT_CREATE, true, {{"created", 1}});
    const struct {
        const char* name;
        UINT events;
        bool createEnabled;
        Sent expected;
    } cases[] = {
        {"create and opened: create comes first", EVENT_CREATE | EVENT_FILE_OPENED, true, {}},
        {"first match disabled: nothing at all", EVENT_CREATE | EVENT_FILE_OPENED, false, {}},
        {"opened alone", EVENT_FILE_OPENED, false, {}},
        {"no event bit", 0, true, {}},
        {"unknown bits only", 0x1 | 0x10000, true, {}},
    };
    // Paired with cases by index. The second is empty although EVENT_FILE_OPENED has a macro to
    // run: a disabled EVENT_CREATE still counts as the first match, and the search does not go on
    // to a later association.
    const Sent expected[] = {{Run(1)}, {}, {Run(2)}, {}, {}};
    for (std::size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
        SCOPED_TRACE(cases[i].name);
        recorder.sent.clear();
        Association(EVENT_CREATE).enabled = cases[i].createEnabled;
        Fire(cases[i].events);
        EXPECT_EQ(expected[i], recorder.sent);
    }
}

// The log file is created by the first line written, so a list with nothing to run must not leave
// even an empty file.
TEST_F(DispatchTest, EmptyOrUnrunnableListRunsNothing) {
    Bind(EVENT_CLOSE, true, {});
    Bind(EVENT_CREATE, true, {{"a", 0}, {"b", 0}});
    // Below 1 is no macro number: base + number would be another command of the editor.
    Bind(EVENT_FILE_OPENED, true, {{"c", -1}, {"d", INT32_MIN}});
    settings.LoggingExec = true;
    Fire(EVENT_CLOSE);
    Fire(EVENT_CREATE);
    Fire(EVENT_FILE_OPENED);
    EXPECT_TRUE(recorder.sent.empty());
    EXPECT_FALSE(TempDir::Exists(logFile));
}

// The refresh looks each path up in My Macros and stores its position, counted from 1, or 0 when
// it is missing or empty. It covers other events' lists too: b.jsee under EVENT_CLOSE goes from 9
// to 2 although only EVENT_SET_FOCUS fired.
TEST_F(DispatchTest, FocusRefreshRenewsEnabledAssociationsBeforeTheSearch) {
    TestHive::SetMyMacros({"C:\\m\\a.jsee", "C:\\m\\b.jsee", "C:\\m\\c.jsee"});
    Bind(EVENT_SET_FOCUS, true, {{"C:\\m\\c.jsee", 1}, {"C:\\m\\removed.jsee", 2}});
    Bind(EVENT_CLOSE, true, {{"C:\\m\\b.jsee", 9}, {"", 4}});
    Bind(EVENT_CREATE, false, {{"C:\\m\\a.jsee", 5}});  // disabled: keeps its number
    Fire(EVENT_SET_FOCUS);
    EXPECT_EQ((Sent{Run(3)}), recorder.sent) << "runs with the fresh number, skips the removed";
    EXPECT_EQ(3, Association(EVENT_SET_FOCUS).macros[0].number);
    EXPECT_EQ(0, Association(EVENT_SET_FOCUS).macros[1].number);
    EXPECT_EQ(2, Association(EVENT_CLOSE).macros[0].number);
    EXPECT_EQ(0, Association(EVENT_CLOSE).macros[1].number);
    EXPECT_EQ(5, Association(EVENT_CREATE).macros[0].number);

    // A stale number runs as stored until the next refresh.
    TestHive::SetMyMacros({"C:\\m\\c.jsee", "C:\\m\\removed.jsee", "C:\\m\\b.jsee"});
    recorder.sent.clear();
    Fire(EVENT_CLOSE);
    EXPECT_EQ((Sent{Run(2)}), recorder.sent);
    recorder.sent.clear();
    // The refresh now finds c.jsee at 1, removed.jsee at 2 and b.jsee at 3. EVENT_CLOSE's list is
    // renumbered but doesn't run, because one call runs one list.
    Fire(EVENT_SET_FOCUS | EVENT_CLOSE);
    EXPECT_EQ((Sent{Run(1), Run(2)}), recorder.sent) << "EVENT_SET_FOCUS's list is first";
    EXPECT_EQ(3, Association(EVENT_CLOSE).macros[0].number);
}

TEST_F(DispatchTest, MacroThatReloadsTheSettingsLeavesTheWalkSound) {
    // The editor may call back into the plug-in while it runs a macro; here
    // the callback replaces every list, freeing the old storage, as an OK in
    // the configuration dialog or a reload does. Paths are long enough to
    // live on the heap, so a stale reference is caught by AddressSanitizer.
    const std::string dir = "C:\\Users\\someone\\Documents\\Macros\\";
    Bind(EVENT_CLOSE, true, {{dir + "a.jsee", 1}, {dir + "b.jsee", 2}, {dir + "c.jsee", 3},
                             {dir + "d.jsee", 4}});
    settings.LoggingExec = true;
    int nested = 0;
    recorder.onSend = [&](const SentMessage& m) {
        if (m.wParam != MacroCommand(2) || nested++) return;
        PluginSettings replacement;
        replacement.LoggingExec = true;
        for (EventAssociation& a : replacement.associations) {
            if (a.event->flag == EVENT_CLOSE) {
                a.enabled = true;
                a.macros = {{dir + "x.jsee", 8}, {dir + "y.jsee", 9}, {dir + "z.jsee", 7}};
            }
        }
        settings.associations = std::move(replacement.associations);
        Fire(EVENT_CREATE);  // and a nested dispatch of its own
    };
    Fire(EVENT_CLOSE);
    // 1 and 2 from the old list; the walk goes on at position 3 of the new one.
    EXPECT_EQ((Sent{Run(1), Run(2), Run(7)}), recorder.sent);
    EXPECT_EQ("EVENT_CLOSE: 1: " + dir + "a.jsee\r\n" +
              "EVENT_CLOSE: 2: " + dir + "b.jsee\r\n" +
              "EVENT_CLOSE: 7: " + dir + "z.jsee\r\n",
              Log());
}

TEST_F(DispatchTest, LogNamesTheMacroThatRanWhateverTheRunDidToTheLists) {
    // EVENT_FILE_OPENED runs a (1) then c (3); the first run changes the
    // lists from inside the send. The line after it names a, with the number
    // memory holds only while position 1 still holds a.
    const std::string dir = "C:\\Users\\someone\\Documents\\Macros\\";
    const std::string a = dir + "a.jsee", b = dir + "b.jsee", c = dir + "c.jsee",
                      d = dir + "d.jsee";
    const auto replaceWith = [&](std::vector<MacroRef> macros) {
        PluginSettings replacement;
        replacement.LoggingExec = true;
        // The index is the event's place in the default associations; a change to their order must
        // be followed here.
        replacement.associations[11].enabled = true;  // EVENT_FILE_OPENED
        replacement.associations[11].macros = std::move(macros);
        settings.associations = std::move(replacement.associations);
    };
    // The logged number can differ from the one sent. When a is reloaded as number 6 at its old
    // place, the message was Run(1) but the line says 6. When another path or nothing stands
    // there, the line keeps 1, the number that was sent. In the case where a moves down, the walk
    // meets it again at position 2 and runs it twice.
    const struct {
        const char* name;
        std::function<void()> duringFirstRun;
        Sent expectedSent;
        std::string expectedLog;
    } cases[] = {
        {"nothing changes", [] {}, {Run(1), Run(3)},
         "EVENT_FILE_OPENED: 1: " + a + "\r\nEVENT_FILE_OPENED: 3: " + c + "\r\n"},
        {"dialog OK puts b where a was", [&] { replaceWith({{b, 2}, {d, 4}}); }, {Run(1), Run(4)},
         "EVENT_FILE_OPENED: 1: " + a + "\r\nEVENT_FILE_OPENED: 4: " + d + "\r\n"},
        {"reload keeps a at its place, renumbered", [&] { replaceWith({{a, 6}, {c, 3}}); },
         {Run(1), Run(3)},
         "EVENT_FILE_OPENED: 6: " + a + "\r\nEVENT_FILE_OPENED: 3: " + c + "\r\n"},
        {"a moves down: b at its place", [&] { replaceWith({{b, 2}, {a, 1}}); }, {Run(1), Run(1)},
         "EVENT_FILE_OPENED: 1: " + a + "\r\nEVENT_FILE_OPENED: 1: " + a + "\r\n"},
        {"list emptied", [&] { replaceWith({}); }, {Run(1)}, "EVENT_FILE_OPENED: 1: " + a + "\r\n"},
        {"every association gone", [&] { settings.associations.clear(); }, {Run(1)},
         "EVENT_FILE_OPENED: 1: " + a + "\r\n"},
        {"nested focus refresh renumbers a",
         [&] {
             TestHive::SetMyMacros({b, c, d, a});
             Association(EVENT_SET_FOCUS).enabled = true;
             // EVENT_SET_FOCUS has no macros here, so the nested call sends nothing and just
             // renumbers: a becomes 4 and c becomes 2 in the list that is being walked.
             Fire(EVENT_SET_FOCUS);
         },
         {Run(1), Run(2)},
         "EVENT_FILE_OPENED: 4: " + a + "\r\nEVENT_FILE_OPENED: 2: " + c + "\r\n"},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // Each case starts from fresh settings, My Macros and log, since the case before changed
        // them from inside its run and log lines are appended.
        settings = PluginSettings();
        settings.LoggingExec = true;
        Bind(EVENT_FILE_OPENED, true, {{a, 1}, {c, 3}});
        TestHive::SetMyMacros({a, b, c, d});
        std::remove(logFile.c_str());
        recorder.sent.clear();
        int runs = 0;
        recorder.onSend = [&](const SentMessage&) {
            // Acts on the first send alone; later sends must find the lists as that change left
            // them.
            if (runs++ == 0) testCase.duringFirstRun();
        };
        Fire(EVENT_FILE_OPENED);
        EXPECT_EQ(testCase.expectedSent, recorder.sent);
        EXPECT_EQ(testCase.expectedLog, Log());
    }
}

// Numbers 1 to 1024 run, and both ends are tested from each side. The second macro, number 7, is
// there to show that a skipped number doesn't end the walk: with 1025 the messages are just
// Run(7), with 1024 they are Run(1024) and Run(7).
TEST_F(DispatchTest, NumbersBeyondTheMacroCommandsAreSkippedAndTheWalkGoesOn) {
    const struct {
        std::int32_t number;
        bool runs;
    } cases[] = {{INT32_MIN, false}, {-1, false}, {0, false},       {1, true},
                 {2, true},          {1023, true}, {1024, true},     {1025, false},
                 {1026, false},      {0x10000, false}, {INT32_MAX, false}};
    settings.LoggingExec = true;
    for (const auto& testCase : cases) {
        SCOPED_TRACE("number " + std::to_string(testCase.number));
        recorder.sent.clear();
        std::remove(logFile.c_str());
        Bind(EVENT_CLOSE, true, {{"C:\\m\\x.jsee", testCase.number}, {"C:\\m\\next.jsee", 7}});
        Fire(EVENT_CLOSE);
        Sent expected;
        std::string log;
        if (testCase.runs) {
            expected.push_back(Run(static_cast<WPARAM>(testCase.number)));
            log = "EVENT_CLOSE: " + std::to_string(testCase.number) + ": C:\\m\\x.jsee\r\n";
        }
        expected.push_back(Run(7));
        log += "EVENT_CLOSE: 7: C:\\m\\next.jsee\r\n";
        EXPECT_EQ(expected, recorder.sent);
        EXPECT_EQ(log, Log());
    }
}

TEST_F(DispatchTest, FocusRefreshBeyondTheMacroCommandsIsSkipped) {
    // A My Macros list longer than the editor's commands: the refresh finds
    // the path at 1025, which no command runs.
    std::vector<std::string> myMacros;
    for (int i = 1; i <= 1026; ++i) myMacros.push_back("C:\\m\\" + std::to_string(i) + ".jsee");
    TestHive::SetMyMacros(myMacros);
    // Index i in myMacros is position i + 1. The four entries are renumbered to 1025, 1024, 1026
    // and 1, so the second and fourth run. The numbers bound here are all wrong on purpose, so a
    // run without the refresh would send something else.
    Bind(EVENT_SET_FOCUS, true,
         {{myMacros[1024], 3}, {myMacros[1023], 0}, {myMacros[1025], 1}, {myMacros[0], 0}});
    Fire(EVENT_SET_FOCUS);
    EXPECT_EQ((Sent{Run(1024), Run(1)}), recorder.sent);
    EXPECT_EQ(1025, Association(EVENT_SET_FOCUS).macros[0].number) << "memory keeps what it found";
}

TEST_F(DispatchTest, ReloadWhileTheCreateParameterIsHandedBackIsSound) {
    // A reload while EVENT_MODIFIED's 0x802 is handled, before the search.
    const std::string path = "C:\\Users\\someone\\Documents\\Macros\\long.jsee";
    Bind(EVENT_MODIFIED, true, {{path, 1}});
    recorder.onSend = [&](const SentMessage& m) {
        // Replaces the settings during the parameter message and not again when the macro itself
        // is sent. The search comes later, so it must find the new list and run number 6, not 1.
        if (m.message != kMsgUpdateToolbar) return;
        PluginSettings replacement;
        replacement.associations[5].enabled = true;  // EVENT_MODIFIED
        replacement.associations[5].macros = {{path, 6}};
        settings.associations = std::move(replacement.associations);
    };
    Fire(EVENT_MODIFIED);
    EXPECT_EQ((Sent{CreateParam(0), Run(6)}), recorder.sent);
}

TEST_F(DispatchTest, MacroThatEmptiesTheListEndsTheWalk) {
    Bind(EVENT_CLOSE, true, {{"a", 1}, {"b", 2}, {"c", 3}});
    settings.LoggingExec = true;
    // The vector is emptied while the walk stands at its first entry. The walk must compare its
    // position with the current size after each send, and the log line must not read the entry
    // that is gone.
    recorder.onSend = [&](const SentMessage&) { Association(EVENT_CLOSE).macros = {}; };
    Fire(EVENT_CLOSE);
    EXPECT_EQ((Sent{Run(1)}), recorder.sent);
    EXPECT_EQ("EVENT_CLOSE: 1: a\r\n", Log()) << "the line of the macro that ran";
}

#ifndef _WIN32
TEST_F(DispatchTest, FocusRefreshReadsMyMacrosOnce) {
    std::vector<std::string> myMacros;
    for (int i = 0; i < 50; ++i) myMacros.push_back("C:\\m\\" + std::to_string(i) + ".jsee");
    TestHive::SetMyMacros(myMacros);
    // Returns the registry calls of one refresh with the given number of macros bound. They are
    // bound to EVENT_KILL_FOCUS while EVENT_SET_FOCUS fires, so they are resolved but not run. The
    // count is reset after the binding so that it covers the dispatch alone.
    const auto refreshCost = [&](int bound) {
        std::vector<MacroRef> macros;
        // Walks the list from its end and starts over after 50, so 100 macros name each path
        // twice. The first is myMacros[49], which is why its number must become 50.
        for (int i = 0; i < bound; ++i) macros.push_back({myMacros[49 - i % 50], 0});
        Bind(EVENT_KILL_FOCUS, true, macros);
        standin::ResetRegistryCallCount();
        Fire(EVENT_SET_FOCUS);
        return standin::RegistryCallCount();
    };
    const std::size_t one = refreshCost(1);
    EXPECT_EQ(one, refreshCost(100)) << "the cost does not grow with the bound macros";
    // Leaves room for two calls for each of the 50 entries and 8 more, 108 in all.
    EXPECT_LE(one, myMacros.size() * 2 + 8);
    EXPECT_EQ(50, Association(EVENT_KILL_FOCUS).macros[0].number);
    // An empty path can't be in My Macros, so with no other macro bound the refresh has no reason
    // to open the list.
    Bind(EVENT_KILL_FOCUS, true, {{"", 3}});
    standin::ResetRegistryCallCount();
    Fire(EVENT_SET_FOCUS);
    EXPECT_EQ(0u, standin::RegistryCallCount()) << "nothing to resolve, nothing read";
}
#endif

}  // namespace
