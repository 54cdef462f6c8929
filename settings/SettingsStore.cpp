#include "SettingsStore.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "EventCatalogue.h"
#include "KBXRegistry.h"
#include "KBXValueData.h"
#include "KBXValueWalk.h"
#include "MacroLookup.h"
#include "MacroValueName.h"
#include "PluginSettings.h"
#include "RegistryPaths.h"

namespace {

std::string MacroName(std::int64_t position) { return "Macro" + std::to_string(position); }

std::string MacroNumberName(std::int64_t position) { return MacroName(position) + ".num"; }

// Whether `name` equals `lower` (lower-case ASCII) without letter case.
bool NameIs(const char* name, std::size_t length, const char* lower) {
    for (std::size_t i = 0; i < length; ++i, ++lower) {
        if (*lower == '\0' || AsciiLower(name[i]) != *lower) return false;
    }
    return *lower == '\0';
}

// One value as one enumeration returned it.
struct StoredValue {
    bool exists = false;
    bool whole = false;  // false: larger than the enumeration's buffer, read by name instead
    DWORD type = REG_NONE;
    std::vector<char> data;

    // As every reader of a number decodes it (KBXValueData.h).
    bool Dword(DWORD& out) const {
        return exists && whole &&
               kbx::DecodeWideDword(type, reinterpret_cast<const BYTE*>(data.data()), static_cast<DWORD>(data.size()),
                                    out) == ERROR_SUCCESS;
    }
};

// Everything an event subkey holds for the layout, read with one RegEnumValueW
// per value (data included), so that a bound path keeps every character.
struct EventValues {
    StoredValue related;
    StoredValue number;
    std::map<std::int64_t, StoredValue> paths;    // "Macro<p>"
    std::map<std::int64_t, StoredValue> numbers;  // "Macro<p>.num"
    std::map<std::int64_t, StoredValue> files;    // "Macro<p>.files"
    std::map<std::int64_t, StoredValue> configs;  // "Macro<p>.configs"

    void Read(const kbx::KRegistry& key) {
        kbx::KValueWalk walk(key, 4096);
        // Up to the end, or a key that went away meanwhile: what was read stands.
        while (walk.Next() == ERROR_SUCCESS) {
            StoredValue* slot = Slot(walk.Name(), walk.NameLength());
            if (!slot || slot->exists) continue;
            slot->exists = true;
            slot->whole = walk.Whole();
            slot->type = walk.Type();
            slot->data.assign(walk.Data(), walk.Data() + walk.DataSize());
        }
    }

private:
    // Whether `name` ends in `suffix` (lower case) after something; then
    // `length` loses the suffix.
    static bool EndsIn(const char* name, std::size_t& length, const char* suffix) {
        const std::size_t size = std::char_traits<char>::length(suffix);
        if (length <= size || !NameIs(name + length - size, size, suffix)) return false;
        length -= size;
        return true;
    }

    StoredValue* Slot(const char* name, std::size_t length) {
        if (NameIs(name, length, "related")) return &related;
        if (NameIs(name, length, "number")) return &number;
        std::map<std::int64_t, StoredValue>* values = &paths;
        if (EndsIn(name, length, ".num")) {
            values = &numbers;
        } else if (EndsIn(name, length, ".files")) {
            values = &files;
        } else if (EndsIn(name, length, ".configs")) {
            values = &configs;
        }
        const std::int64_t p = MacroValueIndex(name, length);
        if (p < 1) return nullptr;
        return &(*values)[p];
    }
};

// A text value as every reader of a text decodes it (KBXValueData.h), read by
// name when the enumeration's buffer could not hold it.
bool TextOf(const kbx::KRegistry& key, const std::string& name, const StoredValue& value, std::string& out) {
    if (!value.exists) return false;
    if (!value.whole) return key.ReadText(name.c_str(), out) == ERROR_SUCCESS;
    return kbx::DecodeText(value.type, reinterpret_cast<const BYTE*>(value.data.data()),
                           static_cast<DWORD>(value.data.size()), out) == ERROR_SUCCESS;
}

std::string FilesName(std::int64_t position) { return MacroName(position) + ".files"; }

std::string ConfigsName(std::int64_t position) { return MacroName(position) + ".configs"; }

// The conditions of one bound macro, Macro<p>.files and Macro<p>.configs;
// missing, empty or no text: everywhere. Kept as they stand: the matcher
// leaves out an entry that can match nothing (and the dialog tells why), so
// what the user typed survives a save unchanged.
void ReadConditions(const kbx::KRegistry& key, std::int64_t position, const EventValues& values, MacroRef& macro) {
    const auto files = values.files.find(position);
    if (files == values.files.end() || !TextOf(key, FilesName(position), files->second, macro.files)) {
        macro.files.clear();
    }
    const auto configs = values.configs.find(position);
    if (configs == values.configs.end() || !TextOf(key, ConfigsName(position), configs->second, macro.configs)) {
        macro.configs.clear();
    }
}

// Writes the conditions the macro has and deletes those it has not, so that
// no value is left to a macro that no longer has a condition.
void WriteConditions(kbx::KRegistry& key, std::int64_t position, const MacroRef& macro) {
    const std::string files = FilesName(position);
    const std::string configs = ConfigsName(position);
    if (macro.files.empty()) {
        key.DeleteValue(files.c_str());
    } else {
        key.WriteText(files.c_str(), macro.files);
    }
    if (macro.configs.empty()) {
        key.DeleteValue(configs.c_str());
    } else {
        key.WriteText(configs.c_str(), macro.configs);
    }
}

// Deletes the conditions stored past the list's end: a macro appended there
// later (by an older DLL, which writes none) must not inherit one.
void DeleteConditionsPast(kbx::KRegistry& key, std::size_t count) {
    EventValues stored;
    stored.Read(key);
    const auto last = static_cast<std::int64_t>(count);
    for (auto at = stored.files.upper_bound(last); at != stored.files.end(); ++at) {
        key.DeleteValue(FilesName(at->first).c_str());
    }
    for (auto at = stored.configs.upper_bound(last); at != stored.configs.end(); ++at) {
        key.DeleteValue(ConfigsName(at->first).c_str());
    }
}

}  // namespace

