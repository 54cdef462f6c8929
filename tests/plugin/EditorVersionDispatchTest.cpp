// Dispatch by what the editor is: the events it sends from their first
// versions on, the active document for an event of one document, EE_RUN_MACRO
// from v9.00; and the guard that keeps a list from starting inside its own run.
#include "EventDispatch.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "DispatchFixture.h"
#include "EditorInterface.h"
#include "EventMask.h"

using testing_support::DispatchTest;
using testing_support::SentMessage;
using Sent = std::vector<SentMessage>;

namespace {

const LPARAM kActive = 0x5A00;
const LPARAM kOther = 0x5B00;

// A macro run, as the editor saw it while the message was being handled.
struct SeenRun {
    UINT message;
    std::wstring path;  // EE_RUN_MACRO's file
    WPARAM command;     // EE_EXEC_COMMAND's command
    std::size_t cbSize;
    UINT flags;
    int language;
    bool operator==(const SeenRun& o) const {
        return message == o.message && path == o.path && command == o.command && cbSize == o.cbSize &&
               flags == o.flags && language == o.language;
    }
};

std::ostream& operator<<(std::ostream& os, const SeenRun& r) {
    os << "{0x" << std::hex << r.message << " command 0x" << r.command << std::dec << " size " << r.cbSize
       << " flags " << r.flags << " language 0x" << std::hex << r.language << std::dec << " path ";
    for (wchar_t c : r.path) os << static_cast<char>(c);
    return os << "}";
}

SeenRun RunFile(const wchar_t* path) {
    return {kMsgRunMacro, path, 0, sizeof(RunMacroInfo), kRunFile, kMacroLangUnknown | kMacroSyncOnly};
}
SeenRun Command(std::int32_t number) { return {kMsgExecCommand, L"", MacroCommand(number), 0, 0, 0}; }

class EditorVersionDispatchTest : public DispatchTest {
protected:
    std::vector<SeenRun> runs;
    std::vector<WPARAM> infoRequests;
    // The editor's answers to EE_INFO: the documents it has, the active one.
    std::vector<LPARAM> documents = {kOther, kActive};
    std::size_t active = 1;

    void SetUp() override {
        DispatchTest::SetUp();
        recorder.onSend = [this](const SentMessage& m) { Seen(m); };
        recorder.answer = [this](const SentMessage& m) { return Answer(m); };
    }

    void Seen(const SentMessage& m) {
        if (m.message == kMsgExecCommand) runs.push_back({m.message, L"", m.wParam, 0, 0, 0});
        if (m.message == kMsgRunMacro) {
            const auto* info = reinterpret_cast<const RunMacroInfo*>(m.lParam);
            runs.push_back({m.message, info->pszMacroFile ? info->pszMacroFile : L"(null)", m.wParam,
                            info->cbSize, info->nFlags, info->nDefMacroLang});
            EXPECT_EQ(nullptr, info->pszText);
        }
        if (m.message == kMsgInfo) infoRequests.push_back(m.wParam);
    }

    LRESULT Answer(const SentMessage& m) const {
        if (m.message != kMsgInfo) return 0;
        switch (m.wParam) {
        case kInfoGetActiveDoc:
            return IsAtLeast(state.editorVersion, kVersionActiveDoc) ? documents[active] : 0;
        case kInfoGetActiveIndex:
            return static_cast<LRESULT>(active);
        case kInfoDocToIndex:
            for (std::size_t i = 0; i < documents.size(); ++i) {
                if (documents[i] == m.lParam) return static_cast<LRESULT>(i);
            }
            return -1;
        default:
            return 0;
        }
    }

