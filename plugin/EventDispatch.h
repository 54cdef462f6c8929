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
    // What the editor answered to EE_GET_VERSION (0: not asked, or no answer):
    // which events it sends, how a macro is run (EE_RUN_MACRO from v9.00,
    // EE_EXEC_COMMAND before and in an editor of unknown version), and how the
    // active document is asked.
    UINT editorVersion = 0;
    // The flags of the associations whose lists are being walked, by this call
    // or one it is nested in: a list never starts again from inside its own run.
    std::uint32_t running = 0;
};

// Takes the first association, in the settings order, whose flag shares a
// bit with `events`, and runs its macros one after the other, each to its
// end, when it is enabled, the editor sends its event, the list is not
// running already and, for an event of one document, that is the active one.
void DispatchEvents(PluginSettings& settings, DispatchState& state, HWND editor, UINT events,
                    LPARAM param, SendMessageFn send);
