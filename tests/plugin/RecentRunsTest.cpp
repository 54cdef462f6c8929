// The ring of dispatch's last verdicts: which calls it keeps, the last 32
// newest first, and the lines the "Recent runs..." view shows of them; and
// the editor's configuration names that the dialog offers.
#include "RecentRuns.h"

#include <gtest/gtest.h>

#include <cwchar>
#include <string>
#include <vector>

#include "DispatchFixture.h"
#include "EditorConfigurations.h"
#include "EditorInterface.h"

using testing_support::DispatchTest;
using testing_support::GoneWindow;
using testing_support::SentMessage;

namespace {

TimeOfDay At(int second) {
    TimeOfDay time;
    time.hour = 12;
    time.minute = static_cast<std::uint8_t>(second / 60);
    time.second = static_cast<std::uint8_t>(second % 60);
    return time;
}

int Seconds(const TimeOfDay& time) { return time.minute * 60 + time.second; }

std::string Line(const RecentRunLine& line) {
    return std::to_string(Seconds(line.time)) + " " + line.event + " " + line.macro + " " +
           std::to_string(static_cast<int>(line.outcome));
}

std::string Line(int second, const char* event, const char* macro, Outcome outcome) {
    return std::to_string(second) + " " + event + " " + macro + " " + std::to_string(static_cast<int>(outcome));
}

class RecentRunsTest : public DispatchTest {
protected:
    void Keep(int second, UINT events, LPARAM param = 0) { runs.Add(At(second), Fire(events, param)); }

