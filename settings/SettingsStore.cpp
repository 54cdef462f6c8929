#include "SettingsStore.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <string>
#include <vector>

#include "EventCatalogue.h"
#include "KBXRegistry.h"
#include "MacroLookup.h"
#include "PluginSettings.h"
#include "RegistryPaths.h"

namespace {

std::string MacroName(std::int64_t position) { return "Macro" + std::to_string(position); }

std::string MacroNumberName(std::int64_t position) { return MacroName(position) + ".num"; }

// The position p of a value named as "Macro%d" formats p (the registry
// compares names without letter case), or 0 for any other name.
std::int64_t MacroPosition(const std::string& name) {
    static const char kPrefix[] = "macro";
    const std::size_t prefix = sizeof kPrefix - 1;
    if (name.size() <= prefix || name.size() > prefix + 10) return 0;
    for (std::size_t i = 0; i < prefix; ++i) {
        if (std::tolower(static_cast<unsigned char>(name[i])) != kPrefix[i]) return 0;
    }
    if (name[prefix] == '0') return 0;  // "%d" writes no leading zero
    std::int64_t position = 0;
    for (std::size_t i = prefix; i < name.size(); ++i) {
        if (name[i] < '0' || name[i] > '9') return 0;
        position = position * 10 + (name[i] - '0');
    }
    return position;
}

// Positions 1..count whose path value may exist, ascending. Enumerating the
// key once keeps a hand-edited huge count from visiting absent positions.
std::vector<std::int64_t> CandidatePositions(const kbx::KRegistry& key, std::int32_t count) {
    std::vector<std::int64_t> positions;
    std::vector<std::string> names;
    if (!key.ValueNames(names)) {
        for (std::int64_t p = 1; p <= count; ++p) positions.push_back(p);
        return positions;
    }
    for (const std::string& name : names) {
        const std::int64_t p = MacroPosition(name);
        if (p >= 1 && p <= count) positions.push_back(p);
    }
    std::sort(positions.begin(), positions.end());
    positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
    return positions;
}

}  // namespace

void EventAssociation::LoadFrom(const kbx::KRegistry& key) {
    MacroNumberResolver resolver;
    LoadFrom(key, resolver);
}

void EventAssociation::LoadFrom(const kbx::KRegistry& key, MacroNumberResolver& resolver) {
    macros.clear();
    key.ReadBool("Related", enabled);
    DWORD stored = 0;
    if (!key.ReadDword("Number", stored)) return;
    const std::int32_t count = static_cast<std::int32_t>(stored);
    if (count <= 0) return;
    for (std::int64_t position : CandidatePositions(key, count)) {
        MacroRef macro;
        if (!key.ReadString(MacroName(position).c_str(), macro.path)) continue;
        DWORD number = 0;
        key.ReadDword(MacroNumberName(position).c_str(), number);
        macro.number = static_cast<std::int32_t>(number);
        if (macro.number == 0) macro.number = resolver.Resolve(macro.path);
        macros.push_back(std::move(macro));
    }
}

void EventAssociation::SaveTo(kbx::KRegistry& key) const {
    key.WriteBool("Related", enabled);
    key.WriteDword("Number", static_cast<DWORD>(macros.size()));
    for (std::size_t i = 0; i < macros.size(); ++i) {
        const std::int64_t position = static_cast<std::int64_t>(i) + 1;
        key.WriteString(MacroName(position).c_str(), macros[i].path);
        key.WriteDword(MacroNumberName(position).c_str(), static_cast<DWORD>(macros[i].number));
    }
}

void PluginSettings::Load(const std::string& keyPath) {
    kbx::KRegistry root(HKEY_CURRENT_USER);
    kbx::KRegistry key = root.OpenSubKey(keyPath);
    if (!key.IsOpen()) return;
    key.ReadBool("LoggingExec", LoggingExec);
    key.ReadBool("Disable", Disable);
    MacroNumberResolver resolver;  // one reading of My Macros for every missing number
    for (EventAssociation& association : associations) {
        kbx::KRegistry event = key.OpenSubKey(association.name);
        if (event.IsOpen()) association.LoadFrom(event, resolver);
    }
}

void PluginSettings::Save() const {
    kbx::KRegistry root(HKEY_CURRENT_USER);
    kbx::KRegistry key = root.CreateSubKey(kPluginKeyPath);
    if (!key.IsOpen()) return;
    key.WriteBool("LoggingExec", LoggingExec);
    key.WriteBool("Disable", Disable);
    for (const EventAssociation& association : associations) {
        kbx::KRegistry event = key.CreateSubKey(association.name);
        if (event.IsOpen()) association.SaveTo(event);
    }
}

void RemoveSettings() {
    kbx::KRegistry root(HKEY_CURRENT_USER);
    kbx::KRegistry maker = root.OpenSubKey(kMakerKeyPath);
    if (maker.IsOpen()) {
        kbx::KRegistry plugin = maker.OpenSubKey(kPluginKeyName);
        // Event subkeys first: a key with subkeys cannot be deleted.
        for (const EventInfo* row = EventCatalogue; row->flag != 0; ++row) {
            plugin.DeleteSubKey(row->name);
        }
    }
    maker.DeleteSubKey(kPluginKeyName);
}