void EventAssociation::LoadFrom(const kbx::KRegistry& key) {
    MacroNumberResolver resolver;
    LoadFrom(key, resolver);
}

void EventAssociation::LoadFrom(const kbx::KRegistry& key, MacroNumberResolver& resolver) {
    macros.clear();
    EventValues values;
    values.Read(key);
    DWORD related = 0;
    if (values.related.Dword(related)) enabled = related != 0;
    DWORD stored = 0;
    if (!values.number.Dword(stored)) return;
    const std::int32_t count = static_cast<std::int32_t>(stored);
    if (count <= 0) return;
    // Ascending positions; only those that exist, so a hand-edited huge count costs nothing.
    for (const auto& [position, pathValue] : values.paths) {
        if (position > count) break;
        MacroRef macro;
        if (!TextOf(key, MacroName(position), pathValue, macro.path)) continue;
        ReadConditions(key, position, values, macro);
        DWORD number = 0;
        const auto stamp = values.numbers.find(position);
        if (stamp != values.numbers.end()) stamp->second.Dword(number);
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
        key.WriteText(MacroName(position).c_str(), macros[i].path);
        key.WriteDword(MacroNumberName(position).c_str(), static_cast<DWORD>(macros[i].number));
        WriteConditions(key, position, macros[i]);
    }
    DeleteConditionsPast(key, macros.size());
}

void PluginSettings::Load(const std::string& keyPath) {
    const kbx::KRegistry root = kbx::KRegistry::Root(HKEY_CURRENT_USER);
    kbx::KRegistry key = root.OpenSubKey(keyPath, KEY_READ);
    if (!key.IsOpen()) return;
    key.ReadBool("LoggingExec", LoggingExec);
    key.ReadBool("Disable", Disable);
    MacroNumberResolver resolver;  // one reading of My Macros for every missing number
    for (EventAssociation& association : associations) {
        kbx::KRegistry event = key.OpenSubKey(association.event->name, KEY_READ);
        if (event.IsOpen()) association.LoadFrom(event, resolver);
    }
}

void PluginSettings::Save(std::uint32_t events) const {
    const kbx::KRegistry root = kbx::KRegistry::Root(HKEY_CURRENT_USER);
    kbx::KRegistry key = root.CreateSubKey(kPluginKeyPath, KEY_WRITE);
    if (!key.IsOpen()) return;
    key.WriteBool("LoggingExec", LoggingExec);
    key.WriteBool("Disable", Disable);
    for (const EventAssociation& association : associations) {
        if (!(association.event->flag & events)) continue;
        // Read too: the conditions stored past the list's end are found to be deleted.
        kbx::KRegistry event = key.CreateSubKey(association.event->name, KEY_READ | KEY_WRITE);
        if (event.IsOpen()) association.SaveTo(event);
    }
}

void RemoveSettings() {
    const kbx::KRegistry root = kbx::KRegistry::Root(HKEY_CURRENT_USER);
    // Deleting a subkey asks nothing of the handle it is named through.
    kbx::KRegistry maker = root.OpenSubKey(kMakerKeyPath, KEY_READ);
    if (maker.IsOpen()) {
        kbx::KRegistry plugin = maker.OpenSubKey(kPluginKeyName, KEY_READ);
        // Event subkeys first: a key with subkeys cannot be deleted.
        for (const EventInfo* row = EventCatalogue; row->flag != 0; ++row) {
            plugin.DeleteSubKey(row->name);
        }
    }
    maker.DeleteSubKey(kPluginKeyName);
}
