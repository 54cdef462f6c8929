#include "ConfigSequence.h"

#include "ConfigDialog.h"
#include "EditorLink.h"
#include "PluginSettings.h"

void RunConfigSequence() {
    PluginSettings working = g_settings;
    CConfigDialog dialog(&working);
    // Anything but OK, a dialog that could not be created among them, leaves
    // the global settings and the registry as they are.
    if (dialog.DoModal() != IDOK) return;
    AdoptSettings(g_editorLink, g_settings, working);
    g_settings.Save();
}
