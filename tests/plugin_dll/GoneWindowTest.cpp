// A view the editor has already destroyed: its handle still comes with events
// (the editor's own frame tests IsWindow before every event but EVENT_CLOSE
// for that reason). Through the real DLL, in the old editor and today's: a
// handle that is no window is treated like none. Nothing is sent to it, no
// question is asked of it, the log names nothing, and what needs no window
// still happens.
#include <windows.h>

#include <string>
#include <vector>

#include "EditorMessages.h"
#include "PluginDllFixture.h"

namespace plugin_dll_tests {
namespace {

using testing_support::TempDir;
using testing_support::TestHive;

const std::vector<std::string> kMacros = {"C:\\Macros\\one.jsee", "C:\\Macros\\two.jsee",
                                          "C:\\Macros\\three.jsee"};
constexpr UINT kModified = 0x40, kCreate = 0x400, kSetFocus = 0x2000, kFileOpened = 0x8000;
constexpr LPARAM kCreateParam = 0x5A5A;

struct EditorCase {
    const char* name;
    bool todays;
};
// The old one does not answer EE_GET_VERSION at all.
const EditorCase kEditors[] = {{"the old editor", false}, {"today's editor", true}};

class GoneWindowTest : public PluginDllTest {
protected:
    // EVENT_FILE_OPENED runs two and three, logged.
    void LoadIn(const EditorCase& editorCase) {
        TestHive::DeleteTree("Software\\EmSoft");
        TestHive::SetMyMacros(kMacros);
        BindInRegistry("EVENT_FILE_OPENED", true, {kMacros[1], kMacros[2]}, {2, 3});
        TestHive::SetDword(Key(""), "LoggingExec", 1);
        const std::string own = folder.File("round" + std::to_string(_round++));
        ASSERT_TRUE(CreateDirectoryA(own.c_str(), nullptr));
        Load(CopyDllInto(own));
        if (editorCase.todays) Host().PlayTodaysEditor();
    }

    // A second view of the editor, given EVENT_CREATE while it lives and then destroyed.
    HWND ViewThatIsGone() {
        HWND view = CreateWindowExA(0, "STATIC", "view", 0, 0, 0, 10, 10, nullptr, nullptr,
                                    GetModuleHandleA(nullptr), nullptr);
        EXPECT_NE(view, nullptr);
        Events(view, kCreate, 1);
        DestroyWindow(view);
        EXPECT_FALSE(IsWindow(view));
        return view;
    }

    void Events(HWND window, UINT events, LPARAM param = 0) {
        Host().Plugin().Exports().OnEvents(window, events, param);
    }

    std::size_t Asked(UINT message) {
        std::size_t count = 0;
        for (const editor::EditorQuery& q : Host().Queries()) count += q.message == message;
        return count;
    }

