#include "SettingsStore.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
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

constexpr char kFilesSuffix[] = ".files";
constexpr char kConfigsSuffix[] = ".configs";

std::string LowerAscii(const char* name, std::size_t length) {
    std::string lower(name, length);
    for (char& c : lower) c = AsciiLower(c);
    return lower;
}

// One value as one enumeration returned it.
struct StoredValue {
    bool whole = false;  // false: larger than the enumeration's buffer, read by name instead
    DWORD type = REG_NONE;
    std::vector<char> data;
};

// Everything an event subkey holds, read with one RegEnumValueW per value
// (data included), so that a bound path keeps every character; looked up by
// name without letter case, as the registry compares names.
class RegistryEventValues final : public StoredValues {
public:
    explicit RegistryEventValues(kbx::KRegistry key) : _key(std::move(key)) { Read(); }
    explicit RegistryEventValues(const kbx::KRegistry& key, bool) : _borrowed(&key) { Read(); }

    bool Number(const char* name, DWORD& out) override {
        const StoredValue* value = Find(name);
        return value && value->whole &&
               kbx::DecodeWideDword(value->type, reinterpret_cast<const BYTE*>(value->data.data()),
                                    static_cast<DWORD>(value->data.size()), out) == ERROR_SUCCESS;
    }

    bool Text(const char* name, std::string& out) override {
        const StoredValue* value = Find(name);
        if (!value) return false;
        if (!value->whole) return Key().ReadText(name, out) == ERROR_SUCCESS;
        return kbx::DecodeText(value->type, reinterpret_cast<const BYTE*>(value->data.data()),
                               static_cast<DWORD>(value->data.size()), out) == ERROR_SUCCESS;
    }

    // Only the positions that exist, so a hand-edited huge count costs nothing.
    std::vector<std::int64_t> MacroPositions(std::int32_t count) override {
        std::vector<std::int64_t> positions;
        for (const std::int64_t p : _positions) {
            if (p > count) break;
            positions.push_back(p);
        }
        return positions;
    }

private:
    const kbx::KRegistry& Key() const { return _borrowed ? *_borrowed : _key; }

    void Read() {
        kbx::KValueWalk walk(Key(), 4096);
        // Up to the end, or a key that went away meanwhile: what was read stands.
        while (walk.Next() == ERROR_SUCCESS) {
            auto [slot, added] = _values.try_emplace(LowerAscii(walk.Name(), walk.NameLength()));
            if (!added) continue;
            slot->second.whole = walk.Whole();
            slot->second.type = walk.Type();
            slot->second.data.assign(walk.Data(), walk.Data() + walk.DataSize());
            const std::int64_t p = MacroValueIndex(walk.Name(), walk.NameLength());
            if (p >= 1) _positions.insert(p);
        }
    }

public:
    // The positions above `count` of the stored Macro<k><suffix> values.
    std::vector<std::int64_t> Past(std::int64_t count, const char* suffix) const {
        std::vector<std::int64_t> past;
        const std::string lower = LowerAscii(suffix, std::char_traits<char>::length(suffix));
        for (const auto& [name, value] : _values) {
            if (name.size() <= lower.size() || name.compare(name.size() - lower.size(), lower.size(), lower) != 0) {
                continue;
            }
            const std::int64_t p = MacroValueIndex(name.data(), name.size() - lower.size());
            if (p > count) past.push_back(p);
        }
        std::sort(past.begin(), past.end());
        return past;
    }

private:

    const StoredValue* Find(const char* name) const {
        const auto found = _values.find(LowerAscii(name, std::char_traits<char>::length(name)));
        return found == _values.end() ? nullptr : &found->second;
    }

    kbx::KRegistry _key;
    const kbx::KRegistry* _borrowed = nullptr;
    std::map<std::string, StoredValue> _values;
    std::set<std::int64_t> _positions;
};

