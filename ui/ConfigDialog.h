// The configuration dialog: binds My Macros to events, orders them and sets
// the two global switches, all on a working copy of the settings that the
// caller adopts after IDOK.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "AboutDialog.h"
#include "Afx.h"
#include "DialogIcon.h"
#include "EventCatalogue.h"
#include "RecentRunsDialog.h"

struct EventAssociation;
struct PluginSettings;

class CConfigDialog : public CDialog {
    DECLARE_MESSAGE_MAP()

public:
    // `settings` must outlive the dialog; it is changed as the user edits.
    // `logPath` is the file the log is written to, wide (empty when nothing
    // can be logged), which the logging box's tooltip names; it is copied. The event
    // list offers the associations whose flag is in `offered` (the events the
    // editor sends), by default those every editor sends.
    CConfigDialog(PluginSettings* settings, const wchar_t* logPath, std::uint32_t offered = EventsSentBy(0),
                  CWnd* parent = nullptr);
    ~CConfigDialog() override;

    // Before DoModal. Offers the bound macros' conditions: the list shows each
    // macro's after its name, and "Where..." edits the selected macro's, its
    // configuration field offering `configurations` (UTF-8, the editor's
    // names). Not offered, the dialog shows and asks none (an editor of
    // unknown version, or one before v5.00) and keeps them as they are.
    void OfferConditions(std::vector<std::string> configurations);
    // Before DoModal. Offers "Recent runs...", whose view shows the rows that
    // `rows` gives when it is asked. Not offered, the button is not shown.
    void OfferRecentRuns(std::function<std::vector<RecentRunRow>()> rows);
    // Before DoModal: the events that come without a window in this editor,
    // whose macros cannot run there; their description says so instead.
    void SetWindowlessEvents(std::uint32_t events) { _windowless = events; }
    // Before DoModal: where the About dialog's links lead.
    void SetAboutLinks(AboutLinks links) { _aboutLinks = std::move(links); }

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;

    // The association of the event the event list's selected entry keeps
    // (the top entry when none is selected); the first one when it keeps
    // no event's flag.
    EventAssociation* CurrentAssociation();
    // Description, the enabled box and the enabled states of the list and its buttons.
    void UpdateControls();
    // The logging box's tooltip: where the log goes.
    void ShowLogPath();

    void OnSelchangeEvent();
    void OnSelchangeMacros();
    void OnEnabled();
    void OnLogging();
    void OnDisable();
    void OnAdd();
    void OnDelete();
    void OnUp();
    void OnDown();
    void OnRefresh();
    void OnVersion();
    void OnWhere();
    void OnRecentRuns();

    CStatic _description;
    CListBox _macroList;
    CComboBox _eventCombo;
    CToolTipCtrl _logTip;
    CDialogIcon _icon;
    PluginSettings* _settings;
    AfxWString _logPath;
    std::uint32_t _offered;
    bool _conditionsOffered = false;
    std::vector<std::string> _configurations;
    std::function<std::vector<RecentRunRow>()> _recentRuns;
    std::uint32_t _windowless = 0;
    AboutLinks _aboutLinks;

private:
    void MoveSelected(bool up);
    // Shows the association's macros, with their conditions where offered.
    void FillMacros(const EventAssociation& association);
};