    std::string Log() const { return TempDir::ReadAll(Beside("Bramblehook.log")); }

private:
    int _round = 0;
};

TEST_F(GoneWindowTest, NoMacroGoesToAViewThatIsGoneAndTheLogSaysNothingRan) {
    for (const EditorCase& editorCase : kEditors) {
        SCOPED_TRACE(editorCase.name);
        TearDown();
        LoadIn(editorCase);
        // Today's editor is recognised by the live window first.
        Events(Editor(), kSetFocus);
        const HWND gone = ViewThatIsGone();
        Host().ClearReceived();
        const std::size_t asked = Host().Queries().size();

        Events(gone, kFileOpened);
        Events(gone, kFileOpened | kSetFocus);
        // Its parameter is kept though its handle is gone; the reply goes
        // to no window.
        Events(gone, kCreate | kModified, kCreateParam);
        Events(gone, kModified);
        EXPECT_EQ(Log(), "");
        EXPECT_TRUE(Host().Received().empty());
        EXPECT_EQ(Host().Queries().size(), asked);

        // The live view: the parameter that came with the gone one, and its macros.
        Events(Editor(), kModified);
        ASSERT_EQ(Host().Received().size(), 1u);
        EXPECT_EQ(Host().Received()[0].message, 0x802u);
        EXPECT_EQ(Host().Received()[0].wParam, static_cast<WPARAM>(kCreateParam));
        Host().ClearReceived();
        Events(Editor(), kFileOpened);
        EXPECT_EQ(MacroCommands(), (std::vector<WPARAM>{0x2401, 0x2402}));
        EXPECT_EQ(Log(),
                  "EVENT_FILE_OPENED: 2: C:\\Macros\\two.jsee\r\n"
                  "EVENT_FILE_OPENED: 3: C:\\Macros\\three.jsee\r\n");
    }
}

TEST_F(GoneWindowTest, AFocusFromAViewThatIsGoneKeepsTodaysNumbers) {
    LoadIn(kEditors[1]);
    // The editor's own list: three, two, one.
    Host().SetOwnMacros({L"C:\\Macros\\three.jsee", L"C:\\Macros\\two.jsee", L"C:\\Macros\\one.jsee"});
    Events(Editor(), kSetFocus);
    ASSERT_EQ(Asked(kMsgGetVersion), 1u);
    const HWND gone = ViewThatIsGone();
    const std::size_t asked = Host().Queries().size();

    Events(gone, kSetFocus);
    EXPECT_EQ(Host().Queries().size(), asked) << "nothing asked of the live view either";
    Host().ClearReceived();
    Events(Editor(), kFileOpened);
    EXPECT_EQ(MacroCommands(), (std::vector<WPARAM>{0x2401, 0x2400})) << "the numbers stayed";

    // An empty answer from a live window is an empty list.
    Host().SetOwnMacros({});
    Events(Editor(), kSetFocus);
    Host().ClearReceived();
    Events(Editor(), kFileOpened);
    EXPECT_TRUE(MacroCommands().empty());
    // A gone view's focus does not bring the numbers back either.
    Host().SetOwnMacros({L"C:\\Macros\\two.jsee", L"C:\\Macros\\three.jsee"});
    Events(gone, kSetFocus);
    Host().ClearReceived();
    Events(Editor(), kFileOpened);
    EXPECT_TRUE(MacroCommands().empty());
}

// A view that passes the editor's messages on to the editor window and
// closes itself once it has run a macro, as a macro that closes its view
// makes it.
HWND g_editorWindow = nullptr;

LRESULT CALLBACK ViewClosedByItsMacro(HWND view, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message < 0x800 || message > 0x8FF) return DefWindowProcA(view, message, wParam, lParam);
    const LRESULT answer = SendMessageA(g_editorWindow, message, wParam, lParam);
    if (message == kMsgExecCommand || message == kMsgRunMacro) DestroyWindow(view);
    return answer;
}

// The window is asked before each send: once the first macro has closed the
// view, nothing more goes to its handle and the log names the one run.
TEST_F(GoneWindowTest, AMacroThatClosesItsViewEndsItsList) {
    WNDCLASSA viewClass = {};
    viewClass.lpfnWndProc = ViewClosedByItsMacro;
    viewClass.hInstance = GetModuleHandleA(nullptr);
    viewClass.lpszClassName = "BramblehookTestClosingView";
    RegisterClassA(&viewClass);
    for (const EditorCase& editorCase : kEditors) {
        SCOPED_TRACE(editorCase.name);
        TearDown();
        LoadIn(editorCase);
        g_editorWindow = Editor();
        HWND view = CreateWindowExA(0, viewClass.lpszClassName, "view", 0, 0, 0, 10, 10, nullptr, nullptr,
                                    GetModuleHandleA(nullptr), nullptr);
        ASSERT_NE(view, nullptr);
        Events(view, kCreate, 1);
        Host().ClearReceived();
        Events(view, kFileOpened);
        EXPECT_FALSE(IsWindow(view));
        EXPECT_EQ(MacroCommands(), (std::vector<WPARAM>{0x2401}));
        EXPECT_EQ(Log(), "EVENT_FILE_OPENED: 2: C:\\Macros\\two.jsee\r\n");
    }
}

}  // namespace
}  // namespace plugin_dll_tests