// The plug-in key's own values, each read by name.
class RegistryKeyValues final : public StoredValues {
public:
    explicit RegistryKeyValues(const kbx::KRegistry& key) : _key(key) {}
    bool Number(const char* name, DWORD& out) override { return _key.ReadDword(name, out) == ERROR_SUCCESS; }
    bool Text(const char* name, std::string& out) override { return _key.ReadText(name, out) == ERROR_SUCCESS; }
    std::vector<std::int64_t> MacroPositions(std::int32_t) override { return {}; }

private:
    const kbx::KRegistry& _key;
};

class RegistrySink final : public ValueSink {
public:
    explicit RegistrySink(kbx::KRegistry& key) : _key(key) {}
    void Number(const char* name, DWORD value) override { _key.WriteDword(name, value); }
    void Text(const char* name, const std::string& utf8) override { _key.WriteText(name, utf8); }
    void Delete(const char* name) override { _key.DeleteValue(name); }
    // One enumeration of the key (open for reading too) for every suffix: what
    // is deleted past the end for one suffix leaves the others' names as they were.
    std::vector<std::int64_t> PositionsPast(std::int64_t count, const char* suffix) override {
        if (!_values) _values.emplace(_key, true);
        return _values->Past(count, suffix);
    }

private:
    kbx::KRegistry& _key;
    std::optional<RegistryEventValues> _values;
};

// A sink that owns the event subkey it writes to.
class RegistryEventSink final : public ValueSink {
public:
    explicit RegistryEventSink(kbx::KRegistry key) : _key(std::move(key)), _sink(_key) {}
    void Number(const char* name, DWORD value) override { _sink.Number(name, value); }
    void Text(const char* name, const std::string& utf8) override { _sink.Text(name, utf8); }
    void Delete(const char* name) override { _sink.Delete(name); }
    std::vector<std::int64_t> PositionsPast(std::int64_t count, const char* suffix) override {
        return _sink.PositionsPast(count, suffix);
    }

private:
    kbx::KRegistry _key;
    RegistrySink _sink;
};

}  // namespace

void EventAssociation::LoadFrom(StoredValues& values, MacroNumberResolver& resolver) {
    macros.clear();
    DWORD related = 0;
    if (values.Number("Related", related)) enabled = related != 0;
    DWORD stored = 0;
    if (!values.Number("Number", stored)) return;
    const std::int32_t count = static_cast<std::int32_t>(stored);
    if (count <= 0) return;
    for (const std::int64_t position : values.MacroPositions(count)) {
        MacroRef macro;
        if (!values.Text(MacroName(position).c_str(), macro.path)) continue;
        // The conditions, missing, empty or no text: everywhere. Kept as they
        // stand: the matcher leaves out an entry that can match nothing (and
        // the dialog tells why), so what the user typed survives a save.
        if (!values.Text((MacroName(position) + kFilesSuffix).c_str(), macro.files)) macro.files.clear();
        if (!values.Text((MacroName(position) + kConfigsSuffix).c_str(), macro.configs)) macro.configs.clear();
        DWORD number = 0;
        values.Number(MacroNumberName(position).c_str(), number);
        macro.number = static_cast<std::int32_t>(number);
        if (macro.number == 0) macro.number = resolver.Resolve(macro.path);
        macros.push_back(std::move(macro));
    }
}

void EventAssociation::LoadFrom(const kbx::KRegistry& key) {
    MacroNumberResolver resolver;
    LoadFrom(key, resolver);
}

void EventAssociation::LoadFrom(const kbx::KRegistry& key, MacroNumberResolver& resolver) {
    RegistryEventValues values(key, true);
    LoadFrom(values, resolver);
}

