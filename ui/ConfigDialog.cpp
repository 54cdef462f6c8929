/*
 * Edits the event-to-macro bindings straight in the settings object it is given: a handler writes
 * a change as soon as it is made, and nothing here undoes it on Cancel. The event list is the key:
 * an entry carries its event's flag, and CurrentAssociation turns the selected entry back into the
 * association that the handlers read and change. Handlers that touch the macros refill the macro
 * list, then call UpdateControls, in that order, because button states come from the list's count
 * and selection. A position in that list serves as an index into the association's macros, so the
 * two must stay in step.
 */
#include "ConfigDialog.h"

#include <shlwapi.h>

#include <utility>

#include "AboutDialog.h"
#include "AfxString.h"
#include "EventCatalogue.h"
#include "Face.h"
#include "MacroDisplay.h"
#include "MacroPickerDialog.h"
#include "PluginSettings.h"
#include "RecentRunsDialog.h"
#include "WhereDialog.h"
#include "resource.h"

namespace {

// The catalogue's Japanese descriptions are Shift-JIS; its English ones and
// the event names are ASCII.
constexpr UINT kCatalogueCodePage = 932;

// The description of `association` in the face shown.
AfxWString Description(const EventAssociation& association) {
    const EventInfo& event = *association.event;
    // One code page serves both faces, since ASCII bytes read the same in 932.
    return AfxWiden(IsEnglishFace() ? event.englishDescription : event.description, kCatalogueCodePage);
}

}  // namespace

BEGIN_MESSAGE_MAP(CConfigDialog, CDialog)
    ON_CBN_SELCHANGE(IDC_EVENT, OnSelchangeEvent)
    ON_LBN_SELCHANGE(IDC_MACROS, OnSelchangeMacros)
    ON_BN_CLICKED(IDC_ENABLED, OnEnabled)
    ON_BN_CLICKED(IDC_LOGGING, OnLogging)
    ON_BN_CLICKED(IDC_DISABLE, OnDisable)
    ON_BN_CLICKED(IDC_ADD, OnAdd)
    ON_BN_CLICKED(IDC_DELETE, OnDelete)
    ON_BN_CLICKED(IDC_UP, OnUp)
    ON_BN_CLICKED(IDC_DOWN, OnDown)
    ON_BN_CLICKED(IDC_REFRESH, OnRefresh)
    ON_BN_CLICKED(IDC_VERSION, OnVersion)
    ON_BN_CLICKED(IDC_WHERE, OnWhere)
    // A macro double-clicked: where it runs, as "Where..." would.
    ON_CONTROL(LBN_DBLCLK, IDC_MACROS, OnWhere)
    ON_BN_CLICKED(IDC_RECENT_RUNS, OnRecentRuns)
END_MESSAGE_MAP()

CConfigDialog::CConfigDialog(PluginSettings* settings, const wchar_t* logPath, std::uint32_t offered,
                             CWnd* parent)
    : CDialog(IDD_CONFIG, parent), _settings(settings), _logPath(logPath ? logPath : L""), _offered(offered) {}

CConfigDialog::~CConfigDialog() = default;

void CConfigDialog::OfferConditions(std::vector<std::string> configurations) {
    // A flag of its own, so that an empty list of names still counts as offered.
    _conditionsOffered = true;
    _configurations = std::move(configurations);
}

// An empty function counts as not offered: OnInitDialog and OnRecentRuns test `_recentRuns`
// itself.
void CConfigDialog::OfferRecentRuns(std::function<std::vector<RecentRunRow>()> rows) { _recentRuns = std::move(rows); }

void CConfigDialog::FillMacros(const EventAssociation& association) {
    FillMacroList(_macroList, association, _conditionsOffered);
}

void CConfigDialog::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_DESCRIPTION, _description);
    DDX_Control(dx, IDC_MACROS, _macroList);
    DDX_Control(dx, IDC_EVENT, _eventCombo);
}

