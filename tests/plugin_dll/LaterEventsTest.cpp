// Through the real DLL: the events of later editors (before saving, another
// active document, before closing) from their first versions on, EE_RUN_MACRO
// from v9.00, and a list that never starts from inside its own run.
#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Cp932.h"
#include "EditorInterface.h"
#include "EventCatalogue.h"
#include "EditorMessages.h"
#include "ModalDriver.h"
#include "PluginDllFixture.h"
#include "resource.h"

namespace plugin_dll_tests {
namespace {

using testing_support::Cp932;
using testing_support::ModalDriver;
using testing_support::RunModal;
using testing_support::TempDir;
using testing_support::TestHive;

const LPARAM kFirstDoc = 0x3100;
const LPARAM kActiveDoc = 0x3200;
const LPARAM kThirdDoc = 0x3300;

const std::string kTrim = "C:\\Macros\\trim.jsee";
const std::string kNote = "C:\\Macros\\note.jsee";
const std::string kSwitch = "C:\\Macros\\switch.jsee";
const std::string kGone = "C:\\Macros\\gone.jsee";  // in no My Macros list

class LaterEventsTest : public PluginDllTest {
protected:
    // A DLL of its own, in an editor of `version`:
    // today's from 17000, else the old one (0: EE_GET_VERSION not answered),
    // with three documents of which the second is active. EVENT_CREATE has
    // come, as it does first.
    void Start(UINT version, const std::vector<std::string>& myMacros) {
        LoadFresh(version, myMacros, bound);
        Host().SetDocuments({kFirstDoc, kActiveDoc, kThirdDoc}, 1);
        Host().FireEvent(EVENT_CREATE, editor::kPluginCommandId);
        Host().ClearReceived();
    }

    std::vector<WPARAM> Runs(UINT events, LPARAM param) {
        Host().ClearReceived();
        Host().FireEvent(events, param);
        return MacroCommands();
    }

    std::string Log() const { return TempDir::ReadAll(Beside("Bramblehook.log")); }

    // The events the configuration dialog lists, read through the properties request.
    std::vector<std::string> OfferedEvents() {
        std::vector<std::string> events;
        const testing_support::ModalRun run = RunModal(
            [&] {
                EXPECT_EQ(Host().Request(0x901, 0, 0), 1);
                return INT_PTR{0};
            },
            [&](ModalDriver& driver) {
                HWND dialog = driver.WaitForDialog("Bramblehook");
                events = ModalDriver::ComboItems(dialog, IDC_EVENT);
                driver.ClickLater(dialog, IDCANCEL);
                driver.WaitUntilClosed(dialog, nullptr);
            });
        EXPECT_EQ(run.failure, "");
        return events;
    }

