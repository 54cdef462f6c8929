#include "ConfigSequence.h"

#include <utility>

#include "ConfigDialog.h"
#include "PluginSettings.h"
#include "SettingsAdoption.h"

void RunConfigSequence() {
    PluginSettings working = g_settings;
    CConfigDialog dialog(&working);
    // Anything but OK, a dialog that could not be created among them, leaves
    // the global settings and the registry as they are.
    if (dialog.DoModal() != IDOK) return;
    // Today's editor may have been recognised only while the dialog was open,
    // after the copy was taken: its numbers may then be the old key's, which
    // the adoption renews.
    AdoptSettings(std::move(working));
    g_settings.Save();
}
