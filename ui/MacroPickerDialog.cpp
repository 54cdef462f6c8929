#include "MacroPickerDialog.h"

#include <shlwapi.h>

#include <string>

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
    std::string path;
    for (std::int32_t number = 1; number < INT32_MAX && GetMacroPath(number, path); ++number) {
        _macroList.AddString(::PathFindFileNameA(path.c_str()));
    }
    return TRUE;
}

void CMacroPickerDialog::OnOK() {
    int selected[kMaxPicked];
    const int count = _macroList.GetSelItems(kMaxPicked, selected);
    for (int i = 0; i < count; ++i) _numbers.push_back(selected[i] + 1);
    CDialog::OnOK();
}