BOOL CConfigDialog::OnInitDialog() {
    // The base call comes first because it attaches the control members through DoDataExchange;
    // they have no window before that.
    CDialog::OnInitDialog();
    _icon.Bind(*this, IDI_PLUGIN);
    // Each name goes to the top: the list shows the reverse of the settings
    // order. Each entry keeps its event's flag, by which it is found.
    for (const EventAssociation& association : _settings->associations) {
        // An event that is not offered gets no entry, but its association stays in the settings,
        // macros included.
        if (association.event->flag & _offered) {
            const int index = _eventCombo.InsertString(0, AfxWiden(association.event->name, kCatalogueCodePage).c_str());
            if (index >= 0) _eventCombo.SetItemData(index, association.event->flag);
        }
    }
    // Settings order A, B, C shows as C, B, A, so this selects C, the last one offered. SetCurSel
    // sends no selection message, hence the explicit fill and update further down.
    _eventCombo.SetCurSel(0);
    // What is not offered is not there: the dialog looks as it did before.
    for (const auto& [id, offered] : {std::pair<int, bool>{IDC_WHERE, _conditionsOffered},
                                      std::pair<int, bool>{IDC_RECENT_RUNS, static_cast<bool>(_recentRuns)}}) {
        if (offered) continue;
        ::ShowWindow(GetDlgItem(id), SW_HIDE);
        // Disabled as well as hidden, since a hidden button still answers its keyboard mnemonic.
        EnableDlgItem(id, FALSE);
    }
    FillMacros(*CurrentAssociation());
    UpdateControls();
    CheckDlgButton(IDC_LOGGING, _settings->LoggingExec ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_DISABLE, _settings->Disable ? BST_CHECKED : BST_UNCHECKED);
    ShowLogPath();
    return TRUE;
}

void CConfigDialog::ShowLogPath() {
    // The texts come from the string table, so that another language's
    // resources say it in their own words.
    AfxWString text = AfxLoadString(_logPath.empty() ? IDS_LOG_NOWHERE : IDS_LOG_PATH);
    // The whole path in place of the format's %s, however long it is.
    const AfxWString::size_type slot = text.find(L"%s");
    if (!_logPath.empty() && slot != AfxWString::npos) text.replace(slot, 2, _logPath);
    if (!_logTip.Create(this)) return;
    _logTip.AddWindowTool(this, GetDlgItem(IDC_LOGGING), text.c_str());
    // Long paths are wrapped rather than cut off at the screen's edge.
    _logTip.SendMessage(TTM_SETMAXTIPWIDTH, 0, 400);
}

EventAssociation* CConfigDialog::CurrentAssociation() {
    int index = _eventCombo.GetCurSel();
    if (index == CB_ERR) {
        _eventCombo.SetCurSel(0);
        index = 0;
    }
    // With no entries at all this gives CB_ERR, which matches no event's flag, so the first
    // association is returned; the settings must therefore hold at least one.
    const DWORD_PTR flag = _eventCombo.GetItemData(index);
    for (EventAssociation& association : _settings->associations) {
        if (association.event->flag == flag) return &association;
    }
    return &_settings->associations.front();
}

void CConfigDialog::UpdateControls() {
    const EventAssociation* association = CurrentAssociation();
    // Whichever temporary string is made lives until the call ends, so the pointer passed stays
    // valid.
    _description.SetWindowText(association->event->flag & _windowless ? AfxLoadString(IDS_CANNOT_RUN_HERE).c_str()
                                                                       : Description(*association).c_str());
    CheckDlgButton(IDC_ENABLED, association->enabled ? BST_CHECKED : BST_UNCHECKED);
    const BOOL enabled = association->enabled ? TRUE : FALSE;
    _macroList.EnableWindow(enabled);
    // The enabled box sets every button first and the code after it only turns some off, so a
    // button disabled for the previous selection comes back. Of three macros, index 0 loses Up,
    // index 2 loses Down and index 1 keeps both; a single macro loses both but keeps Delete.
    for (int id : {IDC_ADD, IDC_DELETE, IDC_UP, IDC_DOWN}) EnableDlgItem(id, enabled);
    EnableDlgItem(IDC_WHERE, enabled && _conditionsOffered);
    if (!enabled) return;

    const int count = _macroList.GetCount();
    const int selected = _macroList.GetCurSel();
    if (count == LB_ERR || selected == LB_ERR) {
        for (int id : {IDC_DELETE, IDC_UP, IDC_DOWN, IDC_WHERE}) EnableDlgItem(id, FALSE);
    } else if (count < 2) {
        EnableDlgItem(IDC_UP, FALSE);
        EnableDlgItem(IDC_DOWN, FALSE);
    } else {
        if (selected == 0) EnableDlgItem(IDC_UP, FALSE);
        if (selected == count - 1) EnableDlgItem(IDC_DOWN, FALSE);
    }
}

void CConfigDialog::OnSelchangeEvent() {
    FillMacros(*CurrentAssociation());
    UpdateControls();
}

void CConfigDialog::OnSelchangeMacros() { UpdateControls(); }