void EventAssociation::SaveTo(ValueSink& sink) const {
    sink.Number("Related", enabled ? 1 : 0);
    sink.Number("Number", static_cast<DWORD>(macros.size()));
    for (std::size_t i = 0; i < macros.size(); ++i) {
        const std::int64_t position = static_cast<std::int64_t>(i) + 1;
        sink.Text(MacroName(position).c_str(), macros[i].path);
        sink.Number(MacroNumberName(position).c_str(), static_cast<DWORD>(macros[i].number));
        // The conditions it has, and none left to a macro that no longer has one.
        for (const auto& [suffix, condition] : {std::pair<const char*, const std::string*>{kFilesSuffix, &macros[i].files},
                                                {kConfigsSuffix, &macros[i].configs}}) {
            const std::string name = MacroName(position) + suffix;
            if (condition->empty()) {
                sink.Delete(name.c_str());
            } else {
                sink.Text(name.c_str(), *condition);
            }
        }
    }
    // Conditions stored past the list's end: a macro appended there later (by
    // an older DLL, which writes none) must not inherit one.
    for (const char* suffix : {kFilesSuffix, kConfigsSuffix}) {
        for (const std::int64_t position : sink.PositionsPast(static_cast<std::int64_t>(macros.size()), suffix)) {
            sink.Delete((MacroName(position) + suffix).c_str());
        }
    }
}

void LoadSettings(SettingsStore& store, PluginSettings& settings) {
    const std::unique_ptr<StoredValues> switches = store.ReadSwitches();
    if (!switches) return;
    DWORD value = 0;
    if (switches->Number("LoggingExec", value)) settings.LoggingExec = value != 0;
    if (switches->Number("Disable", value)) settings.Disable = value != 0;
    MacroNumberResolver resolver;  // one reading of My Macros for every missing number
    for (EventAssociation& association : settings.associations) {
        if (const std::unique_ptr<StoredValues> event = store.ReadEvent(*association.event)) {
            association.LoadFrom(*event, resolver);
        }
    }
}

void SaveSettings(SettingsStore& store, const PluginSettings& settings, std::uint32_t events) {
    const std::unique_ptr<ValueSink> switches = store.WriteSwitches();
    if (!switches) return;
    switches->Number("LoggingExec", settings.LoggingExec ? 1 : 0);
    switches->Number("Disable", settings.Disable ? 1 : 0);
    for (const EventAssociation& association : settings.associations) {
        if (!(association.event->flag & events)) continue;
        if (const std::unique_ptr<ValueSink> event = store.WriteEvent(*association.event)) association.SaveTo(*event);
    }
}

RegistryStore::RegistryStore(std::string keyPath) : _keyPath(std::move(keyPath)) {}

std::unique_ptr<StoredValues> RegistryStore::ReadSwitches() {
    _read = kbx::KRegistry::Root(HKEY_CURRENT_USER).OpenSubKey(_keyPath, KEY_READ);
    if (!_read.IsOpen()) return nullptr;
    return std::make_unique<RegistryKeyValues>(_read);
}

std::unique_ptr<StoredValues> RegistryStore::ReadEvent(const EventInfo& event) {
    kbx::KRegistry key = _read.OpenSubKey(event.name, KEY_READ);
    if (!key.IsOpen()) return nullptr;
    return std::make_unique<RegistryEventValues>(std::move(key));
}

std::unique_ptr<ValueSink> RegistryStore::WriteSwitches() {
    _write = kbx::KRegistry::Root(HKEY_CURRENT_USER).CreateSubKey(_keyPath, KEY_WRITE);
    if (!_write.IsOpen()) return nullptr;
    return std::make_unique<RegistrySink>(_write);
}

std::unique_ptr<ValueSink> RegistryStore::WriteEvent(const EventInfo& event) {
    // Read too: the conditions stored past the list's end are found to be deleted.
    kbx::KRegistry key = _write.CreateSubKey(event.name, KEY_READ | KEY_WRITE);
    if (!key.IsOpen()) return nullptr;
    return std::make_unique<RegistryEventSink>(std::move(key));
}

void RegistryStore::Remove() {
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

bool RegistryStore::Exists() const {
    return kbx::KRegistry::Root(HKEY_CURRENT_USER).OpenSubKey(_keyPath, KEY_READ).IsOpen();
}

void PluginSettings::Load(const std::string& keyPath) {
    RegistryStore store(keyPath);
    LoadSettings(store, *this);
}

void PluginSettings::Save(std::uint32_t events) const {
    RegistryStore store(kPluginKeyPath);
    SaveSettings(store, *this, events);
}

void RemoveSettings() { RegistryStore(kPluginKeyPath).Remove(); }
