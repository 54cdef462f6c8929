/*
 * Turns a static control into a link that draws itself, follows the mouse and opens its URL.
 * PreSubclassWindow prepares font, size, cursor and tooltip once the window is attached; a URL or
 * underline set earlier is merely stored for it. Hovering rests on mouse capture: OnMouseMove
 * takes it, and LeaveHover ends the state when the mouse leaves or another window takes the
 * capture. A click goes through OpenLink, whose result either marks the link visited or becomes
 * the code for ShowOpenError.
 */
#include "LinkStatic.h"

#include <shellapi.h>

#include <vector>

#include "AfxDialogTheme.h"
#include "LinkOpening.h"

namespace {

constexpr UINT_PTR kToolId = 1;
constexpr int kHandCursorId = 106;  // the pointing hand of the Windows help program
// RDW_UPDATENOW paints before the call returns, so the hover colour changes at once instead of
// with a later WM_PAINT.
constexpr UINT kRedrawNow = RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW;

// Success as the shell reports it; a started fallback program reports the same.
HINSTANCE SuccessResult() { return reinterpret_cast<HINSTANCE>(static_cast<INT_PTR>(33)); }

bool IsMouseMessage(UINT message) {
    return message == WM_MOUSEMOVE || message == WM_LBUTTONDOWN || message == WM_LBUTTONUP ||
           message == WM_RBUTTONDOWN || message == WM_RBUTTONUP || message == WM_MBUTTONDOWN ||
           message == WM_MBUTTONUP;
}

}  // namespace

// A static's clicks and colour requests go to its parent; reflection brings them back here, so the
// dialog needs no handlers of its own for a link.
BEGIN_MESSAGE_MAP(CLinkStatic, CStatic)
    ON_CONTROL_REFLECT(STN_CLICKED, OnLinkClicked)
    ON_WM_CTLCOLOR_REFLECT()
    ON_WM_SETCURSOR()
    ON_WM_MOUSEMOVE()
    ON_WM_CAPTURECHANGED()
END_MESSAGE_MAP()

CLinkStatic::CLinkStatic()
    : _linkColor(RGB(0, 0, 238)),
      _visitedColor(RGB(85, 26, 139)),
      _hoverColor(::GetSysColor(COLOR_HIGHLIGHT)),
      _hover(FALSE),
      _visited(FALSE),
      _underline(TRUE) {}

// The font and the cursor go with their owning members.
CLinkStatic::~CLinkStatic() = default;

void CLinkStatic::SetLinkUrl(AfxWString url) {
    _url = std::move(url);
    // Before subclassing there is no window to update; PreSubclassWindow picks up the stored URL.
    if (IsWindow()) {
        FitToText();
        _toolTip.UpdateTipText(_url.c_str(), this, kToolId);
    }
}

void CLinkStatic::MarkVisited(BOOL visited) {
    _visited = visited;
    if (IsWindow()) Invalidate();
}

void CLinkStatic::EnableUnderline(BOOL underline) {
    _underline = underline;
    if (IsWindow()) {
        RebuildFont();
        Invalidate();
    }
}

void CLinkStatic::PreSubclassWindow() {
    // On a dark dialog the colours chosen for white cannot be read.
    if (const CDialogTheme* theme = AfxGetDialogTheme(); theme && theme->IsDark()) {
        _linkColor = RGB(138, 180, 248);
        _visitedColor = RGB(197, 138, 249);
    }
    // Without SS_NOTIFY a static sends no STN_CLICKED and lets the mouse through to its parent, so
    // neither click nor hover would work.
    SetStyle(GetStyle() | SS_NOTIFY);
    const AfxWString text = GetWindowText();
    if (_url.empty()) _url = text;
    if (text.empty()) SetWindowText(_url.c_str());
    RebuildFont();
    FitToText();
    LoadHandCursor();
    // Read after FitToText, so that the tooltip's area is the fitted one.
    RECT client;
    GetClientRect(&client);
    if (_toolTip.Create(this)) _toolTip.AddTool(this, _url.c_str(), &client, kToolId);
    CStatic::PreSubclassWindow();
}

