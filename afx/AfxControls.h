// Thin wrappers of the standard controls: one method per message, returning
// the message's raw result.
#pragma once

#include <windows.h>

#include <commctrl.h>

#include "AfxWnd.h"

class CStatic : public CWnd {};

class CListBox : public CWnd {
public:
    // LB_RESETCONTENT
    void ResetContent() { SendMessage(LB_RESETCONTENT); }
    // Index of the new entry; LB_ERR or LB_ERRSPACE on failure.
    int AddString(const wchar_t* text) {
        return static_cast<int>(SendMessage(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text)));
    }
    // LB_ERR when index is -1 or past the end (the selection is then unchanged,
    // except that -1 clears it).
    int SetCurSel(int index) { return static_cast<int>(SendMessage(LB_SETCURSEL, static_cast<WPARAM>(index))); }
    // LB_ERR when nothing is selected.
    int GetCurSel() const { return static_cast<int>(SendMessage(LB_GETCURSEL)); }
    // Number of entries; LB_ERR on failure.
    int GetCount() const { return static_cast<int>(SendMessage(LB_GETCOUNT)); }
    // Indices of the selected entries of a multiple-selection list, ascending,
    // at most `maxItems`; the count stored, LB_ERR for a single-selection list.
    int GetSelItems(int maxItems, int* items) const {
        return static_cast<int>(SendMessage(LB_GETSELITEMS, static_cast<WPARAM>(maxItems), reinterpret_cast<LPARAM>(items)));
    }
};

class CComboBox : public CWnd {
public:
    // Index of the new entry; CB_ERR or CB_ERRSPACE on failure.
    int InsertString(int index, const wchar_t* text) {
        return static_cast<int>(SendMessage(CB_INSERTSTRING, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text)));
    }
    // CB_ERR when index is -1 or past the end.
    int SetCurSel(int index) { return static_cast<int>(SendMessage(CB_SETCURSEL, static_cast<WPARAM>(index))); }
    // CB_ERR when nothing is selected.
    int GetCurSel() const { return static_cast<int>(SendMessage(CB_GETCURSEL)); }
    // Text of entry `index`; its length, or CB_ERR (text emptied) when there is no such entry.
    int GetLBText(int index, AfxWString& text) const;
    // The value kept with entry `index`; CB_ERR when there is no such entry.
    DWORD_PTR GetItemData(int index) const {
        return static_cast<DWORD_PTR>(SendMessage(CB_GETITEMDATA, static_cast<WPARAM>(index)));
    }
    // CB_ERR when there is no such entry.
    int SetItemData(int index, DWORD_PTR data) {
        return static_cast<int>(SendMessage(CB_SETITEMDATA, static_cast<WPARAM>(index), static_cast<LPARAM>(data)));
    }
};

class CToolTipCtrl : public CWnd {
public:
    CToolTipCtrl() = default;
    // Destroys the tooltip window if it still exists.
    ~CToolTipCtrl() override;

    // Creates the tooltip window as a popup owned by `parent`; FALSE on failure.
    BOOL Create(CWnd* parent, DWORD style = 0);
    // TTM_ADDTOOLW for an area of `window`; FALSE on failure.
    BOOL AddTool(CWnd* window, const wchar_t* text, const RECT* rect, UINT_PTR toolId);
    // TTM_ADDTOOLW for the whole child window `tool` of `parent`, whose mouse
    // messages the tooltip takes itself (TTF_IDISHWND | TTF_SUBCLASS); FALSE on failure.
    BOOL AddWindowTool(CWnd* parent, HWND tool, const wchar_t* text);
    // TTM_UPDATETIPTEXTW for a tool added with AddTool.
    void UpdateTipText(const wchar_t* text, CWnd* window, UINT_PTR toolId);
    // TTM_RELAYEVENT: hands a mouse message of a tool's window to the tooltip.
    void RelayEvent(MSG* msg) { SendMessage(TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(msg)); }

private:
    static TOOLINFOW MakeToolInfo(CWnd* window, UINT_PTR toolId, const wchar_t* text);
};
