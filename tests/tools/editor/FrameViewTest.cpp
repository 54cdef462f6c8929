// The stand-in editor's windows as the editor's: a frame holding a view per
// document, the active view handed to the plug-in with every call, the frame
// its parent; the frame events in the editor's order from v5.00; messages of
// the editor's range that the stand-in does not play told by number. Through
// a plug-in that records what it was given and keeps its frames as the
// maker's SDK frame code does.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "EditorHost.h"
#include "EditorMessages.h"
#include "RecordingPlugin.h"
#include "TestHive.h"

namespace editor {
namespace {

std::string RecordingPluginPath() {
    char path[MAX_PATH] = "";
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string dir = path;
    dir.erase(dir.find_last_of('\\'));
    return dir + "\\RecordingPlugin.dll";
}

class FrameViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(host.Window());
        ASSERT_TRUE(host.Load(RecordingPluginPath())) << All();
        recorded = reinterpret_cast<RecordedCallsFn>(
            reinterpret_cast<void*>(GetProcAddress(host.Plugin().Handle(), "RecordedCalls")));
        forget = reinterpret_cast<ForgetCallsFn>(
            reinterpret_cast<void*>(GetProcAddress(host.Plugin().Handle(), "ForgetCalls")));
        ASSERT_TRUE(recorded && forget);
        forget();
        lines.clear();
    }

    std::vector<RecordedCall> Calls() const {
        std::size_t count = 0;
        const RecordedCall* calls = recorded(&count);
        return std::vector<RecordedCall>(calls, calls + count);
    }

    std::string All() const {
        std::string all;
        for (const std::string& line : lines) all += line + "\n";
        return all;
    }

    testing_support::TestHive hive;
    std::vector<std::string> lines;
    EditorHost host{[this](const std::string& line) { lines.push_back(line); }};
    RecordedCallsFn recorded = nullptr;
    ForgetCallsFn forget = nullptr;
};

// Every call with a window gets the active document's view, a child of the
// frame: the plug-in finds the frame as the view's parent, and a command
// finds the frame it was told of.
TEST_F(FrameViewTest, ThePluginIsGivenTheActiveViewWhoseParentIsTheFrame) {
    host.PlayTodaysEditor();
    const HWND frame = host.Window();
    const HWND first = host.View();
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first, frame);
    EXPECT_EQ(GetParent(first), frame);
    EXPECT_EQ(GetAncestor(first, GA_ROOT), frame);
    EXPECT_EQ(GetWindowLongA(first, GWL_STYLE) & WS_CHILD, WS_CHILD);

    host.SendStartEvents();
    host.FireEvent(EVENT_SET_FOCUS, 0);
    host.RunCommand();
    BOOL checked = TRUE;
    EXPECT_TRUE(host.QueryStatus(checked));
    host.Request(kRequestQueryProperties, 0, 0);
    const std::vector<RecordedCall> calls = Calls();
    ASSERT_EQ(calls.size(), 6u) << All();
    const RecordedCallKind kinds[] = {kCallEvents, kCallEvents, kCallEvents, kCallCommand, kCallQueryStatus,
                                      kCallPlugInProc};
    for (std::size_t i = 0; i < calls.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(calls[i].kind, kinds[i]);
        EXPECT_EQ(calls[i].window, first);
        EXPECT_EQ(calls[i].parent, frame);
    }
    EXPECT_TRUE(calls[3].frameKnown) << "the command finds the frame of EVENT_CREATE_FRAME";
    // Questions are answered through the view as through the frame.
    EXPECT_EQ(calls[3].version, static_cast<LRESULT>(kTodaysDefaultVersion));

    // Each document its own view; the active one is handed over, the others hidden.
    ASSERT_TRUE(host.OpenDocument("b.txt"));
    const HWND second = host.View();
    EXPECT_NE(second, first);
    EXPECT_EQ(GetParent(second), frame);
    EXPECT_EQ(host.Documents()[1].view, second);
    EXPECT_TRUE(GetWindowLongA(second, GWL_STYLE) & WS_VISIBLE);
    EXPECT_FALSE(GetWindowLongA(first, GWL_STYLE) & WS_VISIBLE);
    forget();
    host.RunCommand();
    ASSERT_TRUE(host.SwitchTo("Untitled"));
    host.RunCommand();
    ASSERT_TRUE(host.Close("b.txt"));
    EXPECT_FALSE(IsWindow(second)) << "a closed document's view is gone";
    const std::vector<RecordedCall> later = Calls();
    std::vector<HWND> commandViews;
    for (const RecordedCall& call : later) {
        if (call.kind == kCallCommand) commandViews.push_back(call.window);
        EXPECT_EQ(call.parent, frame);
    }
    EXPECT_EQ(commandViews, (std::vector<HWND>{second, first}));
}

