#include "ConfigSequence.h"

#include <utility>

#include "AboutFiles.h"
#include "AfxDialogTheme.h"
#include "AfxModuleState.h"
#include "ConfigDialog.h"
#include "EditorConfigurations.h"
#include "EditorLink.h"
#include "EditorDialogTheme.h"
#include "FaceLanguage.h"
#include "EventCatalogue.h"
#include "ExecutionLog.h"
#include "PluginApp.h"
#include "PluginSettings.h"
#include "RecentRuns.h"
#include "RecentRunsView.h"
#include "SettingsAdoption.h"

namespace {

// The open sequence's dialog; null while none is open.
CConfigDialog* g_openDialog = nullptr;

// Marks the sequence open for the length of its dialog, however it ends.
class OpenSequence {
public:
    explicit OpenSequence(CConfigDialog& dialog) { g_openDialog = &dialog; }
    ~OpenSequence() { g_openDialog = nullptr; }
    OpenSequence(const OpenSequence&) = delete;
    OpenSequence& operator=(const OpenSequence&) = delete;
};

}  // namespace

bool RunConfigSequence(ConfigStart start) {
    if (g_openDialog) {
        // Its window, or the picker it opened over itself.
        if (const HWND window = g_openDialog->GetSafeHwnd()) ::SetForegroundWindow(::GetLastActivePopup(window));
        return false;
    }
    // The reload stays even when the dialog is then cancelled, and is
    // adopted at once: the editor keeps sending events while the dialog is open.
    if (start == ConfigStart::command) AdoptSettings(ReloadedSettings());
    // The face of the editor's language as it is now.
    AfxSetResourceLanguage(FaceLanguage());
    PluginSettings working = g_settings;
    // Only the events this editor sends are offered, and only theirs written:
    // the others keep what their subkeys hold.
    const std::uint32_t sent = EventsSentBy(g_dispatchState.editorVersion);
    CConfigDialog dialog(&working, DecideLogFile(), sent);
    // An editor of unknown version sees the dialog as it always was: it can
    // check no condition, and a condition stored by a later editor is kept.
    const UINT version = g_dispatchState.editorVersion;
    if (IsAtLeast(version, kVersionDocuments)) {
        dialog.OfferConditions(EditorConfigurationNames(g_editorLink, g_editorLink.Window(), version));
    }
    if (version != 0) dialog.OfferRecentRuns([] { return RecentRunRows(g_recentRuns); });
    dialog.SetWindowlessEvents(EventsSentWithoutWindow(g_dispatchState.editorVersion));
    dialog.SetAboutLinks(AboutFiles(AfxGetInstanceHandle()));
    // Dark when the editor is; its dialogs, the picker and About, follow.
    EditorDialogTheme theme = CurrentEditorTheme();
    AfxDialogThemeScope themed(theme.IsDark() ? &theme : nullptr);
    const OpenSequence open(dialog);
    // Anything but OK, a dialog that could not be created among them, leaves
    // the global settings and the registry as they are.
    if (dialog.DoModal() != IDOK) return true;
    // Today's editor may have been recognised only while the dialog was open,
    // after the copy was taken: its numbers may then be the old key's, which
    // the adoption renews.
    AdoptSettings(std::move(working));
    SaveSettings(sent);
    return true;
}
