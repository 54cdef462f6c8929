/*
 * Implements the control methods that need more than one plain message: reading a combo box entry
 * into a string, and creating, filling and destroying a tooltip window. Create() must succeed
 * before tools are added, and each tool message carries a TOOLINFOW from MakeToolInfo().
 */
#include "AfxControls.h"

int CComboBox::GetLBText(int index, AfxWString& text) const {
    const int length = static_cast<int>(SendMessage(CB_GETLBTEXTLEN, static_cast<WPARAM>(index)));
    if (length == CB_ERR) {
        text.clear();
        return CB_ERR;
    }
    // The reported length leaves out the terminating zero that CB_GETLBTEXT writes, so an entry of
    // 5 characters needs 6.
    AfxWString buffer(static_cast<std::size_t>(length) + 1, L'\0');
    const int copied = static_cast<int>(
        SendMessage(CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&buffer[0])));
    // Cuts the terminator off again; a failed copy (CB_ERR, negative) gives an empty text.
    text.assign(buffer.data(), copied > 0 ? static_cast<std::size_t>(copied) : 0);
    return copied;
}

CToolTipCtrl::~CToolTipCtrl() {
    // Windows destroys an owned popup together with its owner, so the handle may already be dead
    // here.
    if (_hWnd && IsWindow()) ::DestroyWindow(Detach());
}

BOOL CToolTipCtrl::Create(CWnd* parent, DWORD style) {
    // Runs once, at the first Create(); its result is not used, as the window creation below
    // decides success.
    static const bool registered = [] {
        INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_WIN95_CLASSES};
        return ::InitCommonControlsEx(&controls) != FALSE;
    }();
    (void)registered;
    HWND window = ::CreateWindowExW(0, TOOLTIPS_CLASSW, nullptr, WS_POPUP | style, CW_USEDEFAULT,
                                    CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, parent->GetSafeHwnd(),
                                    nullptr, nullptr, nullptr);
    if (!window) return FALSE;
    Attach(window);
    return TRUE;
}

// The window and `toolId` together identify a tool, so UpdateTipText() must be given the same pair
// as AddTool().
TOOLINFOW CToolTipCtrl::MakeToolInfo(CWnd* window, UINT_PTR toolId, const wchar_t* text) {
    TOOLINFOW info = {};
    info.cbSize = TTTOOLINFOW_V2_SIZE;  // understood by every version of the control
    info.hwnd = window->GetSafeHwnd();
    info.uId = toolId;
    info.lpszText = const_cast<wchar_t*>(text);
    return info;
}

// Without TTF_SUBCLASS the tooltip sees no mouse messages of the window by itself; they must come
// through RelayEvent(). A null `rect` leaves an empty area.
BOOL CToolTipCtrl::AddTool(CWnd* window, const wchar_t* text, const RECT* rect, UINT_PTR toolId) {
    TOOLINFOW info = MakeToolInfo(window, toolId, text);
    if (rect) info.rect = *rect;
    return static_cast<BOOL>(SendMessage(TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&info)));
}

BOOL CToolTipCtrl::AddWindowTool(CWnd* parent, HWND tool, const wchar_t* text) {
    // With TTF_IDISHWND the id is the child's handle, and no rectangle is needed.
    TOOLINFOW info = MakeToolInfo(parent, reinterpret_cast<UINT_PTR>(tool), text);
    info.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    return static_cast<BOOL>(SendMessage(TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&info)));
}

void CToolTipCtrl::UpdateTipText(const wchar_t* text, CWnd* window, UINT_PTR toolId) {
    TOOLINFOW info = MakeToolInfo(window, toolId, text);
    SendMessage(TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&info));
}