LRESULT CLinkStatic::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == AFX_WM_DPICHANGED_AFTERPARENT) {
        // The dialog has its font for the new DPI; the link's own copy of
        // the font, and its size, follow it.
        const LRESULT result = CStatic::WindowProc(message, wParam, lParam);
        RebuildFont(true);
        FitToText();
        Invalidate();
        return result;
    }
    // The tooltip watches no window itself; it learns of the mouse from here.
    if (IsMouseMessage(message) && _toolTip.GetSafeHwnd()) {
        MSG msg = {_hWnd, message, wParam, lParam, static_cast<DWORD>(::GetMessageTime()), {}};
        const DWORD position = ::GetMessagePos();
        // Screen coordinates are signed: left of the primary monitor a low word of 0xFF9C means
        // -100, which without the cast would read as 65436.
        msg.pt = {static_cast<short>(LOWORD(position)), static_cast<short>(HIWORD(position))};
        _toolTip.RelayEvent(&msg);
    }
    return CStatic::WindowProc(message, wParam, lParam);
}

void CLinkStatic::RebuildFont(bool fromParent) {
    LOGFONTW logFont = {};
    const HWND parent = GetParent();
    HFONT current = fromParent && parent ? reinterpret_cast<HFONT>(::SendMessageW(parent, WM_GETFONT, 0, 0)) : GetFont();
    if (!current || ::GetObjectW(current, sizeof logFont, &logFont) != sizeof logFont) {
        // A control without a font of its own draws with the dialog's default.
        ::GetObjectW(::GetStockObject(DEFAULT_GUI_FONT), sizeof logFont, &logFont);
    }
    logFont.lfUnderline = static_cast<BYTE>(_underline);
    CFont font;
    // On failure the control and _font both keep the font they had.
    if (!font.CreateFontIndirect(&logFont)) return;
    // The control lets go of the old font before it is deleted.
    SetFont(font, TRUE);
    _font = std::move(font);
}

void CLinkStatic::FitToText() {
    if (!IsWindow()) return;
    RECT rect;
    GetWindowRect(&rect);
    if (HWND parent = GetParent()) AfxScreenToClient(parent, &rect);

    SIZE extent;
    {
        CClientDC dc(this);
        // A new DC holds the system font, so the link's own is selected for measuring and taken
        // out again before the DC goes.
        HGDIOBJ previous = dc.SelectObject(_font.GetSafeHandle());
        extent = dc.GetTextExtent(GetWindowText());
        dc.SelectObject(previous);
    }

    const DWORD style = GetStyle();
    const LONG height = rect.bottom - rect.top;
    const LONG width = rect.right - rect.left;
    // Vertically centred text keeps its middle: a window 20 high around text 14 high gives up 3 at
    // the top and 3 at the bottom. Otherwise the top edge stays. Text larger than the window turns
    // the amount around, and the window grows.
    if (style & SS_CENTERIMAGE) {
        ::InflateRect(&rect, 0, -((height - extent.cy) / 2));
    } else {
        rect.bottom = rect.top + extent.cy;
    }
    // Across, the edge or middle that the text is aligned to stays in place and the other side
    // moves.
    if (style & SS_CENTER) {
        ::InflateRect(&rect, -((width - extent.cx) / 2), 0);
    } else if (style & SS_RIGHT) {
        rect.left = rect.right - extent.cx;
    } else {
        rect.right = rect.left + extent.cx;
    }
    SetWindowPos(nullptr, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, SWP_NOZORDER);
}

void CLinkStatic::LoadHandCursor() {
    if (_cursor.Get()) return;
    wchar_t path[MAX_PATH] = L"";
    const UINT length = ::GetWindowsDirectoryW(path, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) return;
    const AfxWString help = AfxWString(path) + L"\\winhlp32.exe";
    HMODULE module = ::LoadLibraryW(help.c_str());
    if (!module) return;
    if (HCURSOR hand = ::LoadCursorW(module, MAKEINTRESOURCEW(kHandCursorId))) {
        // The loaded cursor belongs to the module and goes with it, so a copy is made before
        // FreeLibrary.
        _cursor.Reset(static_cast<HCURSOR>(::CopyIcon(hand)));
    }
    ::FreeLibrary(module);
}

void CLinkStatic::OnLinkClicked() {
    const HINSTANCE result = OpenLink(_url.c_str(), SW_SHOW);
    const INT_PTR code = reinterpret_cast<INT_PTR>(result);
    _visited = code > 32;
    if (_visited) {
        MarkVisited(TRUE);
    } else {
        ::MessageBeep(MB_ICONWARNING);
        ShowOpenError(static_cast<int>(code));
    }
}

