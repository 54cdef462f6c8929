#include "SettingsAdoption.h"

#include <utility>

#include "EditorLink.h"
#include "PluginApp.h"
#include "PluginSettings.h"
#include "RegistryPaths.h"
#include "SettingsStore.h"

namespace {

// `use` with the store the settings live in: the portable editor's own, or
// the plug-in key (a fresh one each time: no key stays open in between).
template <typename Use>
void WithSettingsStore(Use use) {
    if (g_editorLink.Portable()) {
        use(g_editorLink.PortableStore());
        return;
    }
    RegistryStore registry(kPluginKeyPath);
    use(registry);
}

}  // namespace

void AdoptSettings(PluginSettings settings) {
    AdoptSettings(g_editorLink, g_settings, std::move(settings), g_dispatchState);
}

PluginSettings ReloadedSettings() {
    PluginSettings settings = g_settings;
    WithSettingsStore([&](SettingsStore& store) { LoadSettings(store, settings); });
    return settings;
}

void SaveSettings(std::uint32_t events) {
    WithSettingsStore([&](SettingsStore& store) { SaveSettings(store, g_settings, events); });
}

void RemoveStoredSettings() {
    WithSettingsStore([](SettingsStore& store) { store.Remove(); });
}
