// Where the plug-in's settings are kept, and their layout over it. The
// layout (LoadSettings, SaveSettings: which values, under which names, of
// which types) is written once over SettingsStore, which either store
// implements: the plug-in key below HKEY_CURRENT_USER (RegistryStore, here),
// or the editor's own settings through EE_REG_* (plugin/EditorStore.h).
#pragma once

#include <windows.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "KBXRegistry.h"

struct EventInfo;
struct PluginSettings;

// The values of one part of the layout (the switches, or one event's), read
// by the names the layout gives them.
class StoredValues {
public:
    virtual ~StoredValues() = default;
    // The value `name` as a number by the load's rules (any data of at most
    // four bytes, zero-extended); false when it is missing or no number.
    virtual bool Number(const char* name, DWORD& out) = 0;
    // The value `name` as a text in UTF-8 by the load's rules (up to the
    // first zero); false when it is missing or no text.
    virtual bool Text(const char* name, std::string& out) = 0;
    // The positions k of the Macro<k> values worth reading for an event
    // whose stored count is `count` (> 0), ascending.
    virtual std::vector<std::int64_t> MacroPositions(std::int32_t count) = 0;
};

// Writes the values of one part of the layout.
class ValueSink {
public:
    virtual ~ValueSink() = default;
    virtual void Number(const char* name, DWORD value) = 0;
    virtual void Text(const char* name, const std::string& utf8) = 0;
    // Deletes the value `name`; a missing one is no failure.
    virtual void Delete(const char* name) = 0;
    // The positions k above `count` of the values Macro<k><suffix> the store
    // holds (as far as it can tell), ascending.
    virtual std::vector<std::int64_t> PositionsPast(std::int64_t count, const char* suffix) = 0;
};

class SettingsStore {
public:
    virtual ~SettingsStore() = default;
    // The switches' values; null when the store holds no settings at all.
    virtual std::unique_ptr<StoredValues> ReadSwitches() = 0;
    // The values of `event`, after ReadSwitches gave some; null when it has none.
    virtual std::unique_ptr<StoredValues> ReadEvent(const EventInfo& event) = 0;
    // Where the switches are written; null when nothing can be.
    virtual std::unique_ptr<ValueSink> WriteSwitches() = 0;
    // Where `event` is written, after WriteSwitches gave a sink; null when it cannot be.
    virtual std::unique_ptr<ValueSink> WriteEvent(const EventInfo& event) = 0;
    // Removes every setting of the plug-in's that the store holds.
    virtual void Remove() = 0;
};

// Takes what `store` holds into `settings`; what it lacks stays as it is.
// A missing macro number is resolved from one reading of My Macros.
void LoadSettings(SettingsStore& store, PluginSettings& settings);
// Writes the switches and each association whose flag is in `events` (an
// association of another event keeps what the store holds for it).
void SaveSettings(SettingsStore& store, const PluginSettings& settings, std::uint32_t events);

// The plug-in key below HKEY_CURRENT_USER, one subkey per event: a Load's
// requests are one open of the key, a read of each switch, and per event one
// open of its subkey and one RegEnumValueW per value (data included).
class RegistryStore final : public SettingsStore {
public:
    explicit RegistryStore(std::string keyPath);
    std::unique_ptr<StoredValues> ReadSwitches() override;
    std::unique_ptr<StoredValues> ReadEvent(const EventInfo& event) override;
    std::unique_ptr<ValueSink> WriteSwitches() override;
    std::unique_ptr<ValueSink> WriteEvent(const EventInfo& event) override;
    // Deletes the subkey of every event of the catalogue and the plug-in key;
    // leaves the maker key. Only for the plug-in's own key path.
    void Remove() override;
    // Whether the key exists (opened for reading only).
    bool Exists() const;

private:
    std::string _keyPath;
    kbx::KRegistry _read;
    kbx::KRegistry _write;
};

// RegistryStore(kPluginKeyPath).Remove().
void RemoveSettings();
