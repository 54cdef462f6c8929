// Message maps: a static table per class whose entries name a message (and,
// for commands, a notification code and control id) and a thunk that calls
// the handler with the unpacked arguments. Each table chains to the table of
// the base class, so a class handles what it lists and inherits the rest.
//
// Reflection: a parent offers WM_COMMAND and WM_CTLCOLOR* messages that come
// from a child control to that control's own map first, under the message
// number AFX_WM_REFLECT_BASE + message.
#pragma once

#include <windows.h>

class CWnd;
class CDC;

// The 16-bit WM_CTLCOLOR, which stands for all WM_CTLCOLOR* messages in a reflected entry.
constexpr UINT AFX_WM_CTLCOLOR = 0x0019;
constexpr UINT AFX_WM_REFLECT_BASE = 0xBC00;

// Calls the handler of one entry; `message` is the message as it arrived.
using AFX_MSG_THUNK = LRESULT (*)(CWnd* target, UINT message, WPARAM wParam, LPARAM lParam);

struct AFX_MSGMAP_ENTRY {
    UINT message;
    UINT code;  // notification code of WM_COMMAND entries
    UINT id;    // control id of WM_COMMAND entries (not of reflected ones)
    AFX_MSG_THUNK thunk;  // null in the terminating entry
};

struct AFX_MSGMAP {
    const AFX_MSGMAP* (*baseMap)();  // null for the root table
    const AFX_MSGMAP_ENTRY* entries;
};

#define DECLARE_MESSAGE_MAP()                   \
public:                                         \
    static const AFX_MSGMAP* GetThisMessageMap(); \
    const AFX_MSGMAP* GetMessageMap() const override;

#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                   \
    const AFX_MSGMAP* theClass::GetMessageMap() const { return GetThisMessageMap(); } \
    const AFX_MSGMAP* theClass::GetThisMessageMap() {                             \
        using ThisClass [[maybe_unused]] = theClass;                              \
        using TheBaseClass = baseClass;                                           \
        static const AFX_MSGMAP_ENTRY entries[] = {
#define END_MESSAGE_MAP()                                                        \
            {0, 0, 0, nullptr}};                                                  \
        static const AFX_MSGMAP map = {&TheBaseClass::GetThisMessageMap, entries}; \
        return &map;                                                              \
    }

// Commands and control notifications sent to the parent.
#define ON_CONTROL(code, id, memberFn)                                        \
    {WM_COMMAND, static_cast<UINT>(code), static_cast<UINT>(id),              \
     [](CWnd* target, UINT, WPARAM, LPARAM) -> LRESULT {                      \
         static_cast<ThisClass*>(target)->memberFn();                         \
         return 0;                                                            \
     }},
#define ON_COMMAND(id, memberFn) ON_CONTROL(0, id, memberFn)
#define ON_BN_CLICKED(id, memberFn) ON_CONTROL(BN_CLICKED, id, memberFn)
#define ON_LBN_SELCHANGE(id, memberFn) ON_CONTROL(LBN_SELCHANGE, id, memberFn)
#define ON_CBN_SELCHANGE(id, memberFn) ON_CONTROL(CBN_SELCHANGE, id, memberFn)

// A control's own notification, reflected back to it by its parent.
#define ON_CONTROL_REFLECT(code, memberFn)                                    \
    {AFX_WM_REFLECT_BASE + WM_COMMAND, static_cast<UINT>(code), 0,            \
     [](CWnd* target, UINT, WPARAM, LPARAM) -> LRESULT {                      \
         static_cast<ThisClass*>(target)->memberFn();                         \
         return 0;                                                            \
     }},

// HBRUSH CtlColor(CDC* dc, UINT controlType), reflected back by the parent;
// controlType is one of the CTLCOLOR_* values.
#define ON_WM_CTLCOLOR_REFLECT()                                              \
    {AFX_WM_REFLECT_BASE + AFX_WM_CTLCOLOR, 0, 0,                             \
     [](CWnd* target, UINT message, WPARAM wParam, LPARAM) -> LRESULT {       \
         CDC dc(reinterpret_cast<HDC>(wParam));                               \
         return reinterpret_cast<LRESULT>(static_cast<ThisClass*>(target)->CtlColor( \
             &dc, message - WM_CTLCOLORMSGBOX));                              \
     }},

// BOOL OnSetCursor(HWND window, UINT hitTest, UINT message)
#define ON_WM_SETCURSOR()                                                     \
    {WM_SETCURSOR, 0, 0,                                                      \
     [](CWnd* target, UINT, WPARAM wParam, LPARAM lParam) -> LRESULT {        \
         return static_cast<ThisClass*>(target)->OnSetCursor(                 \
             reinterpret_cast<HWND>(wParam), LOWORD(lParam), HIWORD(lParam)); \
     }},

// void OnMouseMove(UINT flags, POINT point), point in client coordinates
#define ON_WM_MOUSEMOVE()                                                     \
    {WM_MOUSEMOVE, 0, 0,                                                      \
     [](CWnd* target, UINT, WPARAM wParam, LPARAM lParam) -> LRESULT {        \
         POINT point = {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))}; \
         static_cast<ThisClass*>(target)->OnMouseMove(static_cast<UINT>(wParam), point); \
         return 0;                                                            \
     }},

// void OnCaptureChanged(HWND newCapture)
#define ON_WM_CAPTURECHANGED()                                                \
    {WM_CAPTURECHANGED, 0, 0,                                                 \
     [](CWnd* target, UINT, WPARAM, LPARAM lParam) -> LRESULT {               \
         static_cast<ThisClass*>(target)->OnCaptureChanged(reinterpret_cast<HWND>(lParam)); \
         return 0;                                                            \
     }},
