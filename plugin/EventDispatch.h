// Event dispatch: what OnEvents does, written against the operation that
// sends a message to the editor's window (SendMessageA in the DLL).
#pragma once

#include <windows.h>

#include <cstdint>

#include "EditorInterface.h"

struct PluginSettings;

using SendMessageFn = LRESULT(WINAPI*)(HWND, UINT, WPARAM, LPARAM);

struct DispatchState {
    LPARAM savedCreateParam = 0;
};

void DispatchEvents(PluginSettings& settings, DispatchState& state, HWND editor, UINT events,
                    LPARAM param, SendMessageFn send);