void CConfigDialog::OnEnabled() {
    bool ticked = IsDlgButtonChecked(IDC_ENABLED) == BST_CHECKED;
    EventAssociation* association = CurrentAssociation();
    if (ticked && (association->event->attributes & EventAttributes::frequent)) {
        // The question in the face shown, from the string table.
        ticked = AfxMessageBox(AfxLoadString(IDS_FREQUENT_EVENT_QUESTION).c_str(),
                               MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDYES;
    }
    // The box may have let other handlers run; look the association up again.
    CurrentAssociation()->enabled = ticked;
    // After a No, this unticks the box again from the stored value. CheckDlgButton sends no click,
    // so it does not lead back here.
    UpdateControls();
}

// No other control depends on this switch, so UpdateControls is not needed; the same holds for
// OnDisable.
void CConfigDialog::OnLogging() { _settings->LoggingExec = IsDlgButtonChecked(IDC_LOGGING) == BST_CHECKED; }

void CConfigDialog::OnDisable() { _settings->Disable = IsDlgButtonChecked(IDC_DISABLE) == BST_CHECKED; }

void CConfigDialog::OnAdd() {
    CMacroPickerDialog picker;
    if (picker.DoModal() != IDOK) return;
    EventAssociation* association = CurrentAssociation();
    // The paths as the picker listed them: no second reading that could differ.
    for (std::size_t i = 0; i < picker._numbers.size(); ++i) {
        // `_paths` runs parallel to `_numbers`, one entry per picked macro. A macro that is
        // already bound is appended again, and its conditions start at their defaults.
        MacroRef macro;
        macro.path = picker._paths[i];
        macro.number = picker._numbers[i];
        association->macros.push_back(macro);
    }
    FillMacros(*association);
    // Selects the last one added: two bound and two picked make a count of 4, so index 3.
    _macroList.SetCurSel(_macroList.GetCount() - 1);
    UpdateControls();
}

void CConfigDialog::OnDelete() {
    EventAssociation* association = CurrentAssociation();
    const int selected = _macroList.GetCurSel();
    // With nothing selected the index is LB_ERR, which is negative; then nothing is erased.
    if (selected >= 0 && static_cast<std::size_t>(selected) < association->macros.size()) {
        association->macros.erase(association->macros.begin() + selected);
    }
    FillMacros(*association);
    // The same index now means the next macro: of three, deleting index 1 selects the one that was
    // at 2. After deleting the last, the index is past the end and the list box refuses it.
    _macroList.SetCurSel(selected);
    UpdateControls();
}

void CConfigDialog::MoveSelected(bool up) {
    EventAssociation* association = CurrentAssociation();
    const int selected = _macroList.GetCurSel();
    association->MoveMacro(selected, up);
    FillMacros(*association);
    // The selection follows the macro, so repeated clicks keep moving it: index 2 moved up is
    // selected at 1. UpdateControls keeps Up off at the top and Down off at the bottom, which
    // holds the new index in range.
    _macroList.SetCurSel(up ? selected - 1 : selected + 1);
    UpdateControls();
}

void CConfigDialog::OnUp() { MoveSelected(true); }

void CConfigDialog::OnDown() { MoveSelected(false); }

void CConfigDialog::OnRefresh() {
    // Acts on the whole settings rather than one association, so the list is filled again from the
    // current one.
    _settings->RenewMacroNumbers();
    FillMacros(*CurrentAssociation());
    UpdateControls();
}

void CConfigDialog::OnVersion() {
    CAboutDialog about(_aboutLinks);
    about.DoModal();
}

void CConfigDialog::OnWhere() {
    EventAssociation* association = CurrentAssociation();
    const int selected = _macroList.GetCurSel();
    // A double-click on the list arrives here without passing the button, so its enabled state
    // proves nothing and the conditions are tested again.
    if (!_conditionsOffered || !association->enabled || selected < 0 ||
        static_cast<std::size_t>(selected) >= association->macros.size()) {
        return;
    }
    const MacroRef& macro = association->macros[static_cast<std::size_t>(selected)];
    // Kept in a named variable because PathFindFileNameW returns a pointer into it.
    const AfxWString path = WidePath(macro.path);
    CWhereDialog where(::PathFindFileNameW(path.c_str()), macro.files, macro.configs, _configurations, this);
    if (where.DoModal() != IDOK) return;
    // The dialog may have let other handlers run; look the macro up again.
    association = CurrentAssociation();
    // The index was taken before the dialog ran, so it is checked against the macros as they are
    // now; `macro` is not used after that point for the same reason.
    if (static_cast<std::size_t>(selected) >= association->macros.size()) return;
    association->macros[static_cast<std::size_t>(selected)].files = where._files;
    association->macros[static_cast<std::size_t>(selected)].configs = where._configs;
    FillMacros(*association);
    _macroList.SetCurSel(selected);
    UpdateControls();
}

void CConfigDialog::OnRecentRuns() {
    if (!_recentRuns) return;
    // The rows are fetched at each click, so the view shows the runs known at that moment.
    CRecentRunsDialog view(_recentRuns(), this);
    view.DoModal();
}
