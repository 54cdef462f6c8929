// The settings model: bound macros, per-event associations and the plug-in's
// settings as a whole. Plain values: every record owns its strings and lists,
// and copies are deep.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "EventCatalogue.h"

namespace kbx {
class KRegistry;
}
class MacroNumberResolver;
class MyMacrosSnapshot;
class StoredValues;
class ValueSink;

struct MacroRef {
    MacroRef() = default;
    MacroRef(std::string path_, std::int32_t number_, std::string files_ = {}, std::string configs_ = {})
        : path(std::move(path_)), number(number_), files(std::move(files_)), configs(std::move(configs_)) {}

    std::string path;         // the identity, exactly as My Macros stores it, in UTF-8
    std::int32_t number = 0;  // cached 1-based My Macros position; 0: not in the list
    // Where the macro runs, each as the user typed it, in UTF-8; empty:
    // everywhere. `files`: file patterns (FilePatterns.h); `configs`: the
    // editor's configuration names (ConfigurationNames.h). Kept whole, an
    // entry that can match nothing included: the matcher leaves such an
    // entry out, and the text is saved back as it was read.
    std::string files;
    std::string configs;

    bool HasCondition() const { return !files.empty() || !configs.empty(); }
};

struct EventAssociation {
    // Binds nothing yet, not enabled.
    explicit EventAssociation(const EventInfo& event);

    // The catalogue row of the event: its flag, name, attributes and texts.
    // Never null; copies point at the same row.
    const EventInfo* event;
    std::vector<MacroRef> macros;  // in run order
    bool enabled;  // stored as the event subkey's Related

    // Replaces `macros` (and `enabled`, when stored) from the event's
    // values: Related, Number, and for each position k up to Number
    // Macro<k>, Macro<k>.num and the conditions Macro<k>.files and
    // Macro<k>.configs (settings/SettingsStore.h). A missing number is
    // resolved through `resolver`.
    void LoadFrom(StoredValues& values, MacroNumberResolver& resolver);
    // The same from an open event subkey.
    void LoadFrom(const kbx::KRegistry& key);
    void LoadFrom(const kbx::KRegistry& key, MacroNumberResolver& resolver);
    // Writes the association's values; deletes only conditions: those of
    // macros that have none, and those stored past the list's end.
    void SaveTo(ValueSink& sink) const;

    // Swaps the macro at `index` with the one above it (`up`) or below it;
    // nothing when there is no such macro or neighbour.
    void MoveMacro(int index, bool up);
};

struct PluginSettings {
    // One association per event of the catalogue, in the settings order, both flags false.
    PluginSettings();

    std::vector<EventAssociation> associations;
    bool Disable;
    bool LoggingExec;

    // Takes what the key below HKEY_CURRENT_USER holds; what is missing stays
    // as in memory (LoadSettings over RegistryStore).
    void Load(const std::string& keyPath);
    // Writes the whole layout to the plug-in key, creating it when missing:
    // the switches and the subkey of each association whose flag is in
    // `events` (the events the editor sends; an association of another
    // event keeps what its subkey holds).
    void Save(std::uint32_t events = ~std::uint32_t{0}) const;
    // The association the plug-in carries out for `events`, which may hold
    // several bits: the first in the settings order that shares a bit with
    // them; associations.size() when none does.
    std::size_t FirstMatch(std::uint32_t events) const;
    // Renews the number of every bound macro (with `enabledOnly`, of the
    // enabled associations only) from one reading of My Macros, made only
    // when some macro needs it; a source that gives no answer leaves them,
    // and then the result is false.
    bool RenewMacroNumbers(bool enabledOnly = false);
};

// The plug-in's one instance of the settings. In the DLL the application
// object owns it (plugin/ModuleGlobals.cpp); programs without one define it
// in global_settings (GlobalSettings.cpp).
extern PluginSettings& g_settings;
