// The editor's dark mode for the plug-in's dialogs, as the editor's own
// plug-ins take it: each dialog is handed to the editor at WM_INITDIALOG and
// WM_THEMECHANGED, and each WM_CTLCOLOR* is answered with the brush the
// editor returns for its device context (EE_INFO kInfoWmInitDialog,
// kInfoWmCtlColor, kInfoWmThemeChanged).
#pragma once

#include <windows.h>

#include "AfxDialogTheme.h"

class EditorDialogTheme : public CDialogTheme {
public:
    // The theme of the editor window `editor` (null: none to ask), which
    // reported `version`. Dark only when the editor has dark mode (v20.5 or
    // later) and tells that its theme is very dark: in every other editor,
    // and in a light theme, nothing is sent and the dialogs are the system's.
    EditorDialogTheme(HWND editor, UINT version);

    bool IsDark() const override { return _dark; }
    void InitDialog(HWND dialog) override;
    HBRUSH CtlColor(HDC dc) override;
    void ThemeChanged(HWND dialog) override;

private:
    LRESULT AskEditor(WPARAM request, LPARAM param) const;

    HWND _editor;
    bool _dark;
};

// The theme of the editor that drives the plug-in now: its last live window
// and its version (g_editorLink, g_dispatchState).
EditorDialogTheme CurrentEditorTheme();