    std::vector<SeenRun> RunsOf(UINT events, LPARAM param) {
        runs.clear();
        Fire(events, param);
        return runs;
    }
};

// Each later event from its first version on, in both encodings; never in an
// editor that did not answer, before its version or when the mask drops it.
TEST_F(EditorVersionDispatchTest, LaterEventsRunFromTheirFirstVersionOn) {
    const struct {
        std::uint32_t event;
        std::uint32_t first;
    } events[] = {{EVENT_DOC_SEL_CHANGED, 5000}, {EVENT_DOC_CLOSE, 5000}, {EVENT_SAVING, 8000}};
    const UINT versions[] = {0, 4999, 5000, 7999, 8000, 8999, 16999, 251907, 261000};
    for (const auto& e : events) {
        Bind(e.event, true, {{"C:\\m\\a.jsee", 1}});
    }
    for (const auto& e : events) {
        for (UINT version : versions) {
            SCOPED_TRACE(std::string(Association(e.event).event->name) + " in " + std::to_string(version));
            state.editorVersion = version;
            const bool sent = IsAtLeast(version, e.first);
            EXPECT_EQ(sent, (EventsThatCanAct(settings, version) & e.event) != 0);
            const std::vector<SeenRun> seen = RunsOf(e.event, kActive);
            const SeenRun expected = IsAtLeast(version, kVersionRunMacro) ? RunFile(L"C:\\m\\a.jsee") : Command(1);
            EXPECT_EQ(sent ? std::vector<SeenRun>{expected} : std::vector<SeenRun>{}, seen);
        }
    }
}

// Before saving and before closing act on the active document only: asked
// by the document from v10.00, by its index before; Save All saves others too.
TEST_F(EditorVersionDispatchTest, DocumentEventsRunForTheActiveDocumentOnly) {
    const struct {
        UINT version;
        std::vector<WPARAM> asked;  // of EE_INFO for one event
        std::vector<WPARAM> run;    // and then from v9.00 the path, for the run's context
    } cases[] = {{8000, {kInfoDocToIndex, kInfoGetActiveIndex}, {}},
                 {9999, {kInfoDocToIndex, kInfoGetActiveIndex}, {kInfoGetFileNameW}},
                 {10000, {kInfoGetActiveDoc}, {kInfoGetFileNameW}},
                 {261000, {kInfoGetActiveDoc}, {kInfoGetFileNameEx}}};
    Bind(EVENT_SAVING, true, {{"C:\\m\\trim.jsee", 1}});
    Bind(EVENT_DOC_CLOSE, true, {{"C:\\m\\note.jsee", 2}});
    for (const auto& c : cases) {
        for (std::uint32_t event : {EVENT_SAVING, EVENT_DOC_CLOSE}) {
            SCOPED_TRACE(std::string(Association(event).event->name) + " in " + std::to_string(c.version));
            state.editorVersion = c.version;
            for (LPARAM document : {kActive, kOther, LPARAM{0}, LPARAM{0x7777}}) {
                SCOPED_TRACE(document);
                infoRequests.clear();
                const bool runs = !RunsOf(event, document).empty();
                EXPECT_EQ(document == kActive, runs);
                if (document == kActive || document == kOther) {
                    std::vector<WPARAM> asked = c.asked;
                    if (document == kActive) asked.insert(asked.end(), c.run.begin(), c.run.end());
                    EXPECT_EQ(asked, infoRequests);
                }
            }
        }
    }
    // Switching documents runs its list whichever document the call names.
    Bind(EVENT_DOC_SEL_CHANGED, true, {{"C:\\m\\switch.jsee", 3}});
    infoRequests.clear();
    EXPECT_EQ(1u, RunsOf(EVENT_DOC_SEL_CHANGED, 0).size());
    EXPECT_EQ(std::vector<WPARAM>{kInfoGetFileNameEx}, infoRequests) << "the path for the run's context only";
}

// From v9.00 every event's macros run through EE_RUN_MACRO, synchronously, by
// the exact path, in list order; a macro missing from My Macros never runs.
TEST_F(EditorVersionDispatchTest, FromVersionNineMacrosRunByPathSynchronouslyInOrder) {
    settings.LoggingExec = true;
    Bind(EVENT_FILE_OPENED, true, {{"C:\\m\\three.jsee", 3}, {"C:\\m\\gone.jsee", 0},
                                   {"C:\\m\\five.jsee", 5}, {"C:\\m\\far.jsee", 1025}});
    for (UINT version : {9000u, 17000u, 252000u}) {
        SCOPED_TRACE(version);
        std::remove(logFile.c_str());
        state.editorVersion = version;
        EXPECT_EQ((std::vector<SeenRun>{RunFile(L"C:\\m\\three.jsee"), RunFile(L"C:\\m\\five.jsee")}),
                  RunsOf(EVENT_FILE_OPENED, 0));
        EXPECT_EQ("EVENT_FILE_OPENED: 3: C:\\m\\three.jsee\r\nEVENT_FILE_OPENED: 5: C:\\m\\five.jsee\r\n", Log());
    }
    state.editorVersion = 8999;
    EXPECT_EQ((std::vector<SeenRun>{Command(3), Command(5)}), RunsOf(EVENT_FILE_OPENED, 0));
}

// A macro that edits the text makes the editor report EVENT_CHANGE from
// inside its run: the list runs once per change, however deep the editor
// goes. Other events still run theirs from inside, and the duties that ride
// along (the create parameter, the focus refresh) still happen.
TEST_F(EditorVersionDispatchTest, AListNeverStartsFromInsideItsOwnRun) {
    for (UINT version : {0u, 8000u, 261000u}) {
        SCOPED_TRACE(version);
        state = DispatchState();
        state.editorVersion = version;
        settings = PluginSettings();
        Bind(EVENT_CHANGE, true, {{"C:\\m\\edit.jsee", 1}, {"C:\\m\\more.jsee", 2}});
        Bind(EVENT_CARET_MOVED, true, {{"C:\\m\\caret.jsee", 3}});
        int depth = 0;
        std::size_t updates = 0;
        recorder.onSend = [&](const SentMessage& m) {
            Seen(m);
            if (m.message == kMsgUpdateToolbar) ++updates;
            if (m.message != kMsgExecCommand && m.message != kMsgRunMacro) return;
            if (depth++ > 20) return;  // what the fault would do, bounded
            // The edit changes the text and moves the caret, and the editor
            // reports both, and a modified state, in one call.
            Fire(EVENT_CHANGE | EVENT_MODIFIED);
            Fire(EVENT_CARET_MOVED);
        };
        const std::vector<SeenRun> seen = RunsOf(EVENT_CHANGE, 0);
        const bool byPath = IsAtLeast(version, kVersionRunMacro);
        const std::vector<SeenRun> expected =
            byPath ? std::vector<SeenRun>{RunFile(L"C:\\m\\edit.jsee"), RunFile(L"C:\\m\\caret.jsee"),
                                          RunFile(L"C:\\m\\more.jsee"), RunFile(L"C:\\m\\caret.jsee")}
                   : std::vector<SeenRun>{Command(1), Command(3), Command(2), Command(3)};
        EXPECT_EQ(expected, seen);
        EXPECT_EQ(4u, updates) << "EVENT_MODIFIED hands the create parameter back each time";
        EXPECT_EQ(0u, state.running) << "nothing is left marked after the walk";
        // The next change, from the top, runs the list again.
        recorder.onSend = [&](const SentMessage& m) { Seen(m); };
        EXPECT_EQ(2u, RunsOf(EVENT_CHANGE, 0).size());
    }
}

// Two events whose macros cause each other: the cycle stops where it would
// start a list that is running, and a reload inside keeps the guard.
TEST_F(EditorVersionDispatchTest, ATwoEventCycleStops) {
    for (bool reloadInside : {false, true}) {
        SCOPED_TRACE(reloadInside ? "the settings replaced inside the run" : "as they are");
        settings = PluginSettings();
        Bind(EVENT_SCROLL, true, {{"C:\\m\\scroll.jsee", 1}});
        Bind(EVENT_SEL_CHANGED, true, {{"C:\\m\\select.jsee", 2}});
        int depth = 0;
        recorder.onSend = [&](const SentMessage& m) {
            Seen(m);
            if (m.message != kMsgExecCommand || depth++ > 20) return;
            if (reloadInside) settings = PluginSettings(settings);
            Fire(m.wParam == MacroCommand(1) ? EVENT_SEL_CHANGED : EVENT_SCROLL);
        };
        EXPECT_EQ((std::vector<SeenRun>{Command(1), Command(2)}), RunsOf(EVENT_SCROLL, 0));
        EXPECT_EQ(0u, state.running);
    }
}

}  // namespace
