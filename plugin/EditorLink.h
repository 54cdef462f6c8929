// The plug-in's one way to the editor: every message it sends to the
// editor's window leaves through the link, which tells first whether that
// window is still alive (a macro may close the view it ran in, and a handle
// that is no window may be reused). Also what the plug-in knows of the editor
// that drives it: the window questions go to, its version, and whether it is
// today's editor (v17 or later), which keeps My Macros itself and no longer
// in its old registry key. Written against the operations that tell a live
// window and send it a message (IsWindow and SendMessageW in the DLL,
// g_editorLink).
#pragma once

#include <windows.h>

#include <optional>

#include "EditorInterface.h"
#include "EditorMyMacros.h"
#include "EditorStore.h"
#include "EventDispatch.h"

struct PluginSettings;

using IsWindowFn = BOOL(WINAPI*)(HWND);

class EditorLink {
public:
    EditorLink(IsWindowFn isWindow, SendMessageFn send)
        : _isWindow(isWindow), _send(send), _myMacros(*this), _editorStore(*this) {}
    EditorLink(const EditorLink&) = delete;
    EditorLink& operator=(const EditorLink&) = delete;

    // `window` if it is a live window, else nullptr: a handle that is no window
    // (a view the editor has already destroyed) is treated like none.
    HWND LiveWindow(HWND window) const { return window && _isWindow(window) ? window : nullptr; }

    // The editor's messages, one each. Every one is sent only when `window`
    // is a live window right before the send, and gives the editor's raw
    // answer; nullopt when nothing was sent (no window, or one that is gone).
    // 0x802: the editor renews the toolbar button of plug-in command `command`.
    std::optional<LRESULT> UpdateToolbar(HWND window, WPARAM command) const;
    // 0x816: the editor carries out `command` (a My Macro: its run, which may
    // call back into the plug-in); the answer means nothing.
    std::optional<LRESULT> ExecCommand(HWND window, WPARAM command) const;
    // 0x828: the editor's version (see InThousandths); 0 from an editor that does not know it.
    std::optional<LRESULT> GetVersion(HWND window) const;
    // 0x83A: the answer to EE_INFO request `request` with argument `param`.
    std::optional<LRESULT> Info(HWND window, WPARAM request, LPARAM param) const;
    // 0x832: the configuration name of the document `which` names (0: the
    // active one; MAKEWPARAM(0, index + 1)) into `buffer` (kConfigNameSize
    // wide characters); the answer means nothing.
    std::optional<LRESULT> GetConfigW(HWND window, WPARAM which, wchar_t* buffer) const;
    // 0x857: the long title of command `command` into `buffer` (MAX_PATH
    // wide characters); nonzero for a valid command id.
    std::optional<LRESULT> QueryString(HWND window, WPARAM command, wchar_t* buffer) const;
    // 0x85F: runs the macro `info` names; an HRESULT (S_OK, S_FALSE,
    // S_EDIT_TEMP: it ran; a failure code: it did not).
    std::optional<LRESULT> RunMacro(HWND window, RunMacroInfo& info) const;
    // 0x855: writes the value `info` names (or deletes it, or its whole
    // section); a Win32 error code, ERROR_SUCCESS when done.
    std::optional<LRESULT> RegSetValue(HWND window, const RegSetValueInfo& info) const;
    // 0x856: reads the value `info` names into its buffer; a Win32 error code,
    // ERROR_SUCCESS when done.
    std::optional<LRESULT> RegQueryValue(HWND window, RegQueryValueInfo& info) const;
    // 0x850: every configuration's name into `buffer` of `size` UTF-16
    // characters, each ended by a zero and a zero after the last; the size
    // the whole list needs (`size` 0, `buffer` null: only that).
    std::optional<LRESULT> EnumConfig(HWND window, wchar_t* buffer, WPARAM size) const;

    // The window that questions outside a call's own go to: the window of
    // the call in progress, or the last live one a call brought (which may
    // have gone since: every send asks again).
    HWND Window() const { return _window; }
    void SetWindow(HWND window) { _window = window; }

    // The first live window asks the editor its version (EE_GET_VERSION),
    // which dispatch and the event mask then follow (`state`); from v9.00,
    // which runs a macro by its path, the number of every bound macro is
    // renewed from the list at once, so that a macro no longer listed is not
    // sent; today's editor answers for that list itself. An editor below
    // 17000, or one that does not answer, keeps the registry key.
    // An editor of v8.00 or later is asked once whether it keeps its
    // settings in INI files (EI_USE_INI); if it does, the plug-in's settings
    // are its store's from then on (Portable): they are loaded from it and
    // adopted whole, and the first time its section is empty while the
    // registry holds the plug-in key, the settings the start-up read from
    // the registry are written to it instead (the registry is only read).
    void AskVersion(HWND liveWindow, PluginSettings& settings, DispatchState& state);

    // Whether the settings live in the editor's store (a portable editor)
    // rather than in the registry; false until the first live window.
    bool Portable() const { return _portable; }
    EditorStore& PortableStore() { return _editorStore; }

    // After a load or the dialog's OK in an editor that runs macros by their
    // path (v9.00 on), renews the number of every bound macro from its list:
    // numbers stored in the plug-in's key, or copied before the editor was
    // recognised, may come from an older list (in today's editor, from the
    // old key it no longer keeps).
    // With no answer (no live window to ask) none of them can be trusted:
    // all become 0, and run nothing until a focus renews them.
    void RenewNumbers(PluginSettings& settings) const;

    EditorMyMacros& MyMacros() { return _myMacros; }

private:
    std::optional<LRESULT> Send(HWND window, UINT message, WPARAM wParam, LPARAM lParam) const;

    IsWindowFn _isWindow;
    SendMessageFn _send;
    HWND _window = nullptr;
    // The settings of a portable editor, loaded over fresh ones.
    PluginSettings PortableSettings(const PluginSettings& fromRegistry);

    EditorMyMacros _myMacros;
    EditorStore _editorStore;
    bool _runsByPath = false;  // v9.00 on: a macro is sent by its path, which must still be listed
    bool _portable = false;
};

// One call of the editor into the plug-in that brings its window (OnEvents,
// OnCommand, QueryStatus). A live window is asked the version if none has
// been yet, and is the one asked for My Macros from then on: the last live
// window a call brought. A handle that is no window, or none, leaves the
// questions with no window to ask for the length of the call (no answer: the
// numbers stay as they are), and the window before it afterwards; unless
// the call `keepsLastWindow` (the plug-in's command, whose reload must ask
// the editor), when the last live window is asked instead.
class EditorCall {
public:
    EditorCall(EditorLink& link, HWND window, PluginSettings& settings, DispatchState& state,
               bool keepsLastWindow = false);
    ~EditorCall() {
        if (!_window) _link.SetWindow(_outer);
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
// dispatch to it (to none when it is no live window); what dispatch decided.
DispatchVerdict HandleEvents(EditorLink& link, PluginSettings& settings, DispatchState& state, HWND editor,
                             UINT events, LPARAM param);

// Makes `adopted` the settings: assigned whole, the numbers renewed in
// today's editor, the event mask recomputed for the editor's
// version. A call that is walking a list meanwhile looks everything up again
// after each send.
void AdoptSettings(EditorLink& link, PluginSettings& settings, PluginSettings adopted,
                   const DispatchState& state);

// The DLL's link (ModuleGlobals.cpp).
extern EditorLink g_editorLink;