// EVENT_CREATE_FRAME right after EVENT_CREATE with the same command id, and
// EVENT_CLOSE_FRAME right before EVENT_CLOSE, each with the view, from v5.00;
// before that neither; today's editor sends EVENT_CLOSE without a window.
TEST_F(FrameViewTest, TheFrameEventsComeInTheEditorsOrderFromVersionFive) {
    struct Case {
        const char* name;
        bool todays;
        UINT version;
        bool frames;
    };
    const Case cases[] = {
        {"the old editor, no version", false, 0, false},
        {"v4.99", false, 4990, false},
        {"v5.00", false, 5000, true},
        {"v16.99", false, 16990, true},
        {"today's editor", true, 261000, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.todays) {
            host.PlayTodaysEditor(c.version);
        } else {
            host.PlayOldEditor(c.version);
        }
        forget();
        lines.clear();
        host.SendStartEvents();
        host.SendCloseEvents();
        const std::vector<RecordedCall> calls = Calls();
        std::vector<UINT> events;
        for (const RecordedCall& call : calls) events.push_back(call.events);
        if (!c.frames) {
            EXPECT_EQ(events, (std::vector<UINT>{EVENT_CREATE, EVENT_CLOSE})) << All();
            const std::string none = c.version ? "(an editor of this version sends no " : "(the old editor sends no ";
            EXPECT_EQ(lines, (std::vector<std::string>{"event EVENT_CREATE 0x7D00", none + "EVENT_CREATE_FRAME)",
                                                       none + "EVENT_CLOSE_FRAME)", "event EVENT_CLOSE 0x0"}));
            continue;
        }
        ASSERT_EQ(events, (std::vector<UINT>{EVENT_CREATE, EVENT_CREATE_FRAME, EVENT_CLOSE_FRAME, EVENT_CLOSE}))
            << All();
        EXPECT_EQ(LOWORD(calls[0].param), kPluginCommandId);
        EXPECT_EQ(LOWORD(calls[1].param), kPluginCommandId);
        for (std::size_t i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(calls[i].window, host.View());
            EXPECT_EQ(calls[i].parent, host.Window());
        }
        EXPECT_EQ(calls[3].window, c.todays ? nullptr : host.View());
        EXPECT_EQ(lines, (std::vector<std::string>{"event EVENT_CREATE 0x7D00", "event EVENT_CREATE_FRAME 0x7D00",
                                                   "event EVENT_CLOSE_FRAME 0x0", "event EVENT_CLOSE 0x0"}));
    }
}

// A message of the editor's range that the stand-in does not play is told by
// its number and answered 0, to the view and to the frame alike; those it
// plays are answered as before.
TEST_F(FrameViewTest, MessagesItDoesNotPlayAreToldByNumber) {
    host.PlayOldEditor(8000);
    host.RunCommand();
    const std::vector<RecordedCall> calls = Calls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].unplayedAnswer, 0);
    EXPECT_EQ(calls[0].version, 8000);
    ASSERT_EQ(host.Unplayed().size(), 2u);
    EXPECT_EQ(host.Unplayed()[0].message, kUnplayedMessage);
    EXPECT_EQ(host.Unplayed()[0].wParam, 0x2400u);
    EXPECT_EQ(host.Unplayed()[1].message, kLastEditorMessage);
    EXPECT_TRUE(host.Received().empty());
    const std::vector<std::string> told = {
        "the plug-in asked the editor's version (0x828): answered 8000",
        "the plug-in sent message 0x801 (wParam 0x2400), which the stand-in does not play: answered 0",
        "the plug-in sent message 0x8FF (wParam 0x7), which the stand-in does not play: answered 0",
    };
    EXPECT_EQ(lines, told) << All();
    // Messages below and above the range are the window's own.
    lines.clear();
    EXPECT_EQ(SendMessageA(host.Window(), kFirstEditorMessage - 1, 0, 0), 0);
    EXPECT_EQ(SendMessageA(host.View(), kLastEditorMessage + 1, 0, 0), 0);
    EXPECT_TRUE(lines.empty()) << All();
    EXPECT_EQ(host.Unplayed().size(), 2u);
}

}  // namespace
}  // namespace editor
