#include "ConfigSequence.h"

#include "AfxModuleState.h"
#include "ConfigDialog.h"
#include "EditorLink.h"
#include "EventMask.h"
#include "PluginSettings.h"

void RunConfigSequence() {
    // The face of the editor's language as it is now.
    AfxSetResourceLanguage(FaceLanguage());
    PluginSettings working = g_settings;
    CConfigDialog dialog(&working);
    // Anything but OK, a dialog that could not be created among them, leaves
    // the global settings and the registry as they are.
    if (dialog.DoModal() != IDOK) return;
    g_settings.associations = working.associations;
    g_settings.Disable = working.Disable;
    g_settings.LoggingExec = working.LoggingExec;
    // Today's editor may have been recognised only while the dialog was open,
    // after the copy was taken: its numbers may then be the old key's.
    RenewNumbersInTodaysEditor();
    RecomputeEventMask(g_settings);
    g_settings.Save();
}
