#include "MacroPickerDialog.h"

#include <shlwapi.h>

#include <string>

#include "MacroLookup.h"
#include "resource.h"

namespace {

// "  （使えません）" ("cannot be used"), in Shift-JIS.
const char kUnusable[] = "  \x81\x69\x8e\x67\x82\xa6\x82\xdc\x82\xb9\x82\xf1\x81\x6a";

}  // namespace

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
        std::string shown = ::PathFindFileNameA(macro.path.c_str());
        if (!macro.exact) shown += kUnusable;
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
        _numbers.push_back(selected[i] + 1);
        _paths.push_back(_listed[at].path);
    }
    CDialog::OnOK();
}
