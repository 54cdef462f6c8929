// The plug-in's settings in the editor's own store, through EE_REG_SET_VALUE
// and EE_REG_QUERY_VALUE (the plug-ins' key, EEREG_EMEDITORPLUGIN), as a
// portable editor keeps them in eePlugins.ini: one section,
// kPortableSection, its values flat: LoggingExec and Disable, and per event
// "<EVENT>.Related", "<EVENT>.Number", "<EVENT>.Macro<k>" and
// "<EVENT>.Macro<k>.num" and the conditions "<EVENT>.Macro<k>.files" and
// "<EVENT>.Macro<k>.configs", with the registry layout's types. The editor lists
// no values, so each is read by its name, with one query; every message goes
// through the link to its last live window (none: nothing is read or
// written).
#pragma once

#include <windows.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "SettingsStore.h"

class EditorLink;

constexpr wchar_t kPortableSection[] = L"Bramblehook Settings";

class EditorStore final : public SettingsStore {
public:
    explicit EditorStore(const EditorLink& link) : _link(link) {}
    EditorStore(const EditorStore&) = delete;
    EditorStore& operator=(const EditorStore&) = delete;

    std::unique_ptr<StoredValues> ReadSwitches() override;
    std::unique_ptr<StoredValues> ReadEvent(const EventInfo& event) override;
    // A value is written only when it differs from what the store last read
    // or wrote under its name.
    std::unique_ptr<ValueSink> WriteSwitches() override;
    std::unique_ptr<ValueSink> WriteEvent(const EventInfo& event) override;
    // Deletes the section (EE_REG_SET_VALUE with no value name, REG_SZ).
    void Remove() override;

    // Whether any read since the last ReadSwitches found a value: false when
    // the section is empty (or every query was refused).
    bool FoundAny() const { return _found; }

    // One value's query (EE_REG_QUERY_VALUE of `type` into `buffer`, its
    // size in bytes): the bytes the editor says it copied, or false when it
    // refused, gave no answer or says it copied more than the buffer holds.
    bool Query(const std::wstring& name, DWORD type, std::vector<BYTE>& buffer, DWORD& size);
    // One value's write, skipped when the store knows it holds those bytes.
    void Write(const std::wstring& name, DWORD type, std::vector<BYTE> data);
    // One value's deletion (EE_REG_SET_VALUE without data), skipped when the
    // store knows the value is missing.
    void Delete(const std::wstring& name);
    // The positions k above `count` of the values <prefix>Macro<k><suffix>
    // that the store has read or written, ascending: it lists no others.
    std::vector<std::int64_t> KnownPositionsPast(const std::wstring& prefix, std::int64_t count,
                                                 const std::wstring& suffix) const;

private:
    struct Known {
        bool missing;  // the editor said so, or the store deleted it
        DWORD type;
        std::vector<BYTE> data;
    };

    const EditorLink& _link;
    // What the section holds, as far as this store has read or written it.
    std::map<std::wstring, Known> _known;
    bool _found = false;
};
