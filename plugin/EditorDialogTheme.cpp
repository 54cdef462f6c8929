#include "EditorDialogTheme.h"

#include "EditorInterface.h"
#include "EditorLink.h"
#include "PluginApp.h"

EditorDialogTheme::EditorDialogTheme(const EditorLink& link, UINT version)
    : _link(link), _dark(IsAtLeast(version, kVersionDarkMode) && AskEditor(kInfoIsVeryDark, 0) == TRUE) {}

LRESULT EditorDialogTheme::AskEditor(WPARAM request, LPARAM param) const {
    return _link.Info(_link.Window(), request, param).value_or(0);
}

void EditorDialogTheme::InitDialog(HWND dialog) {
    if (_dark) AskEditor(kInfoWmInitDialog, reinterpret_cast<LPARAM>(dialog));
}

HBRUSH EditorDialogTheme::CtlColor(HDC dc) {
    if (!_dark) return nullptr;
    return reinterpret_cast<HBRUSH>(AskEditor(kInfoWmCtlColor, reinterpret_cast<LPARAM>(dc)));
}

void EditorDialogTheme::ThemeChanged(HWND dialog) {
    if (_dark) AskEditor(kInfoWmThemeChanged, reinterpret_cast<LPARAM>(dialog));
}

EditorDialogTheme CurrentEditorTheme() { return EditorDialogTheme(g_editorLink, g_dispatchState.editorVersion); }
