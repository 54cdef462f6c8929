// The window base: a C++ object bound to one window handle. Windows of
// controls are adopted by subclassing; the object then sees their messages
// through its message map and passes the rest to the original procedure.
// Every window is a Unicode window: texts go through the wide API.
#pragma once

#include <windows.h>

#include "AfxGdi.h"
#include "AfxMsgMap.h"
#include "AfxWString.h"

class CWnd;

// The procedures through which bound windows and dialogs reach their objects.
LRESULT CALLBACK AfxWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK AfxDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

class CWnd {
public:
    CWnd() = default;
    // Gives an adopted window its original procedure back.
    virtual ~CWnd();
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;

    static const AFX_MSGMAP* GetThisMessageMap();
    virtual const AFX_MSGMAP* GetMessageMap() const;

    // The object bound to `window`, null when there is none. One map for the
    // whole process, unlocked: every window bound lives on the editor's
    // user-interface thread.
    static CWnd* FromHandlePermanent(HWND window);

    HWND GetSafeHwnd() const { return _hWnd; }

    // Adopts an existing window: binds it, calls PreSubclassWindow, then routes
    // its messages through this object. FALSE when this object already has a
    // window or `window` is no window or already bound.
    BOOL SubclassWindow(HWND window);
    // Restores the original procedure and unbinds; the window handle, or null.
    HWND UnsubclassWindow();

    // Called once the window is bound and before its messages are routed here.
    virtual void PreSubclassWindow();
    // The message being handled, passed on to the original processing.
    LRESULT Default();

    // --- one call per method ---
    // Nonzero when the handle names a window.
    BOOL IsWindow() const { return ::IsWindow(_hWnd); }
    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const {
        return ::SendMessageW(_hWnd, message, wParam, lParam);
    }
    BOOL SetWindowText(const wchar_t* text) { return ::SetWindowTextW(_hWnd, text); }
    // The window's text; empty when it has none.
    AfxWString GetWindowText() const;
    DWORD GetStyle() const { return static_cast<DWORD>(::GetWindowLongW(_hWnd, GWL_STYLE)); }
    // The previous style; 0 with GetLastError set on failure.
    LONG SetStyle(DWORD style) { return ::SetWindowLongW(_hWnd, GWL_STYLE, static_cast<LONG>(style)); }
    // Nonzero when the window was disabled before.
    BOOL EnableWindow(BOOL enable = TRUE) { return ::EnableWindow(_hWnd, enable); }
    // Nonzero when the window was visible before.
    BOOL ShowWindow(int command) { return ::ShowWindow(_hWnd, command); }
    BOOL GetClientRect(RECT* rect) const { return ::GetClientRect(_hWnd, rect); }
    BOOL GetWindowRect(RECT* rect) const { return ::GetWindowRect(_hWnd, rect); }
    BOOL SetWindowPos(HWND insertAfter, int x, int y, int cx, int cy, UINT flags) {
        return ::SetWindowPos(_hWnd, insertAfter, x, y, cx, cy, flags);
    }
    HWND GetParent() const { return ::GetParent(_hWnd); }
    BOOL Invalidate(BOOL erase = TRUE) { return ::InvalidateRect(_hWnd, nullptr, erase); }
    BOOL RedrawWindow(const RECT* update, HRGN region, UINT flags) {
        return ::RedrawWindow(_hWnd, update, region, flags);
    }
    // The window that had the capture before, or null.
    HWND SetCapture() { return ::SetCapture(_hWnd); }
    // The font the window draws with; null for the system font.
    HFONT GetFont() const { return reinterpret_cast<HFONT>(SendMessage(WM_GETFONT)); }
    void SetFont(HFONT font, BOOL redraw = TRUE) {
        SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font), MAKELPARAM(redraw, 0));
    }
    // Null when the dialog has no such item.
    HWND GetDlgItem(int id) const { return ::GetDlgItem(_hWnd, id); }
    // Nonzero when the item was disabled before.
    BOOL EnableDlgItem(int id, BOOL enable) { return ::EnableWindow(GetDlgItem(id), enable); }
    BOOL CheckDlgButton(int id, UINT check) { return ::CheckDlgButton(_hWnd, id, check); }
    // BST_CHECKED, BST_UNCHECKED or BST_INDETERMINATE.
    UINT IsDlgButtonChecked(int id) const { return ::IsDlgButtonChecked(_hWnd, id); }

protected:
    // Handles a message through the map; FALSE when no entry takes it.
    virtual BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
    // The parent offers a control's own notification; TRUE when the map took it.
    virtual BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // The processing of a message that the map leaves alone.
    virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);

    void Attach(HWND window);
    HWND Detach();

    HWND _hWnd = nullptr;

private:
    BOOL Dispatch(UINT key, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
    friend LRESULT CALLBACK AfxWndProc(HWND, UINT, WPARAM, LPARAM);
    friend INT_PTR CALLBACK AfxDlgProc(HWND, UINT, WPARAM, LPARAM);

    WNDPROC _originalProc = nullptr;
};

// Maps a rectangle in screen coordinates to the client coordinates of `window`.
inline void AfxScreenToClient(HWND window, RECT* rect) {
    ::MapWindowPoints(HWND_DESKTOP, window, reinterpret_cast<POINT*>(rect), 2);
}
