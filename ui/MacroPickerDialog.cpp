/*
 * Shows one reading of My Macros and turns the selected entries into macro numbers and paths.
 * OnInitDialog fills the list box and _listed in the same order, and OnOK relies on that to find
 * an entry by its list position.
 */
#include "MacroPickerDialog.h"

#include <shlwapi.h>

#include <string>

#include "AfxString.h"
#include "MacroDisplay.h"
#include "MacroLookup.h"
#include "resource.h"

BEGIN_MESSAGE_MAP(CMacroPickerDialog, CDialog)
END_MESSAGE_MAP()

CMacroPickerDialog::CMacroPickerDialog(CWnd* parent) : CDialog(IDD_MACRO_PICKER, parent) {}

CMacroPickerDialog::~CMacroPickerDialog() = default;

void CMacroPickerDialog::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_PICKER_MACROS, _macroList);
}

BOOL CMacroPickerDialog::OnInitDialog() {
    CDialog::OnInitDialog();
    _listed = ReadMyMacros();
    for (const MyMacro& macro : _listed) {
        const AfxWString path = WidePath(macro.path);
        AfxWString shown = ::PathFindFileNameW(path.c_str());
        if (!macro.exact) shown += AfxLoadString(IDS_MARK_UNUSABLE);
        _macroList.AddString(shown.c_str());
    }
    return TRUE;
}

void CMacroPickerDialog::OnOK() {
    int selected[kMaxPicked];
    const int count = _macroList.GetSelItems(kMaxPicked, selected);
    for (int i = 0; i < count; ++i) {
        const auto at = static_cast<std::size_t>(selected[i]);
        if (at >= _listed.size() || !_listed[at].exact) continue;
        // List positions count from 0 and macro numbers from 1: positions 0 and 4 give the numbers
        // 1 and 5.
        _numbers.push_back(selected[i] + 1);
        _paths.push_back(_listed[at].path);
    }
    CDialog::OnOK();
}
