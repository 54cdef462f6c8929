#include "EditorLink.h"

#include <utility>

#include "EditorInterface.h"
#include "EventMask.h"
#include "MyMacrosSource.h"
#include "PluginSettings.h"

namespace {

// The numbers renewed from today's editor's list, or all 0 when it gave no answer.
void RenewOrForget(PluginSettings& settings) {
    if (settings.RenewMacroNumbers()) return;
    for (EventAssociation& association : settings.associations) {
        for (MacroRef& macro : association.macros) macro.number = 0;
    }
}

}  // namespace

void EditorLink::AskVersion(HWND liveWindow, PluginSettings& settings, DispatchState& state) {
    if (!liveWindow || _versionAsked) return;
    _versionAsked = true;
    const UINT version = static_cast<UINT>(_send(liveWindow, kMsgGetVersion, 0, 0));
    // From now on the events it sends can act, and its macros run as it can run them.
    state.editorVersion = version;
    RecomputeEventMask(settings, version);
    if (!IsAtLeast(version, kVersionTodaysEditor)) return;
    _todaysEditor = true;
    UseMyMacrosSource(&_myMacros);
    // The numbers loaded at start-up came from the old key, which today's
    // editor no longer keeps: none of them may be sent.
    RenewOrForget(settings);
}

void EditorLink::RenewNumbers(PluginSettings& settings) const {
    if (_todaysEditor) RenewOrForget(settings);
}

EditorCall::EditorCall(EditorLink& link, HWND window, PluginSettings& settings, DispatchState& state)
    : _link(link), _window(link.LiveWindow(window)), _outer(link.MyMacros().Window()) {
    _link.MyMacros().SetWindow(_window);
    try {
        _link.AskVersion(_window, settings, state);
    } catch (...) {
        _link.MyMacros().SetWindow(_outer);
        throw;
    }
}

void HandleEvents(EditorLink& link, PluginSettings& settings, DispatchState& state, HWND editor,
                  UINT events, LPARAM param, SendMessageFn send) {
    const EditorCall call(link, editor, settings, state);
    DispatchEvents(settings, state, call.Window(), events, param, send);
}

void AdoptSettings(EditorLink& link, PluginSettings& settings, PluginSettings adopted,
                   const DispatchState& state) {
    settings = std::move(adopted);
    link.RenewNumbers(settings);
    RecomputeEventMask(settings, state.editorVersion);
}
