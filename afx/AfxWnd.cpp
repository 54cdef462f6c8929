/*
 * Binds C++ objects to window handles through one handle map and routes window messages to their
 * message maps. AfxWndProc finds the object, WindowProc tries OnWndMsg, and a message that no
 * entry takes goes on to DefWindowProc. Notifications naming a bound child control are offered to
 * that child before the parent's own map. Subclassing puts AfxWndProc in place of the window's
 * procedure and keeps the old one, which UnsubclassWindow restores, called at the latest by the
 * destructor or after WM_NCDESTROY.
 */
#include "AfxWnd.h"

#include <unordered_map>

#include "AfxCurrentMessage.h"

namespace {

// The framework objects of the module's windows, which all live on the
// editor's user-interface thread. Not thread_local: a thread-local object with
// a destructor would pin the DLL in memory until that thread ends.
std::unordered_map<HWND, CWnd*>& HandleMap() {
    static std::unordered_map<HWND, CWnd*> map;
    return map;
}

// Relies on these messages being numbered consecutively, 0x0132 to 0x0138.
bool IsCtlColor(UINT message) {
    return message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC;
}

}  // namespace

const AFX_MSGMAP* CWnd::GetThisMessageMap() {
    static const AFX_MSGMAP_ENTRY entries[] = {{0, 0, 0, nullptr}};
    static const AFX_MSGMAP map = {nullptr, entries};
    return &map;
}

const AFX_MSGMAP* CWnd::GetMessageMap() const { return GetThisMessageMap(); }

CWnd::~CWnd() {
    if (_originalProc && ::IsWindow(_hWnd)) UnsubclassWindow();
    else if (_hWnd) Detach();
}

CWnd* CWnd::FromHandlePermanent(HWND window) {
    if (!window) return nullptr;
    auto& map = HandleMap();
    auto it = map.find(window);
    return it == map.end() ? nullptr : it->second;
}

void CWnd::Attach(HWND window) {
    _hWnd = window;
    HandleMap()[window] = this;
}

HWND CWnd::Detach() {
    HWND window = _hWnd;
    if (window) {
        auto& map = HandleMap();
        auto it = map.find(window);
        // Attach overwrites an existing entry, so the entry is erased only while it still points
        // to this object.
        if (it != map.end() && it->second == this) map.erase(it);
    }
    _hWnd = nullptr;
    return window;
}

BOOL CWnd::SubclassWindow(HWND window) {
    if (_hWnd || !::IsWindow(window) || FromHandlePermanent(window)) return FALSE;
    // Binding comes before the procedure is swapped, since AfxWndProc finds the object through the
    // map.
    Attach(window);
    PreSubclassWindow();
    _originalProc = reinterpret_cast<WNDPROC>(
        ::SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&AfxWndProc)));
    if (!_originalProc) {
        Detach();
        return FALSE;
    }
    return TRUE;
}

HWND CWnd::UnsubclassWindow() {
    if (_originalProc && ::IsWindow(_hWnd)) {
        ::SetWindowLongPtrW(_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(_originalProc));
    }
    _originalProc = nullptr;
    return Detach();
}

void CWnd::PreSubclassWindow() {}

AfxWString CWnd::GetWindowText() const {
    const int length = ::GetWindowTextLengthW(_hWnd);
    if (length <= 0) return AfxWString();
    // The extra character holds the terminating zero: a length of 5 needs a buffer of 6. The
    // resize then cuts the text to what was really copied, which can be less than the length
    // reported.
    AfxWString text(static_cast<std::size_t>(length) + 1, L'\0');
    const int copied = ::GetWindowTextW(_hWnd, &text[0], length + 1);
    text.resize(copied > 0 ? static_cast<std::size_t>(copied) : 0);
    return text;
}

LRESULT CWnd::Default() {
    const AfxCurrentMessage& current = AfxCurrentMessage::Get();
    return DefWindowProc(current.message, current.wParam, current.lParam);
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // The saved value may be a special handle instead of a plain address, so it must go through
    // CallWindowProcW and not be called directly.
    if (_originalProc) return ::CallWindowProcW(_originalProc, _hWnd, message, wParam, lParam);
    return ::DefWindowProcW(_hWnd, message, wParam, lParam);
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    if (OnWndMsg(message, wParam, lParam, &result)) return result;
    return DefWindowProc(message, wParam, lParam);
}

BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    // For these messages lParam is the control's handle; it is zero for menu and accelerator
    // commands, which go straight to this object's map.
    if ((message == WM_COMMAND || IsCtlColor(message)) && lParam) {
        CWnd* child = FromHandlePermanent(reinterpret_cast<HWND>(lParam));
        if (child && child != this && child->OnChildNotify(message, wParam, lParam, result)) {
            return TRUE;
        }
    }
    return Dispatch(message, message, wParam, lParam, result);
}

BOOL CWnd::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    // WM_COMMAND (0x0111) gets the key 0xBD11; every colour message shares the key 0xBC19. The
    // original number is passed along so that the thunk can still work out the control type.
    const UINT key = AFX_WM_REFLECT_BASE + (IsCtlColor(message) ? AFX_WM_CTLCOLOR : message);
    return Dispatch(key, message, wParam, lParam, result);
}

BOOL CWnd::Dispatch(UINT key, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    const bool command = message == WM_COMMAND;
    const UINT code = command ? HIWORD(wParam) : 0;
    // Reflected entries carry id 0, so the id stays 0 for them. A wParam of 0x000103E8 to the
    // parent gives code 1 and id 1000.
    const UINT id = key == WM_COMMAND ? LOWORD(wParam) : 0;
    // Starts at the most derived table, so its entries win over those of the base classes; the
    // root's null baseMap ends the walk.
    for (const AFX_MSGMAP* map = GetMessageMap(); map; map = map->baseMap ? map->baseMap() : nullptr) {
        for (const AFX_MSGMAP_ENTRY* entry = map->entries; entry->thunk; ++entry) {
            if (entry->message != key) continue;
            if (command && (entry->code != code || entry->id != id)) continue;
            *result = entry->thunk(this, message, wParam, lParam);
            return TRUE;
        }
    }
    return FALSE;
}

LRESULT CALLBACK AfxWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    CWnd* wnd = CWnd::FromHandlePermanent(window);
    if (!wnd) return ::DefWindowProcW(window, message, wParam, lParam);
    AfxCurrentMessageScope scope(message, wParam, lParam);
    LRESULT result = 0;
    try {
        result = wnd->WindowProc(message, wParam, lParam);
    } catch (...) {
        // No exception may unwind through the system's code; the message counts as handled.
        result = 0;
    }
    // Runs after the original procedure has had its chance at the window's last message. A handler
    // may have unbound or deleted the object meanwhile, so the map is asked again and the pointer
    // only compared before it is used.
    if (message == WM_NCDESTROY && CWnd::FromHandlePermanent(window) == wnd) wnd->UnsubclassWindow();
    return result;
}
