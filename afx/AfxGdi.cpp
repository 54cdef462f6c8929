/*
 * Manages the lifetime of font, cursor and icon handles, measures text and finds a window's DPI.
 * An owner holds at most one handle: replacing it destroys the old one, and moving it out leaves
 * null behind, so the source has nothing left to destroy. A window's DC is obtained in the
 * constructor and released in the destructor.
 */
#include "AfxGdi.h"

#include "AfxWnd.h"

CFont& CFont::operator=(CFont&& other) noexcept {
    if (this != &other) Attach(other.Detach());
    return *this;
}

BOOL CFont::CreateFontIndirect(const LOGFONTW* logFont) {
    HFONT font = ::CreateFontIndirectW(logFont);
    if (!font) return FALSE;
    // Attach deletes the old font, so it runs only once the new one exists.
    Attach(font);
    return TRUE;
}

BOOL CFont::DeleteObject() {
    if (!_hObject) return FALSE;
    const BOOL deleted = ::DeleteObject(_hObject);
    _hObject = nullptr;
    return deleted;
}

void CFont::Attach(HFONT font) {
    // Attaching the font already held must not delete it, or a dead handle would be stored.
    if (font == _hObject) return;
    DeleteObject();
    _hObject = font;
}

HFONT CFont::Detach() {
    HFONT font = _hObject;
    _hObject = nullptr;
    return font;
}

SIZE CDC::GetTextExtent(const AfxWString& text) const {
    SIZE size = {0, 0};
    if (!::GetTextExtentPoint32W(_hDC, text.c_str(), static_cast<int>(text.size()), &size)) {
        size = {0, 0};
    }
    return size;
}

// The handle is kept because ReleaseDC needs the same window again in the destructor.
CClientDC::CClientDC(CWnd* window) : CDC(::GetDC(window->GetSafeHwnd())), _hWnd(window->GetSafeHwnd()) {}

CClientDC::~CClientDC() {
    if (_hDC) ::ReleaseDC(_hWnd, _hDC);
}

AfxCursor& AfxCursor::operator=(AfxCursor&& other) noexcept {
    if (this != &other) {
        Reset(other._hCursor);
        other._hCursor = nullptr;
    }
    return *this;
}

void AfxCursor::Reset(HCURSOR cursor) {
    if (_hCursor && _hCursor != cursor) ::DestroyCursor(_hCursor);
    _hCursor = cursor;
}

void AfxIcon::Reset(HICON icon) {
    if (_hIcon && _hIcon != icon) ::DestroyIcon(_hIcon);
    _hIcon = icon;
}

UINT AfxGetDpiForWindow(HWND window) {
    using GetDpi = UINT(WINAPI*)(HWND);
    // Looked up each time (a DPI is asked only as a dialog opens or moves): a
    // function-local static would take the run-time's guard, which no unload gives back.
    const auto getDpi = reinterpret_cast<GetDpi>(
        reinterpret_cast<void*>(::GetProcAddress(::GetModuleHandleW(L"user32.dll"), "GetDpiForWindow")));
    if (getDpi) {
        // A result of 0 means the window was not accepted; the device context is asked instead.
        if (const UINT dpi = getDpi(window)) return dpi;
    }
    HDC dc = ::GetDC(window);
    const int dpi = dc ? ::GetDeviceCaps(dc, LOGPIXELSY) : 0;
    if (dc) ::ReleaseDC(window, dc);
    return dpi > 0 ? static_cast<UINT>(dpi) : USER_DEFAULT_SCREEN_DPI;
}
