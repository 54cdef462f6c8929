// A plug-in that records every call the editor makes into it, for the tests
// of the stand-in's windows. It keeps its frames as the maker's published SDK
// frame code does: a frame is the parent of the view that comes with an
// event, known from EVENT_CREATE_FRAME until EVENT_CLOSE_FRAME, and a command
// finds its frame from its view.
#include <windows.h>

#include <algorithm>
#include <vector>

#include "RecordingPlugin.h"

namespace {

constexpr UINT kEventCreateFrame = 0x10000;
constexpr UINT kEventCloseFrame = 0x20000;
constexpr UINT kEventClose = 0x800;

std::vector<RecordedCall> g_calls;
std::vector<HWND> g_frames;

bool KnowsFrame(HWND frame) { return std::find(g_frames.begin(), g_frames.end(), frame) != g_frames.end(); }

void Record(RecordedCall& call) {
    // The SDK asks the view's parent for every call with a window.
    call.parent = call.window && IsWindow(call.window) ? GetParent(call.window) : nullptr;
    call.frameKnown = call.parent && KnowsFrame(call.parent);
    g_calls.push_back(call);
}

}  // namespace

extern "C" __declspec(dllexport) void WINAPI OnCommand(HWND view) {
    RecordedCall call{kCallCommand, view};
    // Questions a command may ask: one the editor plays, one it does not, to
    // the view and to its frame.
    call.version = SendMessageW(view, 0x828, 0, 0);
    call.unplayedAnswer = SendMessageW(view, kUnplayedMessage, 0x2400, 0);
    if (HWND frame = GetParent(view)) SendMessageW(frame, kLastEditorMessage, 7, 0);
    Record(call);
}

extern "C" __declspec(dllexport) BOOL WINAPI QueryStatus(HWND view, BOOL* checked) {
    if (checked) *checked = FALSE;
    RecordedCall call{kCallQueryStatus, view};
    Record(call);
    return TRUE;
}

extern "C" __declspec(dllexport) void WINAPI OnEvents(HWND view, UINT events, LPARAM param) {
    RecordedCall call{kCallEvents, view};
    call.events = events;
    call.param = param;
    Record(call);
    if ((events & kEventCreateFrame) && call.parent && !KnowsFrame(call.parent)) g_frames.push_back(call.parent);
    if (events & kEventCloseFrame) g_frames.erase(std::remove(g_frames.begin(), g_frames.end(), call.parent), g_frames.end());
    // Previous versions of the editor send no EVENT_CLOSE_FRAME.
    if (events & kEventClose) g_frames.clear();
}

extern "C" __declspec(dllexport) UINT WINAPI GetMenuTextID() { return 0; }
extern "C" __declspec(dllexport) UINT WINAPI GetStatusMessageID() { return 0; }
extern "C" __declspec(dllexport) UINT WINAPI GetBitmapID() { return 0; }

extern "C" __declspec(dllexport) LRESULT WINAPI PlugInProc(HWND window, UINT message, WPARAM, LPARAM) {
    RecordedCall call{kCallPlugInProc, window};
    call.events = message;
    Record(call);
    return 0;
}

extern "C" __declspec(dllexport) const RecordedCall* WINAPI RecordedCalls(std::size_t* count) {
    *count = g_calls.size();
    return g_calls.data();
}

extern "C" __declspec(dllexport) void WINAPI ForgetCalls() { g_calls.clear(); }
