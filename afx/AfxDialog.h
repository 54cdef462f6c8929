// The dialog base: a modal dialog made from a template of the current
// resource module, with data exchange that binds control members.
#pragma once

#include "AfxWnd.h"

class CDataExchange {
public:
    CDataExchange(CWnd* dialog, BOOL saveAndValidate)
        : _dialog(dialog), _saveAndValidate(saveAndValidate) {}

    CWnd* _dialog;
    BOOL _saveAndValidate;  // FALSE: controls are being set up from the object
};

// The owner of a modal window made without a parent: this thread's active
// window, or, while activation has not caught up, the innermost modal dialog
// running on this thread; null when there is neither.
HWND AfxGetSafeOwner();

// Binds `control` to dialog item `id` by subclassing it, once.
void DDX_Control(CDataExchange* dx, int id, CWnd& control);

class CDialog : public CWnd {
    DECLARE_MESSAGE_MAP()

public:
    explicit CDialog(UINT templateId, CWnd* parent = nullptr);

    // Runs the dialog on the template of AfxGetResourceHandle() in the
    // resource language (AfxFindResource). The value given to EndDialog; -1
    // when the dialog cannot be created. Without a parent the dialog is owned
    // by AfxGetSafeOwner().
    virtual INT_PTR DoModal();

    // Ends the modal loop with `result` as the value of DoModal.
    BOOL EndDialog(int result) { return ::EndDialog(_hWnd, result); }
    // Runs DoDataExchange; FALSE when it fails.
    BOOL UpdateData(BOOL saveAndValidate = TRUE);

protected:
    // Binds the controls (UpdateData(FALSE)); TRUE lets the dialog manager
    // put the focus on the first tab stop.
    virtual BOOL OnInitDialog();
    virtual void DoDataExchange(CDataExchange* dx);
    virtual void OnOK();
    virtual void OnCancel();

    UINT _templateId;
    CWnd* _parent;

private:
    friend INT_PTR CALLBACK AfxDlgProc(HWND, UINT, WPARAM, LPARAM);
};