HBRUSH CLinkStatic::CtlColor(CDC* dc, UINT) {
    // Hover wins over visited, and visited over the plain link colour.
    dc->SetTextColor(_hover ? _hoverColor : _visited ? _visitedColor : _linkColor);
    dc->SetBkMode(TRANSPARENT);
    return static_cast<HBRUSH>(::GetStockObject(NULL_BRUSH));
}

BOOL CLinkStatic::OnSetCursor(HWND, UINT, UINT) {
    if (!_cursor.Get()) return FALSE;
    ::SetCursor(_cursor.Get());
    return TRUE;
}

void CLinkStatic::OnMouseMove(UINT, POINT point) {
    Default();
    // The first move over the link takes the capture, so that later moves arrive even from outside
    // the window; that is how the test below can notice the mouse leaving.
    if (!_hover) {
        _hover = TRUE;
        RedrawWindow(nullptr, nullptr, kRedrawNow);
        SetCapture();
        return;
    }
    RECT client;
    GetClientRect(&client);
    if (!::PtInRect(&client, point)) LeaveHover(true);
}

void CLinkStatic::OnCaptureChanged(HWND newCapture) {
    // Another window took the mouse (a message box, a started program): the
    // control can no longer tell when the mouse leaves it.
    if (_hover && newCapture != _hWnd) LeaveHover(false);
}

void CLinkStatic::LeaveHover(bool releaseCapture) {
    // Cleared before ReleaseCapture, which sends WM_CAPTURECHANGED at once: OnCaptureChanged then
    // finds no hover and does not come back here.
    _hover = FALSE;
    if (releaseCapture) ::ReleaseCapture();
    RedrawWindow(nullptr, nullptr, kRedrawNow);
}

// Tries the shell first, then starts the program registered for .htm directly. While the registry
// yields no command, the shell's own error is returned; a failed CreateProcessW gives null, which
// OnLinkClicked passes on as code 0.
HINSTANCE CLinkStatic::OpenLink(const wchar_t* url, int showCommand) {
    const HINSTANCE shell = ::ShellExecuteW(nullptr, L"open", url, nullptr, nullptr, showCommand);
    if (reinterpret_cast<UINT_PTR>(shell) > 32) return shell;

    wchar_t buffer[2 * MAX_PATH];
    if (ReadDefaultRegValue(HKEY_CLASSES_ROOT, L".htm", buffer) != ERROR_SUCCESS) return shell;
    // The default value of .htm names a file class: htmlfile leads to htmlfile\shell\open\command.
    // The key is a string of its own because the next read overwrites the buffer.
    const AfxWString key = AfxWString(buffer) + L"\\shell\\open\\command";
    if (ReadDefaultRegValue(HKEY_CLASSES_ROOT, key.c_str(), buffer) != ERROR_SUCCESS) return shell;

    const AfxWString line = HtmlOpenCommandLine(buffer, url);
    // CreateProcessW may write into its command line.
    std::vector<wchar_t> commandLine(line.begin(), line.end());
    commandLine.push_back(L'\0');
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    if (!::CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                          &startup, &process)) {
        return nullptr;
    }
    // Nobody waits for the program; its handles would only leak.
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
    return SuccessResult();
}

void CLinkStatic::ShowOpenError(int code) {
    AfxMessageBox(OpenErrorText(code).c_str(), MB_OK | MB_ICONWARNING);
}

LONG CLinkStatic::ReadDefaultRegValue(HKEY root, const wchar_t* subKey, wchar_t* out) {
    HKEY key = nullptr;
    LONG status = ::RegOpenKeyExW(root, subKey, 0, KEY_QUERY_VALUE, &key);
    if (status != ERROR_SUCCESS) return status;
    // Read into a local first, so that a failed query never reaches the caller's buffer.
    wchar_t value[MAX_PATH];
    LONG size = sizeof value;  // in bytes
    status = ::RegQueryValueW(key, nullptr, value, &size);
    ::RegCloseKey(key);
    if (status != ERROR_SUCCESS) return status;
    lstrcpynW(out, value, MAX_PATH);
    return ERROR_SUCCESS;
}
