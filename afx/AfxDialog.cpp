#include "AfxDialog.h"

#include "AfxCurrentMessage.h"
#include "AfxDialogTheme.h"
#include "AfxModuleState.h"

#include <algorithm>
#include <vector>

namespace {

// Modal dialogs, innermost last. The plug-in's windows all live on the
// editor's one user-interface thread. Not thread_local: a thread-local object
// with a destructor makes the C++ run-time pin the DLL in memory until the
// thread ends, and the editor's thread never ends before the process does.
std::vector<HWND>& RunningDialogs() {
    static std::vector<HWND> dialogs;
    return dialogs;
}

// A handle that is not in the list changes nothing, so both AfxDlgProc and DoModal() may call this
// for one dialog.
void Forget(HWND dialog) {
    auto& dialogs = RunningDialogs();
    dialogs.erase(std::remove(dialogs.begin(), dialogs.end(), dialog), dialogs.end());
}

// The dialogs' theme, on the same one thread; none by default.
CDialogTheme* g_dialogTheme = nullptr;

bool IsCtlColor(UINT message) { return message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC; }

}  // namespace

CDialogTheme* AfxGetDialogTheme() { return g_dialogTheme; }

void AfxSetDialogTheme(CDialogTheme* theme) { g_dialogTheme = theme; }

HWND AfxGetSafeOwner() {
    if (HWND active = ::GetActiveWindow()) return active;
    const auto& dialogs = RunningDialogs();
    return dialogs.empty() ? nullptr : dialogs.back();
}

BEGIN_MESSAGE_MAP(CDialog, CWnd)
    ON_COMMAND(IDOK, OnOK)
    ON_COMMAND(IDCANCEL, OnCancel)
END_MESSAGE_MAP()

void DDX_Control(CDataExchange* dx, int id, CWnd& control) {
    // Data exchange runs at each UpdateData(), in both directions, but a control may be subclassed
    // only once.
    if (control.GetSafeHwnd()) return;
    control.SubclassWindow(dx->_dialog->GetDlgItem(id));
}

CDialog::CDialog(UINT templateId, CWnd* parent) : _templateId(templateId), _parent(parent) {}

INT_PTR CDialog::DoModal() {
    HWND owner = _parent ? _parent->GetSafeHwnd() : AfxGetSafeOwner();
    HRSRC found = AfxFindResource(MAKEINTRESOURCEW(_templateId), MAKEINTRESOURCEW(5) /* RT_DIALOG */);
    const auto* dialogTemplate =
        found ? static_cast<LPCDLGTEMPLATEW>(::LockResource(::LoadResource(AfxGetResourceHandle(), found))) : nullptr;
    // A missing template gives -1, the same result as a dialog that failed in its setup.
    if (!dialogTemplate) return -1;
    const INT_PTR result = ::DialogBoxIndirectParamW(AfxGetResourceHandle(), dialogTemplate, owner, &AfxDlgProc,
                                                     reinterpret_cast<LPARAM>(this));
    // Normally WM_NCDESTROY has done this already; it covers an object that still holds its handle
    // when the dialog has ended.
    if (_hWnd) {
        Forget(_hWnd);
        Detach();
    }
    return result;
}

BOOL CDialog::UpdateData(BOOL saveAndValidate) {
    CDataExchange dx(this, saveAndValidate);
    DoDataExchange(&dx);
    return TRUE;
}

BOOL CDialog::OnInitDialog() {
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::DoDataExchange(CDataExchange*) {}

// Controls are not read back here: a derived class that needs their values calls UpdateData(TRUE)
// before the dialog ends.
void CDialog::OnOK() { EndDialog(IDOK); }

// Esc and the close box arrive here too, as the dialog manager turns them into IDCANCEL.
void CDialog::OnCancel() { EndDialog(IDCANCEL); }

INT_PTR CALLBACK AfxDlgProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    AfxCurrentMessageScope scope(message, wParam, lParam);
    if (message == WM_INITDIALOG) {
        auto* dialog = reinterpret_cast<CDialog*>(lParam);
        try {
            dialog->Attach(window);
            RunningDialogs().push_back(window);
            const BOOL setFocus = dialog->OnInitDialog();
            if (g_dialogTheme) g_dialogTheme->InitDialog(window);
            return setFocus;
        } catch (...) {
            // A dialog that could not be set up is not shown half made.
            ::EndDialog(window, -1);
            return FALSE;
        }
    }
    CWnd* dialog = CWnd::FromHandlePermanent(window);
    if (!dialog) return FALSE;
    LRESULT result = 0;
    BOOL handled = FALSE;
    // The theme colours the device context first, so that a control that
    // colours its own text (a link) still draws over the theme's background.
    HBRUSH themed = nullptr;
    try {
        if (g_dialogTheme && IsCtlColor(message)) themed = g_dialogTheme->CtlColor(reinterpret_cast<HDC>(wParam));
        if (g_dialogTheme && message == WM_THEMECHANGED) g_dialogTheme->ThemeChanged(window);
        handled = dialog->OnWndMsg(message, wParam, lParam, &result);
    } catch (...) {
        handled = FALSE;
    }
    if (message == WM_NCDESTROY) {
        Forget(window);
        dialog->Detach();
    }
    if (!handled) return reinterpret_cast<INT_PTR>(themed);
    if (IsCtlColor(message) || message == WM_COMPAREITEM ||
        message == WM_VKEYTOITEM || message == WM_CHARTOITEM || message == WM_QUERYDRAGICON) {
        return static_cast<INT_PTR>(result);
    }
    ::SetWindowLongPtrW(window, DWLP_MSGRESULT, result);
    return TRUE;
}
