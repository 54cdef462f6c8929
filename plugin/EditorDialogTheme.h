// The editor's dark mode for the plug-in's dialogs, as the editor's own
// plug-ins take it: each dialog is handed to the editor at WM_INITDIALOG and
// WM_THEMECHANGED, and each WM_CTLCOLOR* is answered with the brush the
// editor returns for its device context (EE_INFO kInfoWmInitDialog,
// kInfoWmCtlColor, kInfoWmThemeChanged), all through the editor link.
#pragma once

#include <windows.h>

#include "AfxDialogTheme.h"

class EditorLink;

class EditorDialogTheme : public CDialogTheme {
public:
    // The theme of the editor that `link` speaks to (its window of the
    // moment), which reported `version`. Dark only when the editor has dark
    // mode (v20.5 or later) and tells that its theme is very dark: in every
    // other editor, and in a light theme, nothing more is sent and the
    // dialogs are the system's.
    EditorDialogTheme(const EditorLink& link, UINT version);

    bool IsDark() const override { return _dark; }
    void InitDialog(HWND dialog) override;
    HBRUSH CtlColor(HDC dc) override;
    void ThemeChanged(HWND dialog) override;

private:
    // The editor's answer to `request`; 0 when it could not be asked.
    LRESULT AskEditor(WPARAM request, LPARAM param) const;

    const EditorLink& _link;
    bool _dark;
};

// The theme of the editor that drives the plug-in now (g_editorLink,
// g_dispatchState).
EditorDialogTheme CurrentEditorTheme();
