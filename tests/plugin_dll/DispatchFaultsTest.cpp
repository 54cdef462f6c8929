// Through the real DLL: what dispatch takes as the truth about a run and about
// the editor it talks to. The editor's answer to EE_RUN_MACRO says whether a
// macro ran; from v9.00 a macro runs by path only while My Macros hold it; a
// command that brings no window still asks the window the editor gave
// before; the first call with a window asks the version whatever it brings.
#include <windows.h>

#include <string>
#include <vector>

#include "EditorInterface.h"
#include "EditorMessages.h"
#include "PluginDllFixture.h"

namespace plugin_dll_tests {
namespace {

using testing_support::TempDir;
using testing_support::TestHive;

const std::string kOne = "C:\\Macros\\one.jsee";
const std::string kTwo = "C:\\Macros\\two.jsee";
const std::string kThree = "C:\\Macros\\three.jsee";
const std::string kFour = "C:\\Macros\\four.jsee";
const std::string kGone = "C:\\Macros\\gone.jsee";  // removed from My Macros since it was bound

constexpr LRESULT kEFail = static_cast<LRESULT>(static_cast<std::int32_t>(0x80004005u));
constexpr LRESULT kSFalse = 1;
constexpr LRESULT kSEditTemp = 0x2000000A;
constexpr LPARAM kActiveDoc = 0x4200;

class DispatchFaultsTest : public PluginDllTest {
protected:
    // A DLL of its own in an editor of `version` (today's from 17000) over
    // My Macros `myMacros`, logging on.
    void Start(UINT version, const std::vector<std::string>& myMacros) {
        LoadFresh(version, myMacros, bound);
        Host().SetDocuments({0x4100, kActiveDoc}, 1);
    }

    std::vector<WPARAM> Runs(UINT events, LPARAM param = 0) {
        Host().ClearReceived();
        Host().FireEvent(events, param);
        return MacroCommands();
    }

    std::size_t Asked(UINT message) const {
        std::size_t count = 0;
        for (const editor::EditorQuery& q : const_cast<DispatchFaultsTest*>(this)->Host().Queries()) {
            count += q.message == message;
        }
        return count;
    }

    std::string Log() const { return TempDir::ReadAll(Beside("Bramblehook.log")); }

