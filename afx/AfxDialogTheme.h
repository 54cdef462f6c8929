// How the dialogs look in a host with a theme of its own (an editor in dark
// mode): an object the program provides, to which every CDialog hands its
// window at WM_INITDIALOG and WM_THEMECHANGED and the device context of each
// WM_CTLCOLOR* message. With none set, the default, the dialogs are exactly
// what the system draws. The framework knows nothing of the host behind it.
#pragma once

#include <windows.h>

class CDialogTheme {
public:
    virtual ~CDialogTheme() = default;
    // At WM_INITDIALOG, once the dialog has set itself up.
    virtual void InitDialog(HWND dialog) = 0;
    // For a WM_CTLCOLOR* message with device context `dc`: the brush the
    // control is painted with, its colours set on `dc`; null leaves it to the
    // system.
    virtual HBRUSH CtlColor(HDC dc) = 0;
    // At WM_THEMECHANGED.
    virtual void ThemeChanged(HWND dialog) = 0;
    // Whether the background is dark, so that a text of a colour of its own
    // (a link) takes its variant for a dark background.
    virtual bool IsDark() const = 0;
};

// The theme of the dialogs opened from now on on this module's thread; null
// for none.
CDialogTheme* AfxGetDialogTheme();
void AfxSetDialogTheme(CDialogTheme* theme);

// Sets a theme for its lifetime and then restores the one before.
class AfxDialogThemeScope {
public:
    explicit AfxDialogThemeScope(CDialogTheme* theme) : _previous(AfxGetDialogTheme()) { AfxSetDialogTheme(theme); }
    ~AfxDialogThemeScope() { AfxSetDialogTheme(_previous); }
    AfxDialogThemeScope(const AfxDialogThemeScope&) = delete;
    AfxDialogThemeScope& operator=(const AfxDialogThemeScope&) = delete;

private:
    CDialogTheme* _previous;
};
