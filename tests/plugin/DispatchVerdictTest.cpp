// What dispatch returns: the association it carried out and what became of
// each macro of its walk, or why it ran none; and what it looks at again
// before each macro after the first (Disable, the association, the window).
#include "EventDispatch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cwchar>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "DispatchFixture.h"
#include "EditorInterface.h"

using testing_support::DispatchTest;
using testing_support::GoneWindow;
using testing_support::SentMessage;

namespace {

const char* NameOf(Outcome outcome) {
    switch (outcome) {
    case Outcome::ran: return "ran";
    case Outcome::disabled: return "disabled";
    case Outcome::noMatch: return "noMatch";
    case Outcome::noMacros: return "noMacros";
    case Outcome::notEnabled: return "notEnabled";
    case Outcome::noWindow: return "noWindow";
    case Outcome::alreadyRunning: return "alreadyRunning";
    case Outcome::notSentByEditor: return "notSentByEditor";
    case Outcome::notActiveDocument: return "notActiveDocument";
    case Outcome::notInMyMacros: return "notInMyMacros";
    case Outcome::noExactPath: return "noExactPath";
    case Outcome::refusedByEditor: return "refusedByEditor";
    case Outcome::conditionNotMet: return "conditionNotMet";
    case Outcome::conditionUnchecked: return "conditionUnchecked";
    }
    return "?";
}

std::vector<std::string> MacroOutcomes(const DispatchVerdict& verdict) {
    std::vector<std::string> outcomes;
    for (const MacroVerdict& macro : verdict.macros) outcomes.push_back(macro.path + " " + NameOf(macro.outcome));
    return outcomes;
}

constexpr LRESULT kEFail = static_cast<LRESULT>(static_cast<std::int32_t>(0x80004005u));
constexpr LRESULT kSEditTemp = 0x2000000A;
const LPARAM kActive = 0x5A00;

// Each reason in the order dispatch decides, with the association it names.
TEST_F(DispatchTest, TheVerdictNamesTheAssociationAndWhyNothingRan) {
    struct Case {
        const char* name;
        std::function<void()> arrange;
        UINT events;
        LPARAM param;
        std::uint32_t flag;
        Outcome outcome;
    };
    const Case cases[] = {
        {"disabled", [&] { settings.Disable = true; }, EVENT_FILE_OPENED, 0, 0, Outcome::disabled},
        {"no association has the event", [] {}, 0x10000, 0, 0, Outcome::noMatch},
        {"nothing bound", [] {}, EVENT_CHANGE, 0, EVENT_CHANGE, Outcome::noMacros},
        {"not enabled", [&] { Association(EVENT_FILE_OPENED).enabled = false; }, EVENT_FILE_OPENED, 0,
         EVENT_FILE_OPENED, Outcome::notEnabled},
        {"the first in the settings order decides", [] {}, EVENT_CHANGE | EVENT_FILE_OPENED, 0, EVENT_CHANGE,
         Outcome::noMacros},
        {"already running", [&] { state.running = EVENT_FILE_OPENED; }, EVENT_FILE_OPENED, 0, EVENT_FILE_OPENED,
         Outcome::alreadyRunning},
        {"an editor that does not send it", [&] { state.editorVersion = 7999; }, EVENT_SAVING, kActive,
         EVENT_SAVING, Outcome::notSentByEditor},
        {"another document", [&] { state.editorVersion = 261000; }, EVENT_SAVING, kActive + 1, EVENT_SAVING,
         Outcome::notActiveDocument},
        {"not in My Macros", [&] { Association(EVENT_FILE_OPENED).macros = {{"C:\\m\\x.jsee", 0}}; },
         EVENT_FILE_OPENED, 0, EVENT_FILE_OPENED, Outcome::notInMyMacros},
        {"refused", [&] {
             state.editorVersion = 9000;
             recorder.answer = [](const SentMessage& m) { return m.message == kMsgRunMacro ? kEFail : 0; };
         },
         EVENT_FILE_OPENED, 0, EVENT_FILE_OPENED, Outcome::refusedByEditor},
        {"ran", [] {}, EVENT_FILE_OPENED, 0, EVENT_FILE_OPENED, Outcome::ran},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        settings = PluginSettings();
        state = DispatchState();
        recorder.answer = [](const SentMessage& m) {
            return m.message == kMsgInfo && m.wParam == kInfoGetActiveDoc ? kActive : 0;
        };
        Bind(EVENT_FILE_OPENED, true, {{"C:\\m\\a.jsee", 1}});
        Bind(EVENT_SAVING, true, {{"C:\\m\\a.jsee", 1}});
        c.arrange();
        const DispatchVerdict verdict = Fire(c.events, c.param);
        EXPECT_STREQ(NameOf(verdict.outcome), NameOf(c.outcome));
        EXPECT_EQ(verdict.flag, c.flag);
        EXPECT_EQ(verdict.events, c.events);
        EXPECT_EQ(verdict.Ran(), c.outcome == Outcome::ran);
    }
    // No window: the same association, nothing sent.
    recorder.sent.clear();
    const DispatchVerdict none = DispatchEvents(settings, state, link, nullptr, EVENT_FILE_OPENED, 0);
    EXPECT_STREQ(NameOf(none.outcome), "noWindow");
    EXPECT_TRUE(recorder.sent.empty());
}

// Every macro of the walk with what became of it and the editor's answer;
// the list goes on past one that was refused or is not in My Macros.
TEST_F(DispatchTest, TheVerdictTellsEachMacroAndTheEditorsAnswer) {
    state.editorVersion = 9000;
    Bind(EVENT_FILE_OPENED, true, {{"a", 1}, {"gone", 0}, {"b", 2}, {"", 3}, {"c", 4}});
    settings.LoggingExec = true;
    int runs = 0;
    recorder.answer = [&](const SentMessage& m) -> LRESULT {
        if (m.message != kMsgRunMacro) return 0;
        return ++runs == 1 ? kEFail : runs == 2 ? kSEditTemp : 0;
    };
    const DispatchVerdict verdict = Fire(EVENT_FILE_OPENED);
    EXPECT_EQ(MacroOutcomes(verdict), (std::vector<std::string>{"a refusedByEditor", "gone notInMyMacros", "b ran",
                                                                " noExactPath", "c ran"}));
    ASSERT_EQ(verdict.macros.size(), 5u);
    EXPECT_EQ(verdict.macros[0].answer, kEFail);
    EXPECT_EQ(verdict.macros[2].answer, kSEditTemp);
    EXPECT_EQ(verdict.macros[2].number, 2);
    EXPECT_STREQ(NameOf(verdict.outcome), "ran");
    EXPECT_STREQ(NameOf(verdict.stoppedBy), "ran") << "the walk reached the end";
    EXPECT_EQ(Log(), "EVENT_FILE_OPENED: 2: b\r\nEVENT_FILE_OPENED: 4: c\r\n");
}

// A macro that opened the configuration and ticked Disable, unticked the
// event, or closed the view it ran in: the rest of its list does not run.
TEST_F(DispatchTest, AfterEachRunTheSwitchTheAssociationAndTheWindowAreLookedAtAgain) {
    struct Case {
        const char* name;
        std::function<void()> duringFirstRun;
        Outcome stoppedBy;
    };
    const Case cases[] = {
        {"Disable ticked", [&] { settings.Disable = true; }, Outcome::disabled},
        {"the association unticked", [&] { Association(EVENT_FILE_OPENED).enabled = false; }, Outcome::notEnabled},
        {"the settings replaced by ones without it", [&] { settings = PluginSettings(); }, Outcome::notEnabled},
        {"the view closed", [&] { GoneWindow() = editor; }, Outcome::noWindow},
    };
    for (UINT version : {0u, 9000u}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + " in " + std::to_string(version));
            settings = PluginSettings();
            state = DispatchState();
            state.editorVersion = version;
            GoneWindow() = nullptr;
            recorder.sent.clear();
            Bind(EVENT_FILE_OPENED, true, {{"a", 1}, {"b", 2}});
            // From v9.00 the run's context is written before each run: the
            // first run is the first message that runs a macro.
            const auto isRun = [](const SentMessage& m) {
                return m.message == kMsgRunMacro || m.message == kMsgExecCommand;
            };
            bool first = true;
            recorder.onSend = [&](const SentMessage& m) {
                if (!isRun(m)) return;
                if (first) c.duringFirstRun();
                first = false;
            };
            const DispatchVerdict verdict = Fire(EVENT_FILE_OPENED);
            EXPECT_EQ(std::count_if(recorder.sent.begin(), recorder.sent.end(), isRun), 1) << "the second macro was sent";
            EXPECT_STREQ(NameOf(verdict.stoppedBy), NameOf(c.stoppedBy));
            EXPECT_STREQ(NameOf(verdict.outcome), "ran");
            EXPECT_EQ(verdict.macros.size(), 1u);
        }
    }
}

