#include "SettingsAdoption.h"

#include <utility>

#include "EditorLink.h"
#include "PluginApp.h"
#include "PluginSettings.h"
#include "RegistryPaths.h"

void AdoptSettings(PluginSettings settings) {
    AdoptSettings(g_editorLink, g_settings, std::move(settings), g_dispatchState);
}

PluginSettings ReloadedSettings() {
    PluginSettings settings = g_settings;
    settings.Load(kPluginKeyPath);
    return settings;
}
