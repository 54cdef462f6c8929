#include "EditorLink.h"

#include "EventMask.h"
#include "MyMacrosSource.h"
#include "PluginSettings.h"
#include "RegistryPaths.h"

namespace {

// The numbers renewed from today's editor's list, or all 0 when it gave no answer.
void RenewOrForget(PluginSettings& settings) {
    if (settings.RenewMacroNumbers()) return;
    for (EventAssociation& association : settings.associations) {
        for (MacroRef& macro : association.macros) macro.number = 0;
    }
}

}  // namespace

void EditorLink::AskVersion(HWND liveWindow, PluginSettings& settings) {
    if (!liveWindow || _versionAsked) return;
    _versionAsked = true;
    const UINT version = static_cast<UINT>(_send(liveWindow, kMsgGetVersion, 0, 0));
    if (version < kTodaysEditorVersion) return;
    _todaysEditor = true;
    UseMyMacrosSource(&_myMacros);
    // The numbers loaded at start-up came from the old key, which today's
    // editor no longer keeps: none of them may be sent.
    RenewOrForget(settings);
}

void EditorLink::RenewNumbers(PluginSettings& settings) const {
    if (_todaysEditor) RenewOrForget(settings);
}

EditorCall::EditorCall(EditorLink& link, HWND window, PluginSettings& settings)
    : _link(link), _window(link.LiveWindow(window)), _outer(link.MyMacros().Window()) {
    _link.MyMacros().SetWindow(_window);
    try {
        _link.AskVersion(_window, settings);
    } catch (...) {
        _link.MyMacros().SetWindow(_outer);
        throw;
    }
}

void HandleEvents(EditorLink& link, PluginSettings& settings, DispatchState& state, HWND editor,
                  UINT events, LPARAM param, SendMessageFn send) {
    const EditorCall call(link, editor, settings);
    DispatchEvents(settings, state, call.Window(), events, param, send);
}

void AdoptSettings(EditorLink& link, PluginSettings& settings, const PluginSettings& working) {
    settings.associations = working.associations;
    settings.Disable = working.Disable;
    settings.LoggingExec = working.LoggingExec;
    // Today's editor may have been recognised only while the dialog was open,
    // after the copy was taken: its numbers may then be the old key's.
    link.RenewNumbers(settings);
    RecomputeEventMask(settings);
}

void ReloadSettings(EditorLink& link, PluginSettings& settings) {
    // The reload stays even when the dialog is then cancelled.
    settings.Load(kPluginKeyPath);
    RecomputeEventMask(settings);
    link.RenewNumbers(settings);
}