// A window gone before the first send: nothing is sent, the walk stops.
TEST_F(DispatchTest, AWindowGoneBeforeTheRunSendsNothing) {
    Bind(EVENT_FILE_OPENED, true, {{"a", 1}, {"b", 2}});
    Bind(EVENT_SAVING, true, {{"a", 1}});
    state.editorVersion = 261000;
    GoneWindow() = editor;
    const DispatchVerdict modified = Fire(EVENT_MODIFIED);
    const DispatchVerdict opened = Fire(EVENT_FILE_OPENED);
    const DispatchVerdict saving = Fire(EVENT_SAVING, 0x77);
    EXPECT_TRUE(recorder.sent.empty());
    EXPECT_STREQ(NameOf(opened.outcome), "noWindow");
    EXPECT_STREQ(NameOf(saving.outcome), "noWindow") << "the active document could not be asked";
    EXPECT_STREQ(NameOf(modified.outcome), "noMacros");
}

}  // namespace

// What a condition decided: the path or configuration it was held against
// and the entry that decided ("" when none did); a condition that cannot be
// checked keeps its macro from running, and a window gone meanwhile ends the
// walk as a run would.
TEST_F(DispatchTest, AConditionsVerdictNamesWhatItWasHeldAgainstAndTheEntryThatDecided) {
    const auto answer = [](const wchar_t* path, const wchar_t* configuration) {
        return [=](const SentMessage& m) -> LRESULT {
            wchar_t* out = reinterpret_cast<wchar_t*>(m.lParam);
            if (m.message == kMsgInfo && m.wParam == kInfoGetFileNameW) std::wcscpy(out, path);
            if (m.message == kMsgGetConfigW) std::wcscpy(out, configuration);
            return 0;
        };
    };
    state.editorVersion = 8000;  // no run's context: only the conditions ask
    Bind(EVENT_FILE_OPENED, true,
         {{"a", 1, "*.py;!secret.py", ""}, {"b", 2, "", "text;Python"}, {"c", 3, "*.md", ""}, {"d", 4, "*.py", "Text"}});
    recorder.answer = answer(L"C:\\src\\secret.py", L"Python");
    const DispatchVerdict verdict = Fire(EVENT_FILE_OPENED);
    EXPECT_EQ(MacroOutcomes(verdict), (std::vector<std::string>{"a conditionNotMet", "b ran", "c conditionNotMet",
                                                                "d conditionNotMet"}));
    ASSERT_EQ(verdict.macros.size(), 4u);
    using State = ConditionCheck::State;
    const struct {
        const ConditionCheck& check;
        State state;
        const char* heldAgainst;
        const char* decidedBy;
    } checks[] = {
        {verdict.macros[0].files, State::notMet, "C:\\src\\secret.py", "!secret.py"},
        {verdict.macros[0].configs, State::none, "", ""},
        {verdict.macros[1].files, State::none, "", ""},
        {verdict.macros[1].configs, State::met, "Python", "Python"},
        {verdict.macros[2].files, State::notMet, "C:\\src\\secret.py", ""},
        {verdict.macros[3].files, State::met, "C:\\src\\secret.py", "*.py"},
        {verdict.macros[3].configs, State::notMet, "Python", ""},
    };
    for (std::size_t i = 0; i < std::size(checks); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(checks[i].check.state, checks[i].state);
        EXPECT_EQ(checks[i].check.heldAgainst, checks[i].heldAgainst);
        EXPECT_EQ(checks[i].check.decidedBy, checks[i].decidedBy);
    }
    EXPECT_STREQ(NameOf(verdict.outcome), "ran");
    std::size_t asked = 0;
    for (const SentMessage& m : recorder.sent) asked += m.message == kMsgInfo || m.message == kMsgGetConfigW;
    EXPECT_EQ(asked, 2u) << "the path and the configuration once each";

    // An editor of unknown version: the macros with a condition do not run, the others as ever.
    recorder.sent.clear();
    state.editorVersion = 0;
    Bind(EVENT_FILE_OPENED, true, {{"a", 1, "*.py", ""}, {"b", 2}, {"c", 3, "", "Text"}});
    const DispatchVerdict unknown = Fire(EVENT_FILE_OPENED);
    EXPECT_EQ(MacroOutcomes(unknown), (std::vector<std::string>{"a conditionUnchecked", "b ran", "c conditionUnchecked"}));
    EXPECT_EQ(unknown.macros[0].files.state, State::unchecked);
    EXPECT_EQ(unknown.macros[2].configs.state, State::unchecked);
    ASSERT_EQ(recorder.sent.size(), 1u);
    EXPECT_EQ(recorder.sent[0].message, kMsgExecCommand);
    EXPECT_STREQ(NameOf(unknown.outcome), "ran");

    // The window goes while the path is asked: the configuration cannot be,
    // and the walk ends there.
    state.editorVersion = 8000;
    Bind(EVENT_FILE_OPENED, true, {{"a", 1, "*.py", "Python"}, {"b", 2}});
    recorder.answer = answer(L"C:\\src\\tool.py", L"Python");
    recorder.onSend = [&](const SentMessage& m) {
        if (m.message == kMsgInfo) GoneWindow() = editor;
    };
    const DispatchVerdict gone = Fire(EVENT_FILE_OPENED);
    EXPECT_EQ(MacroOutcomes(gone), (std::vector<std::string>{"a noWindow"}));
    EXPECT_STREQ(NameOf(gone.stoppedBy), "noWindow");
    EXPECT_STREQ(NameOf(gone.outcome), "noWindow");
}
