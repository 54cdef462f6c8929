// Event dispatch: what OnEvents does, written against the operation that
// sends a message to the editor's window (SendMessageA in the DLL).
#pragma once

#include <windows.h>

#include <cstdint>

struct PluginSettings;

using SendMessageFn = LRESULT(WINAPI*)(HWND, UINT, WPARAM, LPARAM);

// Messages to the editor.
constexpr UINT kMsgCreateParam = 0x802;   // wParam: the saved EVENT_CREATE parameter
constexpr UINT kMsgExecCommand = 0x816;   // wParam: kMacroCommandBase + macro number
constexpr WPARAM kMacroCommandBase = 0x23FF;
// The editor has commands for My Macros 1..1024 only (0x2400..0x27FF).
constexpr std::int32_t kLastMacroNumber = 1024;

struct DispatchState {
    LPARAM savedCreateParam = 0;
};

// `editor`: a live window, or nullptr for none (nothing is then sent).
void DispatchEvents(PluginSettings& settings, DispatchState& state, HWND editor, UINT events,
                    LPARAM param, SendMessageFn send);
