// GDI wrappers: a font owner, a device context view and a window's client DC.
#pragma once

#include <windows.h>

#include "AfxWString.h"

// Owns one GDI font; deleting it is the owner's job alone.
class CFont {
public:
    CFont() = default;
    ~CFont() { DeleteObject(); }
    CFont(CFont&& other) noexcept : _hObject(other.Detach()) {}
    CFont& operator=(CFont&& other) noexcept;
    CFont(const CFont&) = delete;
    CFont& operator=(const CFont&) = delete;

    // FALSE when the font cannot be created; the font held before is kept.
    BOOL CreateFontIndirect(const LOGFONTW* logFont);
    // Deletes the font held, if any.
    BOOL DeleteObject();
    void Attach(HFONT font);
    HFONT Detach();
    HFONT GetSafeHandle() const { return _hObject; }
    operator HFONT() const { return _hObject; }

private:
    HFONT _hObject = nullptr;
};

// A device context that somebody else owns.
class CDC {
public:
    explicit CDC(HDC dc = nullptr) : _hDC(dc) {}
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;

    HDC GetSafeHdc() const { return _hDC; }
    // The previous text colour, CLR_INVALID on failure.
    COLORREF SetTextColor(COLORREF colour) { return ::SetTextColor(_hDC, colour); }
    // The previous mode, 0 on failure.
    int SetBkMode(int mode) { return ::SetBkMode(_hDC, mode); }
    // The object selected before, null on failure.
    HGDIOBJ SelectObject(HGDIOBJ object) { return ::SelectObject(_hDC, object); }
    // Width and height of the text in the selected font; {0, 0} on failure.
    SIZE GetTextExtent(const AfxWString& text) const;

protected:
    HDC _hDC;
};

class CWnd;

// The client-area DC of a window, released on destruction.
class CClientDC : public CDC {
public:
    explicit CClientDC(CWnd* window);
    ~CClientDC();

private:
    HWND _hWnd;
};

// Owns one cursor (for example a copy made with CopyIcon).
class AfxCursor {
public:
    AfxCursor() = default;
    explicit AfxCursor(HCURSOR cursor) : _hCursor(cursor) {}
    ~AfxCursor() { Reset(); }
    AfxCursor(AfxCursor&& other) noexcept : _hCursor(other._hCursor) { other._hCursor = nullptr; }
    AfxCursor& operator=(AfxCursor&& other) noexcept;
    AfxCursor(const AfxCursor&) = delete;
    AfxCursor& operator=(const AfxCursor&) = delete;

    // Destroys the cursor held and takes `cursor` in its place.
    void Reset(HCURSOR cursor = nullptr);
    HCURSOR Get() const { return _hCursor; }

private:
    HCURSOR _hCursor = nullptr;
};

// Owns one icon (for example one loaded at a size with LoadImage).
class AfxIcon {
public:
    AfxIcon() = default;
    ~AfxIcon() { Reset(); }
    AfxIcon(const AfxIcon&) = delete;
    AfxIcon& operator=(const AfxIcon&) = delete;

    // Destroys the icon held and takes `icon` in its place.
    void Reset(HICON icon = nullptr);
    HICON Get() const { return _hIcon; }

private:
    HICON _hIcon = nullptr;
};

// Sent to each child once its dialog has moved to a monitor of another DPI
// (Windows 10 1703 and later; the headers of the Windows versions this
// builds for lack it).
constexpr UINT AFX_WM_DPICHANGED_AFTERPARENT = 0x02E3;

// The DPI `window` is shown at: the window's own where the system tells it
// (Windows 10 1607 and later), else the display's.
UINT AfxGetDpiForWindow(HWND window);