    RecentRuns runs;
};

// A call is kept when it reached an enabled association that binds macros,
// whatever became of them; one that found nothing to do is not.
TEST_F(RecentRunsTest, KeepsTheCallsThatReachedABoundList) {
    const struct Case {
        const char* name;
        std::function<void()> arrange;
        UINT events;
        bool kept;
    } cases[] = {
        {"ran", [] {}, EVENT_FILE_OPENED, true},
        {"no association matches", [] {}, EVENT_CHANGE, false},
        {"nothing bound", [&] { Bind(EVENT_FILE_OPENED, true, {}); }, EVENT_FILE_OPENED, false},
        {"not enabled", [&] { Bind(EVENT_FILE_OPENED, false, {{"C:\\M\\a.jsee", 1}}); }, EVENT_FILE_OPENED, false},
        {"Disable", [&] { settings.Disable = true; }, EVENT_FILE_OPENED, false},
        {"the list is running", [&] { state.running = EVENT_FILE_OPENED; }, EVENT_FILE_OPENED, true},
        {"not the active document", [] {}, EVENT_SAVING, true},
        {"no macro in My Macros", [&] { Bind(EVENT_FILE_OPENED, true, {{"C:\\M\\gone.jsee", 0}}); },
         EVENT_FILE_OPENED, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        settings = PluginSettings();
        state = DispatchState();
        state.editorVersion = 26000;  // sends EVENT_SAVING
        Bind(EVENT_FILE_OPENED, true, {{"C:\\M\\a.jsee", 1}});
        Bind(EVENT_SAVING, true, {{"C:\\M\\a.jsee", 1}});
        recorder.answer = [](const SentMessage& m) -> LRESULT {
            return m.message == kMsgInfo && m.wParam == kInfoGetActiveDoc ? 0x77 : 0;
        };
        c.arrange();
        runs.Clear();
        Keep(1, c.events, 0x55);
        EXPECT_EQ(runs.Size(), c.kept ? 1u : 0u);
    }
}

// The last 32, the newest first, however many came before.
TEST_F(RecentRunsTest, KeepsTheLast32NewestFirst) {
    Bind(EVENT_FILE_OPENED, true, {{"C:\\M\\a.jsee", 1}});
    for (const int total : {1, 31, 32, 33, 100}) {
        SCOPED_TRACE(total);
        runs.Clear();
        for (int second = 0; second < total; ++second) Keep(second, EVENT_FILE_OPENED);
        const std::size_t kept = std::min<std::size_t>(static_cast<std::size_t>(total), RecentRuns::kCapacity);
        ASSERT_EQ(runs.Size(), kept);
        for (std::size_t age = 0; age < kept; ++age) {
            EXPECT_EQ(Seconds(runs.Newest(age).time), total - 1 - static_cast<int>(age)) << "age " << age;
        }
    }
}

// A line per macro of the walk, by its file name; a line of the call where
// it met no macro, or where its walk stopped early.
TEST_F(RecentRunsTest, LinesTellEachMacroAndWhyACallStopped) {
    Bind(EVENT_FILE_OPENED, true, {{"C:\\M\\first.jsee", 1}, {"D:/work/gone.jsee", 0}, {"C:\\M\\last.jsee", 3}});
    Bind(EVENT_CHANGE, true, {{"C:\\M\\focus.jsee", 2}, {"C:\\M\\never.jsee", 3}});
    Keep(1, EVENT_FILE_OPENED);
    state.running = EVENT_FILE_OPENED;
    Keep(2, EVENT_FILE_OPENED);
    state.running = 0;
    // The first macro of the change list ticks Disable: the rest does not run.
    recorder.onSend = [&](const SentMessage& m) {
        if (m.message == kMsgExecCommand) settings.Disable = true;
    };
    Keep(3, EVENT_CHANGE);
    EXPECT_EQ(runs.Size(), 3u);

    std::vector<std::string> lines;
    for (const RecentRunLine& line : RecentRunLines(runs)) lines.push_back(Line(line));
    EXPECT_EQ(lines, (std::vector<std::string>{
                         Line(3, "EVENT_CHANGE", "focus.jsee", Outcome::ran),
                         Line(3, "EVENT_CHANGE", "", Outcome::disabled),
                         Line(2, "EVENT_FILE_OPENED", "", Outcome::alreadyRunning),
                         Line(1, "EVENT_FILE_OPENED", "first.jsee", Outcome::ran),
                         Line(1, "EVENT_FILE_OPENED", "gone.jsee", Outcome::notInMyMacros),
                         Line(1, "EVENT_FILE_OPENED", "last.jsee", Outcome::ran),
                     }));
}

// The window lives for the first look only: it is gone at the first send.
int g_looks = 0;
BOOL WINAPI LiveForOneLook(HWND) { return ++g_looks <= 1; }

// A macro whose send found the window gone tells it itself: no second line.
TEST_F(RecentRunsTest, AWindowGoneAtASendIsOneLine) {
    Bind(EVENT_FILE_OPENED, true, {{"C:\\M\\a.jsee", 1}, {"C:\\M\\b.jsee", 2}});
    g_looks = 0;
    const EditorLink dying{&LiveForOneLook, &testing_support::SendRecorder::Send};
    runs.Add(At(5), DispatchEvents(settings, state, dying, editor, EVENT_FILE_OPENED, 0));
    std::vector<std::string> lines;
    for (const RecentRunLine& line : RecentRunLines(runs)) lines.push_back(Line(line));
    EXPECT_EQ(lines, (std::vector<std::string>{Line(5, "EVENT_FILE_OPENED", "a.jsee", Outcome::noWindow)}));
}

// EE_ENUM_CONFIG from v6.00: the size first, then the names; none asked
// before, none from a window that gives no answer.
class ConfigurationNamesTest : public DispatchTest {
protected:
    void Answer(const std::wstring& list) {
        recorder.answer = [list](const SentMessage& m) -> LRESULT {
            if (m.message != kMsgEnumConfig) return 0;
            if (m.lParam != 0) {
                auto* buffer = reinterpret_cast<wchar_t*>(m.lParam);
                const std::size_t count = std::min<std::size_t>(list.size(), static_cast<std::size_t>(m.wParam));
                std::wmemcpy(buffer, list.data(), count);
            }
            return static_cast<LRESULT>(list.size());
        };
    }
};

TEST_F(ConfigurationNamesTest, TheEditorsNamesInItsOrder) {
    const struct Case {
        const char* name;
        UINT version;
        std::wstring list;
        std::vector<std::string> names;
        std::size_t sends;
    } cases[] = {
        {"v6.00", 6000, std::wstring(L"Text\0Python\0", 13), {"Text", "Python"}, 2},
        {"today's", 261000, std::wstring(L"C#\0\x65e5\x672c\x8a9e\0HTML\0\0", 13), {"C#", "\xe6\x97\xa5\xe6\x9c\xac\xe8\xaa\x9e", "HTML"}, 2},
        {"no configuration", 26000, std::wstring(L"\0", 1), {}, 2},
        {"an answer of nothing", 26000, std::wstring(), {}, 1},
        {"v5.00: no such message", 5000, std::wstring(L"Text\0\0", 6), {}, 0},
        {"unknown version", 0, std::wstring(L"Text\0\0", 6), {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        recorder.sent.clear();
        Answer(c.list);
        EXPECT_EQ(EditorConfigurationNames(link, editor, c.version), c.names);
        EXPECT_EQ(recorder.sent.size(), c.sends);
        for (const SentMessage& m : recorder.sent) EXPECT_EQ(m.message, kMsgEnumConfig);
        if (c.sends == 2) {
            EXPECT_EQ(recorder.sent[1].wParam, c.list.size());
        }
    }
    recorder.sent.clear();
    GoneWindow() = editor;
    EXPECT_TRUE(EditorConfigurationNames(link, editor, 26000).empty());
    EXPECT_TRUE(recorder.sent.empty());
}

// A list that lacks its last zero ends within the buffer all the same.
TEST_F(ConfigurationNamesTest, AListWithoutItsEndStopsAtTheSizeGiven) {
    Answer(std::wstring(L"Text\0Markdown", 13));
    EXPECT_EQ(EditorConfigurationNames(link, editor, 26000), (std::vector<std::string>{"Text", "Markdown"}));
}

}  // namespace
