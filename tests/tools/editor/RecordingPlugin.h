// What the recording plug-in (RecordingPlugin.dll) keeps of each call the
// editor made into it, read by the tests through its export RecordedCalls.
#pragma once

#include <windows.h>

#include <cstddef>

enum RecordedCallKind : int { kCallCommand, kCallQueryStatus, kCallEvents, kCallPlugInProc };

// Sent by OnCommand: a message of the editor's range that the stand-in does
// not play (EE_QUERY_STATUS), to the view, and the range's last one to the frame.
constexpr UINT kUnplayedMessage = 0x801;
constexpr UINT kLastEditorMessage = 0x8FF;

struct RecordedCall {
    RecordedCallKind kind;
    HWND window;             // the window the editor passed
    UINT events = 0;         // OnEvents' events; PlugInProc's message
    LPARAM param = 0;        // OnEvents' parameter
    HWND parent = nullptr;   // GetParent of the window, when it is one
    bool frameKnown = false; // that parent is a frame the plug-in was told of (EVENT_CREATE_FRAME)
    LRESULT version = 0;     // OnCommand: the answer to EE_GET_VERSION, sent to the view
    LRESULT unplayedAnswer = -1;  // OnCommand: the answer to kUnplayedMessage
};

using RecordedCallsFn = const RecordedCall*(WINAPI*)(std::size_t*);
using ForgetCallsFn = void(WINAPI*)();