    std::vector<Bound> bound;
};

// Each later event from its first version on, under both encodings of the
// version; in an editor before it, or one that does not answer, it is
// neither offered nor run.
TEST_F(LaterEventsTest, EachLaterEventRunsFromItsFirstVersionOnAndIsOfferedOnlyThen) {
    bound = {{"EVENT_SAVING", {kTrim}}, {"EVENT_DOC_SEL_CHANGED", {kSwitch}}, {"EVENT_DOC_CLOSE", {kNote}}};
    const struct {
        const char* name;
        UINT event;
        std::uint32_t first;
        WPARAM command;
    } events[] = {{"EVENT_SAVING", EVENT_SAVING, 8000, 0x2400},
                  {"EVENT_DOC_SEL_CHANGED", EVENT_DOC_SEL_CHANGED, 5000, 0x2402},
                  {"EVENT_DOC_CLOSE", EVENT_DOC_CLOSE, 5000, 0x2401}};
    const UINT versions[] = {0, 4999, 5000, 7999, 8000, 9000, 17000, 251907, 261000};
    for (UINT version : versions) {
        SCOPED_TRACE("version " + std::to_string(version));
        Start(version, {kTrim, kNote, kSwitch});
        std::string log;
        for (const auto& e : events) {
            SCOPED_TRACE(e.name);
            const bool sent = IsAtLeast(version, e.first);
            EXPECT_EQ(Runs(e.event, kActiveDoc), sent ? std::vector<WPARAM>{e.command} : std::vector<WPARAM>{});
            // Along with an event that no association has, it is still its own.
            EXPECT_EQ(Runs(e.event | EVENT_IDLE, kActiveDoc),
                      sent ? std::vector<WPARAM>{e.command} : std::vector<WPARAM>{});
            const bool byPath = IsAtLeast(version, kVersionRunMacro);
            for (const editor::ReceivedMessage& m : Host().Received()) {
                EXPECT_EQ(m.message, byPath ? kMsgRunMacro : kMsgExecCommand);
            }
            if (sent) {
                const std::string line = std::string(e.name) + ": " + std::to_string(e.command - 0x23FF) + ": " +
                                         (e.event == EVENT_SAVING ? kTrim : e.event == EVENT_DOC_CLOSE ? kNote : kSwitch) +
                                         "\r\n";
                log += line + line;
            }
        }
        EXPECT_EQ(Log(), log);
        // The list shows the events this editor sends, in the reverse of the settings order.
        const std::vector<std::string> offered = OfferedEvents();
        std::vector<std::string> expected;
        for (std::size_t place = kEventCount; place-- > 0;) {
            const EventInfo& row = EventRow(SettingsOrder[place]);
            if (row.flag & EventsSentBy(version)) expected.push_back(row.name);
        }
        EXPECT_EQ(offered, expected);
        for (const auto& e : events) {
            const bool listed = std::find(offered.begin(), offered.end(), e.name) != offered.end();
            EXPECT_EQ(listed, IsAtLeast(version, e.first)) << e.name;
        }
        EXPECT_EQ(offered.back(), "EVENT_CARET_MOVED");
    }
}

// Save All saves every document, one EVENT_SAVING each, and a macro acts on
// the active document: the list runs for that one alone. So for closing.
// v8.00 and v9.00 are told the active document by its index, v10.00 on by
// itself; an editor's answer of no document runs nothing.
TEST_F(LaterEventsTest, BeforeSavingAndClosingRunForTheActiveDocumentOnly) {
    bound = {{"EVENT_SAVING", {kTrim, kNote}}, {"EVENT_DOC_CLOSE", {kNote}}};
    for (UINT version : {8000u, 9999u, 10000u, 17000u, 261000u}) {
        SCOPED_TRACE("version " + std::to_string(version));
        Start(version, {kTrim, kNote});
        // Save All: each document in turn.
        std::vector<WPARAM> saved;
        for (LPARAM document : {kFirstDoc, kActiveDoc, kThirdDoc}) {
            for (WPARAM command : Runs(EVENT_SAVING, document)) saved.push_back(command);
        }
        EXPECT_EQ(saved, (std::vector<WPARAM>{0x2400, 0x2401}));
        EXPECT_TRUE(Runs(EVENT_DOC_CLOSE, kThirdDoc).empty());
        EXPECT_EQ(Runs(EVENT_DOC_CLOSE, kActiveDoc), (std::vector<WPARAM>{0x2401}));
        EXPECT_TRUE(Runs(EVENT_SAVING, 0).empty());
        std::size_t byDocument = 0, byIndex = 0;
        for (const editor::EditorQuery& q : Host().Queries()) {
            if (q.message != kMsgInfo) continue;
            byDocument += q.wParam == kInfoGetActiveDoc;
            byIndex += q.wParam == kInfoDocToIndex || q.wParam == kInfoGetActiveIndex;
        }
        EXPECT_EQ(byDocument > 0, version >= 10000);
        EXPECT_EQ(byIndex > 0, version < 10000);
        // The editor no longer has an active document.
        Host().SetDocuments({kFirstDoc}, 5);
        EXPECT_TRUE(Runs(EVENT_SAVING, kActiveDoc).empty());
    }
}

// Every event, in an editor with EE_RUN_MACRO, sends it once per macro of
// its list, in order, with the exact path of My Macros (a Shift-JIS name with
// a trail byte that is a backslash among them) and the flag that makes it run
// to its end; never for a macro that My Macros lack.
TEST_F(LaterEventsTest, EveryEventRunsItsMacrosThroughRunMacroInOrder) {
    const std::string kTable = Cp932("C:\\Macros\\表.jsee");
    const std::wstring kTableWide = L"C:\\Macros\\\u8868.jsee";
    const std::vector<std::string> myMacros = {kTrim, kTable, kNote};
    const struct {
        const char* name;
        UINT event;
    } events[] = {{"EVENT_CARET_MOVED", 0x20},   {"EVENT_CHAR", 0x4000},          {"EVENT_CHANGE", 0x200},
                  {"EVENT_SCROLL", 0x80},        {"EVENT_SEL_CHANGED", 0x10},     {"EVENT_MODIFIED", 0x40},
                  {"EVENT_KILL_FOCUS", 0x1000},  {"EVENT_SET_FOCUS", 0x2000},     {"EVENT_CONFIG_CHANGED", 0x100},
                  {"EVENT_CLOSE", 0x800},        {"EVENT_CREATE", 0x400},         {"EVENT_FILE_OPENED", 0x8000},
                  {"EVENT_SAVING", EVENT_SAVING}, {"EVENT_DOC_SEL_CHANGED", EVENT_DOC_SEL_CHANGED},
                  {"EVENT_DOC_CLOSE", EVENT_DOC_CLOSE}};
    for (const auto& e : events) bound.push_back({e.name, {kNote, kGone, kTable, kTrim}});
    for (UINT version : {9000u, 16999u, 261000u}) {
        Start(version, myMacros);
        for (const auto& e : events) {
            SCOPED_TRACE(std::string(e.name) + " in " + std::to_string(version));
            const std::vector<WPARAM> runs = Runs(e.event, kActiveDoc);
            // Today's editor sends EVENT_CLOSE without a window: nothing can run.
            if (e.event == EVENT_CLOSE && version >= 17000) {
                EXPECT_TRUE(runs.empty());
                continue;
            }
            EXPECT_EQ(runs, (std::vector<WPARAM>{0x2402, 0x2401, 0x2400}));
            ASSERT_EQ(Host().MacroFileRuns().size(), 3u);
            const std::wstring paths[] = {L"C:\\Macros\\note.jsee", kTableWide, L"C:\\Macros\\trim.jsee"};
            for (std::size_t i = 0; i < 3; ++i) {
                const editor::MacroFileRun& run = Host().MacroFileRuns()[i];
                EXPECT_EQ(run.path, paths[i]);
                EXPECT_EQ(run.size, sizeof(RunMacroInfo));
                EXPECT_EQ(run.flags, kRunFile);
                EXPECT_EQ(run.language, kMacroLangUnknown | kMacroSyncOnly);
            }
            for (const editor::ReceivedMessage& m : Host().Received()) {
                EXPECT_NE(m.message, kMsgExecCommand);
                if (m.message == kMsgRunMacro) {
                    EXPECT_EQ(m.wParam, 0u);
                }
            }
        }
    }
}

// The output a macro run hands back is the caller's to free: every handle
// the editor gave is freed by the time the call returns.
TEST_F(LaterEventsTest, TheOutputOfEachMacroRunIsFreed) {
    // The instrument first: a freed handle has no size.
    HGLOBAL probe = GlobalAlloc(GMEM_MOVEABLE, 8);
    ASSERT_NE(probe, nullptr);
    ASSERT_EQ(GlobalSize(probe), 8u);
    ASSERT_EQ(GlobalFree(probe), nullptr);
    ASSERT_EQ(GlobalSize(probe), 0u);

    bound = {{"EVENT_FILE_OPENED", {kTrim, kNote}}};
    Start(261000, {kTrim, kNote});
    Host().SetMacroOutput(true);
    std::vector<HGLOBAL> whileRunning;
    onReport = [&](const std::string& line) {
        if (line.compare(0, 13, "run My Macro ") != 0) return;
        // Inside the run: the handle is still the plug-in's to read.
        whileRunning.push_back(Host().MacroFileRuns().back().result);
        EXPECT_EQ(GlobalSize(whileRunning.back()), sizeof L"done");
    };
    EXPECT_EQ(Runs(EVENT_FILE_OPENED, 0), (std::vector<WPARAM>{0x2400, 0x2401}));
    ASSERT_EQ(whileRunning.size(), 2u);
    for (HGLOBAL result : whileRunning) EXPECT_EQ(GlobalSize(result), 0u) << "freed";
}

// A macro bound to EVENT_CHANGE that edits the text makes the editor call
// OnEvents again from inside its run: the list runs once per change, where it
// used to recurse until the stack ran out. Nested calls for other events still
// run theirs; a cycle of two events stops; the macro's own save inside the
// before-save list starts nothing. In every editor, the one of unknown version too.
TEST_F(LaterEventsTest, ANestedCallRunsNothingOfAListThatIsRunning) {
    bound = {{"EVENT_CHANGE", {kTrim, kNote}},
             {"EVENT_CARET_MOVED", {kSwitch}},
             {"EVENT_SCROLL", {kNote}},
             {"EVENT_SEL_CHANGED", {kSwitch}},
             {"EVENT_SAVING", {kTrim}}};
    for (UINT version : {0u, 8000u, 261000u}) {
        SCOPED_TRACE("version " + std::to_string(version));
        Start(version, {kTrim, kNote, kSwitch});
        // Each macro of the change list edits the text and moves the caret
        // (bounded, for the fault that recursed).
        int depth = 0;
        onReport = [&](const std::string& line) {
            if (line.compare(0, 13, "run My Macro ") != 0 || depth++ > 30) return;
            if (line.find("switch") != std::string::npos) return;  // the caret macro does nothing more
            Host().FireEvent(EVENT_CHANGE | EVENT_MODIFIED, 0);
            Host().FireEvent(EVENT_CARET_MOVED, 0);
        };
        EXPECT_EQ(Runs(EVENT_CHANGE, 0), (std::vector<WPARAM>{0x2400, 0x2402, 0x2401, 0x2402}));
        std::size_t updates = 0;
        for (const editor::ReceivedMessage& m : Host().Received()) updates += m.message == kMsgUpdateToolbar;
        EXPECT_EQ(updates, 2u) << "EVENT_MODIFIED's duty still done inside";

        // Scrolling selects, selecting scrolls.
        depth = 0;
        onReport = [&](const std::string& line) {
            if (line.compare(0, 13, "run My Macro ") != 0 || depth++ > 30) return;
            Host().FireEvent(line.find("note") != std::string::npos ? EVENT_SEL_CHANGED : EVENT_SCROLL, 0);
        };
        EXPECT_EQ(Runs(EVENT_SCROLL, 0), (std::vector<WPARAM>{0x2401, 0x2402}));

        if (IsAtLeast(version, 8000)) {
            // The trimming macro saves the document itself.
            depth = 0;
            onReport = [&](const std::string& line) {
                if (line.compare(0, 13, "run My Macro ") != 0 || depth++ > 30) return;
                Host().FireEvent(EVENT_SAVING, kActiveDoc);
            };
            EXPECT_EQ(Runs(EVENT_SAVING, kActiveDoc), (std::vector<WPARAM>{0x2400}));
        }
        onReport = nullptr;
        EXPECT_EQ(Runs(EVENT_CHANGE, 0), (std::vector<WPARAM>{0x2400, 0x2401})) << "from the top it runs again";
    }
}

}  // namespace
}  // namespace plugin_dll_tests