    std::vector<Bound> bound;
};

// The editor's answer is the truth: a failure code means nothing ran and
// nothing is logged; S_FALSE and S_EDIT_TEMP are runs whose macro failed
// inside, logged as runs. The list goes on either way, and every output the
// editor handed back is freed once.
TEST_F(DispatchFaultsTest, AFailedRunIsNoRunAndTheListGoesOn) {
    bound = {{"EVENT_FILE_OPENED", {kOne, kTwo, kThree, kFour}, {}}};
    for (UINT version : {9000u, 16999u, 261000u}) {
        SCOPED_TRACE("version " + std::to_string(version));
        Start(version, {kOne, kTwo, kThree, kFour});
        Host().SetMacroOutput(true);
        Host().SetRunMacroAnswer(L"C:\\Macros\\one.jsee", kEFail);
        Host().SetRunMacroAnswer(L"C:\\Macros\\two.jsee", kSFalse);
        Host().SetRunMacroAnswer(L"C:\\Macros\\three.jsee", kSEditTemp);
        Host().FireEvent(EVENT_CREATE, editor::kPluginCommandId);
        EXPECT_EQ(Runs(EVENT_FILE_OPENED), (std::vector<WPARAM>{0x2400, 0x2401, 0x2402, 0x2403}))
            << "each macro sent once";
        EXPECT_EQ(Log(),
                  "EVENT_FILE_OPENED: 2: C:\\Macros\\two.jsee\r\n"
                  "EVENT_FILE_OPENED: 3: C:\\Macros\\three.jsee\r\n"
                  "EVENT_FILE_OPENED: 4: C:\\Macros\\four.jsee\r\n");
        ASSERT_EQ(Host().MacroFileRuns().size(), 4u);
        for (const editor::MacroFileRun& run : Host().MacroFileRuns()) {
            ASSERT_NE(run.result, nullptr);
            EXPECT_EQ(GlobalSize(run.result), 0u) << "freed";
        }
    }
}

// v9.00 to v16.x keep My Macros in the registry and run a macro by its path:
// a number stored while the macro was listed must not send its path once
// My Macros have lost it, from the first call with a window on. An editor
// that runs by number (before v9.00), or does not answer its version, is
// sent what it was sent before.
TEST_F(DispatchFaultsTest, FromNineAMacroRemovedFromMyMacrosRunsNotEvenBeforeTheFirstFocus) {
    bound = {{"EVENT_FILE_OPENED", {kGone, kTwo}, {3, 2}}};
    const struct {
        UINT version;
        std::vector<WPARAM> runs;
    } cases[] = {
        {9000, {0x2401}}, {16999, {0x2401}}, {8999, {0x2402, 0x2401}}, {0, {0x2402, 0x2401}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("version " + std::to_string(c.version));
        Start(c.version, {kOne, kTwo});
        Host().FireEvent(EVENT_CREATE, editor::kPluginCommandId);
        EXPECT_EQ(Runs(EVENT_FILE_OPENED), c.runs);
        EXPECT_EQ(Runs(EVENT_FILE_OPENED), c.runs) << "again";
    }
}

// The plug-in's command without a window, in today's editor: its reload
// renews the numbers from the editor's list through the window the editor
// gave before, which is alive, instead of forgetting them all.
TEST_F(DispatchFaultsTest, ACommandWithoutAWindowKeepsTodaysNumbers) {
    bound = {{"EVENT_FILE_OPENED", {kTwo, kOne}, {2, 1}}};
    Start(261000, {kOne, kTwo});
    Host().SetOwnMacros({L"C:\\Macros\\three.jsee", L"C:\\Macros\\two.jsee", L"C:\\Macros\\one.jsee"});
    Host().FireEvent(EVENT_CREATE, editor::kPluginCommandId);
    EXPECT_EQ(Runs(EVENT_FILE_OPENED), (std::vector<WPARAM>{0x2401, 0x2402}));
    const auto answered =
        Answering({IDCANCEL}, [&] { Host().Plugin().Exports().OnCommand(nullptr); });
    EXPECT_EQ(answered.size(), 1u);
    EXPECT_EQ(Runs(EVENT_FILE_OPENED), (std::vector<WPARAM>{0x2401, 0x2402})) << "the numbers stayed";
}

// A later event (before saving) that is the first call bringing a window is
// carried out: the version is asked there. An editor that does not answer
// runs nothing for it, as before.
TEST_F(DispatchFaultsTest, ALaterEventAsTheFirstCallWithAWindowRuns) {
    bound = {{"EVENT_SAVING", {kTwo}, {}}, {"EVENT_DOC_CLOSE", {kOne}, {}}};
    const struct {
        UINT version;
        std::vector<WPARAM> saving;
        std::vector<WPARAM> closing;
    } cases[] = {
        {8000, {0x2401}, {0x2400}}, {9000, {0x2401}, {0x2400}}, {261000, {0x2401}, {0x2400}}, {0, {}, {}},
    };
    for (const auto& c : cases) {
        for (bool savingFirst : {true, false}) {
            SCOPED_TRACE("version " + std::to_string(c.version) + (savingFirst ? ", saving first" : ", closing first"));
            Start(c.version, {kOne, kTwo});
            if (savingFirst) {
                EXPECT_EQ(Runs(EVENT_SAVING, kActiveDoc), c.saving);
            } else {
                EXPECT_EQ(Runs(EVENT_DOC_CLOSE, kActiveDoc), c.closing);
            }
            EXPECT_EQ(Asked(kMsgGetVersion), 1u);
            EXPECT_EQ(Runs(EVENT_SAVING, kActiveDoc), c.saving) << "again";
            EXPECT_EQ(Runs(EVENT_DOC_CLOSE, kActiveDoc), c.closing) << "again";
            EXPECT_EQ(Asked(kMsgGetVersion), 1u) << "asked once";
        }
    }
}

}  // namespace
}  // namespace plugin_dll_tests
