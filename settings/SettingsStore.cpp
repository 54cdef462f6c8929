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
    StoredValue* Slot(const char* name, std::size_t length) {
        if (NameIs(name, length, "related")) return &related;
        if (NameIs(name, length, "number")) return &number;
        static const char kNum[] = ".num";
        const std::size_t suffix = sizeof kNum - 1;
        const bool isNumber = length > suffix && NameIs(name + length - suffix, suffix, kNum);
        const std::int64_t p = MacroValueIndex(name, length - (isNumber ? suffix : 0));
        if (p < 1) return nullptr;
        return isNumber ? &numbers[p] : &paths[p];
    }
};

// The value Macro<position> as every reader of a text decodes it (KBXValueData.h),
// read by name when the enumeration's buffer could not hold it.
bool PathOf(const kbx::KRegistry& key, std::int64_t position, const StoredValue& value,
            std::string& out) {
    if (!value.exists) return false;
    if (!value.whole) return key.ReadText(MacroName(position).c_str(), out) == ERROR_SUCCESS;
    return kbx::DecodeText(value.type, reinterpret_cast<const BYTE*>(value.data.data()),
                           static_cast<DWORD>(value.data.size()), out) == ERROR_SUCCESS;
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
        if (!PathOf(key, position, pathValue, macro.path)) continue;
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
    }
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
        kbx::KRegistry event = key.CreateSubKey(association.event->name, KEY_WRITE);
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
