// The seven entry points through which the editor drives the plug-in. Each
// makes the plug-in's module state current for the length of the call (but
// OnEvents for an event that can act on nothing returns before), and
// none lets an exception reach the editor: one that escapes ends the call
// with the export's neutral result.
#include <windows.h>

#include <cstdint>
#include <utility>

#include "AfxModuleState.h"
#include "ConfigSequence.h"
#include "EditorLink.h"
#include "EventMask.h"
#include "PlugInRequests.h"
#include "PluginApp.h"
#include "PluginResources.h"
#include "PluginSettings.h"
#include "RecentRuns.h"

extern "C" {

void WINAPI OnCommand(HWND editor) {
    AFX_MAINTAIN_STATE2 state(AfxGetStaticModuleState());
    try {
        // Without a window of its own its reload asks the editor's last live one.
        const EditorCall call(g_editorLink, editor, g_settings, g_dispatchState, /*keepsLastWindow=*/true);
        RunConfigSequence(ConfigStart::command);
    } catch (...) {
        RecomputeEventMask(g_settings, g_dispatchState);  // for whatever part of an adoption took place
    }
}

BOOL WINAPI QueryStatus(HWND editor, BOOL* checked) {
    AFX_MAINTAIN_STATE2 state(AfxGetStaticModuleState());
    try {
        const EditorCall call(g_editorLink, editor, g_settings, g_dispatchState);
    } catch (...) {
    }
    if (checked) *checked = FALSE;
    return TRUE;
}

void WINAPI OnEvents(HWND editor, UINT events, LPARAM param) {
    // Before anything else: most events come on every keystroke and act on nothing.
    if (!(events & g_eventMask)) return;
    AFX_MAINTAIN_STATE2 state(AfxGetStaticModuleState());
    try {
        DispatchVerdict verdict = HandleEvents(g_editorLink, g_settings, g_dispatchState, editor, events, param);
        if (RecentRuns::Keeps(verdict)) {
            SYSTEMTIME now;
            ::GetLocalTime(&now);
            TimeOfDay time;
            time.hour = static_cast<std::uint8_t>(now.wHour);
            time.minute = static_cast<std::uint8_t>(now.wMinute);
            time.second = static_cast<std::uint8_t>(now.wSecond);
            g_recentRuns.Add(time, std::move(verdict));
        }
    } catch (...) {
    }
}

UINT WINAPI GetMenuTextID() {
    AFX_MAINTAIN_STATE2 state(AfxGetStaticModuleState());
    return kMenuTextId;
}

UINT WINAPI GetStatusMessageID() {
    AFX_MAINTAIN_STATE2 state(AfxGetStaticModuleState());
    return kStatusMessageId;
}

UINT WINAPI GetBitmapID() {
    AFX_MAINTAIN_STATE2 state(AfxGetStaticModuleState());
    return kSmallBitmapId;
}

LRESULT WINAPI PlugInProc(HWND editor, UINT number, WPARAM wParam, LPARAM lParam) {
    AFX_MAINTAIN_STATE2 state(AfxGetStaticModuleState());
    try {
        // Its window is no editor window that counts (the properties request
        // may come with another): My Macros are asked of the last one.
        return HandlePlugInRequest(g_editorLink.LiveWindow(editor), number, wParam, lParam);
    } catch (...) {
        RecomputeEventMask(g_settings, g_dispatchState);  // for whatever part of an adoption took place
        return 0;
    }
}

}  // extern "C"
