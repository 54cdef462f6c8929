/*
 * Loads new settings into a copy of g_settings, which stays untouched until AdoptSettings moves
 * them in and, after that, recomputes the event mask from it.
 */
#include "SettingsAdoption.h"

#include <utility>

#include "EditorLink.h"
#include "EventMask.h"
#include "PluginApp.h"
#include "PluginSettings.h"
#include "RegistryPaths.h"

void AdoptSettings(PluginSettings settings) {
    g_settings = std::move(settings);
    RenewNumbersInTodaysEditor();
    RecomputeEventMask(g_settings, g_dispatchState.editorVersion);
}

PluginSettings ReloadedSettings() {
    PluginSettings settings = g_settings;
    settings.Load(kPluginKeyPath);
    return settings;
}
