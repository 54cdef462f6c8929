#include "ConfigSequence.h"

#include <utility>

#include "AboutFiles.h"
#include "AfxDialogTheme.h"
#include "AfxModuleState.h"
#include "ConfigDialog.h"
#include "EditorDialogTheme.h"
#include "FaceLanguage.h"
#include "EventCatalogue.h"
#include "ExecutionLog.h"
#include "PluginApp.h"
#include "PluginSettings.h"
#include "SettingsAdoption.h"

void RunConfigSequence() {
    // The face of the editor's language as it is now.
    AfxSetResourceLanguage(FaceLanguage());
    PluginSettings working = g_settings;
    // Only the events this editor sends are offered, and only theirs written:
    // the others keep what their subkeys hold.
    const std::uint32_t sent = EventsSentBy(g_dispatchState.editorVersion);
    CConfigDialog dialog(&working, ExecutionLogPath(), sent);
    dialog.SetWindowlessEvents(EventsSentWithoutWindow(g_dispatchState.editorVersion));
    dialog.SetAboutLinks(AboutFiles(AfxGetInstanceHandle()));
    // Dark when the editor is; its dialogs, the picker and About, follow.
    EditorDialogTheme theme = CurrentEditorTheme();
    AfxDialogThemeScope themed(theme.IsDark() ? &theme : nullptr);
    // Anything but OK, a dialog that could not be created among them, leaves
    // the global settings and the registry as they are.
    if (dialog.DoModal() != IDOK) return;
    // Today's editor may have been recognised only while the dialog was open,
    // after the copy was taken: its numbers may then be the old key's, which
    // the adoption renews.
    AdoptSettings(std::move(working));
    g_settings.Save(sent);
}
