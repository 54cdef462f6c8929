/*
 * Edits the two conditions of a macro, file patterns and configuration names, and takes them over
 * when neither has a refused entry. The texts are UTF-8 in the members and UTF-16 in the controls,
 * so they are converted on the way in and out. OnOK passes each text through Accepts, which parses
 * it and, on a refusal, reports the first bad entry and selects it in its field.
 */
#include "WhereDialog.h"

#include <shlwapi.h>

#include <utility>

#include "AfxMessageBox.h"
#include "AfxString.h"
#include "ConditionList.h"
#include "ConfigurationNames.h"
#include "FilePatterns.h"
#include "MacroDisplay.h"
#include "resource.h"

namespace {

// The longest message: a format and an entry as long as the field holds.
constexpr int kMessageSize = 1024;

// The message that says why the entry cannot match anything.
UINT RefusalText(ConditionFault fault, bool files) {
    // A fault's message sits at IDS_REFUSED_FILES plus its value, so the string table must follow
    // the order of ConditionFault.
    if (files) return IDS_REFUSED_FILES + static_cast<UINT>(fault);
    return fault == ConditionFault::kNotText ? IDS_REFUSED_CONFIG_NOT_TEXT : IDS_REFUSED_CONFIG_EMPTY;
}

// The UTF-16 position of the byte `offset` of the UTF-8 `value`.
int WidePosition(const std::string& value, std::size_t offset) {
    // The controls count UTF-16 units, not bytes: in 日本;*.md the pattern starts at byte 7 but at
    // position 3.
    return static_cast<int>(WidePath(value.substr(0, offset)).size());
}

}  // namespace

BEGIN_MESSAGE_MAP(CWhereDialog, CDialog)
END_MESSAGE_MAP()

CWhereDialog::CWhereDialog(AfxWString macroName, std::string files, std::string configs,
                           std::vector<std::string> configurations, CWnd* parent)
    : CDialog(IDD_WHERE, parent),
      _files(std::move(files)),
      _configs(std::move(configs)),
      _macroName(std::move(macroName)),
      _configurations(std::move(configurations)) {}

CWhereDialog::~CWhereDialog() = default;

void CWhereDialog::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_WHERE_FILES, _filesEdit);
    DDX_Control(dx, IDC_WHERE_CONFIGS, _configsCombo);
}

BOOL CWhereDialog::OnInitDialog() {
    CDialog::OnInitDialog();
    ::SetDlgItemTextW(GetSafeHwnd(), IDC_WHERE_MACRO, _macroName.c_str());
    for (const std::string& name : _configurations) {
        // Inserting at -1 appends without sorting, so the names keep the order given.
        _configsCombo.InsertString(-1, WidePath(name).c_str());
    }
    _filesEdit.SetWindowText(WidePath(_files).c_str());
    _configsCombo.SetWindowText(WidePath(_configs).c_str());
    return TRUE;
}

bool CWhereDialog::Accepts(int id, const std::string& value, bool files) {
    const std::vector<ConditionRefusal> refusals =
        files ? FilePatterns(value).Refusals() : ConfigurationNames(value).Refusals();
    if (refusals.empty()) return true;
    const ConditionRefusal& first = refusals.front();
    const AfxWString entry = WidePath(value.substr(first.offset, first.length));
    wchar_t text[kMessageSize] = L"";
    ::wnsprintfW(text, kMessageSize, AfxLoadString(RefusalText(first.fault, files)).c_str(),
                 static_cast<int>(first.index + 1), entry.c_str());
    AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
    // The entry selected where the user can mend it.
    const HWND control = GetDlgItem(id);
    // The dialog manager moves the focus, which keeps the default button right. It comes before
    // the selection below, because an edit field that gets the focus this way has its whole text
    // selected.
    SendMessage(WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(control), TRUE);
    const int start = WidePosition(value, first.offset);
    const int end = WidePosition(value, first.offset + first.length);
    if (files) {
        ::SendMessageW(control, EM_SETSEL, static_cast<WPARAM>(start), end);
    } else {
        ::SendMessageW(control, CB_SETEDITSEL, 0, MAKELPARAM(start, end));
    }
    return false;
}

void CWhereDialog::OnOK() {
    const std::string files = AfxNarrow(_filesEdit.GetWindowText().c_str(), CP_UTF8);
    const std::string configs = AfxNarrow(_configsCombo.GetWindowText().c_str(), CP_UTF8);
    // The test stops at the first refusal, so one message shows at a time. The members are set
    // after both texts pass; a refused OK leaves them as they were and the dialog open.
    if (!Accepts(IDC_WHERE_FILES, files, true) || !Accepts(IDC_WHERE_CONFIGS, configs, false)) return;
    _files = files;
    _configs = configs;
    CDialog::OnOK();
}
