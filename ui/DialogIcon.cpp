/*
 * Takes over a dialog's icon control and reloads its picture at the size the window's DPI calls
 * for, once at binding and again after each DPI change.
 */
#include "DialogIcon.h"

namespace {

constexpr int kIconSizeAt96 = 32;

}  // namespace

void CDialogIcon::Bind(CWnd& dialog, UINT iconId) {
    _iconId = iconId;
    for (HWND child = ::GetWindow(dialog.GetSafeHwnd(), GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        if ((::GetWindowLongW(child, GWL_STYLE) & SS_TYPEMASK) != SS_ICON) continue;
        if (SubclassWindow(child)) Fit(false);
        return;
    }
}

void CDialogIcon::Fit(bool always) {
    const UINT dpi = AfxGetDpiForWindow(_hWnd);
    // At binding, 96 DPI needs no reload. After a change it does, since the control may still hold
    // a larger icon: 144 DPI gives 32 * 144 / 96 = 48 pixels.
    if (dpi == USER_DEFAULT_SCREEN_DPI && !always) return;
    const int size = ::MulDiv(kIconSizeAt96, static_cast<int>(dpi), USER_DEFAULT_SCREEN_DPI);
    auto* icon = static_cast<HICON>(
        ::LoadImageW(AfxGetResourceHandle(), MAKEINTRESOURCEW(_iconId), IMAGE_ICON, size, size, 0));
    if (!icon) return;
    // The control shows the new icon at its size before the old one goes.
    SendMessage(STM_SETICON, reinterpret_cast<WPARAM>(icon));
    _icon.Reset(icon);
}

LRESULT CDialogIcon::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    const LRESULT result = CStatic::WindowProc(message, wParam, lParam);
    if (message == AFX_WM_DPICHANGED_AFTERPARENT) Fit(true);
    return result;
}
