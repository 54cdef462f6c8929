// Event dispatch: what OnEvents does, written against the editor link, the
// plug-in's one way to the editor's window.
#pragma once

#include <windows.h>

#include <cstdint>

#include "DispatchVerdict.h"
#include "EditorInterface.h"
#include "RunContext.h"

class EditorLink;
struct PluginSettings;

using SendMessageFn = LRESULT(WINAPI*)(HWND, UINT, WPARAM, LPARAM);

struct DispatchState {
    LPARAM savedCreateParam = 0;
    // What the editor answered to EE_GET_VERSION (0: not asked, or no answer):
    // which events it sends, how a macro is run (EE_RUN_MACRO from v9.00,
    // EE_EXEC_COMMAND before and in an editor of unknown version), and how the
    // active document is asked.
    UINT editorVersion = 0;
    // Whether it has been asked: by the first call that brought a live window.
    bool versionAsked = false;
    // The flags of the associations whose lists are being walked, by this call
    // or one it is nested in: a list never starts again from inside its own run.
    std::uint32_t running = 0;
    // The run's context as the plug-in last wrote it (RunContext.h).
    RunContextWritten context;
};

// Takes the first association, in the settings order, whose flag shares a
// bit with `events`, and runs its macros one after the other, each to its
// end, when it is enabled, the editor sends its event, the list is not
// running already and, for an event of one document, that is the active one;
// a macro bound with a condition runs only when the active document meets it
// (MacroConditions.h), and from v9.00 each run is preceded by its context
// (RunContext.h).
// Before each macro after the first it looks again: the rest of the list
// runs only while Disable is off, the association still enabled and the
// window alive. `editor`: a live window, or nullptr for none (nothing is
// then sent). What it did, or why it ran nothing.
DispatchVerdict DispatchEvents(PluginSettings& settings, DispatchState& state, const EditorLink& link,
                               HWND editor, UINT events, LPARAM param);
