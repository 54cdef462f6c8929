// What the plug-in knows of the editor that drives it: the window of the call
// in progress, its version, and whether it is today's editor (v17 or later),
// which keeps My Macros itself and no longer in its old registry key. Written
// against the operations that tell a live window and send it a message
// (IsWindow and SendMessageW in the DLL, g_editorLink).
#pragma once

#include <windows.h>

#include "EditorMyMacros.h"
#include "EventDispatch.h"

struct PluginSettings;

class EditorLink {
public:
    constexpr EditorLink(IsWindowFn isWindow, SendMessageWFn send)
        : _isWindow(isWindow), _send(send), _myMacros(isWindow, send) {}
    EditorLink(const EditorLink&) = delete;
    EditorLink& operator=(const EditorLink&) = delete;

    // `window` if it is a live window, else nullptr: a handle that is no window
    // (a view the editor has already destroyed) is treated like none.
    HWND LiveWindow(HWND window) const { return window && _isWindow(window) ? window : nullptr; }

    // The first live window asks the editor its version (EE_GET_VERSION),
    // which dispatch and the event mask then follow (`state`); today's editor
    // then answers for My Macros, and the number of every bound macro of
    // `settings` is renewed from its list at once. An editor below 17000, or
    // one that does not answer, keeps the registry key.
    void AskVersion(HWND liveWindow, PluginSettings& settings, DispatchState& state);

    // After a load or the dialog's OK in today's editor, renews the number of
    // every bound macro from its list: numbers stored in the plug-in's key, or
    // copied before the editor was recognised, may come from the old list.
    // With no answer (no live window to ask) none of them can be trusted:
    // all become 0, and run nothing until a focus renews them.
    void RenewNumbers(PluginSettings& settings) const;

    EditorMyMacros& MyMacros() { return _myMacros; }

private:
    IsWindowFn _isWindow;
    SendMessageWFn _send;
    EditorMyMacros _myMacros;
    bool _versionAsked = false;
    bool _todaysEditor = false;
};

// One call of the editor into the plug-in that brings its window (OnEvents,
// OnCommand, QueryStatus). A live window is asked the version if none has
// been yet, and is the one asked for My Macros from then on: the last live
// window a call brought. A handle that is no window, or none, leaves My
// Macros with no window to ask for the length of the call (no answer: the
// numbers stay as they are), and the window before it afterwards.
class EditorCall {
public:
    EditorCall(EditorLink& link, HWND window, PluginSettings& settings, DispatchState& state);
    ~EditorCall() {
        if (!_window) _link.MyMacros().SetWindow(_outer);
    }
    EditorCall(const EditorCall&) = delete;
    EditorCall& operator=(const EditorCall&) = delete;

    // The call's window if it is live, else nullptr.
    HWND Window() const { return _window; }

private:
    EditorLink& _link;
    HWND _window;
    HWND _outer;
};

// What OnEvents does once its mask test has passed: the call's window, then
// dispatch to it (to none when it is no live window).
void HandleEvents(EditorLink& link, PluginSettings& settings, DispatchState& state, HWND editor,
                  UINT events, LPARAM param, SendMessageFn send);

// Makes `adopted` the settings: assigned whole, the numbers renewed in
// today's editor, the event mask recomputed for the editor's version. A call
// that is walking a list meanwhile looks everything up again after each send.
void AdoptSettings(EditorLink& link, PluginSettings& settings, PluginSettings adopted,
                   const DispatchState& state);

// The DLL's link (ModuleGlobals.cpp).
extern EditorLink g_editorLink;
