/*
 * Reads and writes the settings as flat named values in one section of the editor's store, each by
 * its own message through the link. A reader or sink handed out for the switches or for one event
 * puts its prefix before a value's name and turns numbers and text into registry bytes and back.
 * All of them end in Query, Write and Delete, which share the memory in _known: reads fill it, and
 * writes and deletions consult it to spare messages that would change nothing. A load has to begin
 * with ReadSwitches, which resets what FoundAny reports.
 */
#include "EditorStore.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "EditorInterface.h"
#include "EditorLink.h"
#include "EventCatalogue.h"
#include "KBXUtf8.h"
#include "KBXValueData.h"

namespace {

// The longest path the wide functions give, with its terminating zero: the
// buffer a bound path is read into, so that one query reads any of them.
constexpr DWORD kLongestText = 32768;
// A REG_SZ's UTF-16 unit in bytes (a wchar_t holds one, but natively in four).
constexpr DWORD kUnitBytes = 2;

// The flat name of `name` in the part `prefix` ("" or "<EVENT>."), in UTF-16.
std::wstring FlatName(const std::string& prefix, const char* name) {
    // The conversion leaves a terminating zero in the vector, and the returned string ends there.
    // Prefix "<EVENT>." and name "Number" give "<EVENT>.Number"; an empty prefix gives the bare
    // name.
    std::vector<wchar_t> wide;
    kbx::Utf8ToUtf16(prefix + name, wide);
    return std::wstring(wide.data());
}

// Holds a reference to the store, so it must not outlive it. A value that is missing, refused or
// not decodable gives false.
class EditorValues final : public StoredValues {
public:
    EditorValues(EditorStore& store, std::string prefix) : _store(store), _prefix(std::move(prefix)) {}

    bool Number(const char* name, DWORD& out) override {
        std::vector<BYTE> buffer(sizeof(DWORD));
        DWORD size = 0;
        // The decoder gets the size the editor reported, not the buffer's, so a shorter value is
        // not taken for a full four bytes.
        return _store.Query(FlatName(_prefix, name), REG_DWORD, buffer, size) &&
               kbx::DecodeDword(buffer.data(), size, out) == ERROR_SUCCESS;
    }

    bool Text(const char* name, std::string& out) override {
        std::vector<BYTE> buffer(kLongestText * kUnitBytes);
        DWORD size = 0;
        return _store.Query(FlatName(_prefix, name), REG_SZ, buffer, size) &&
               kbx::DecodeText(REG_SZ, buffer.data(), size, out) == ERROR_SUCCESS;
    }

    // Without a list of the values every position up to the count is asked
    // for, at most as many as My Macros can hold: a hand-edited huge count
    // costs no more than that.
    std::vector<std::int64_t> MacroPositions(std::int32_t count) override {
        // A count of 3 gives 1, 2, 3. A position here does not mean that its value exists; only
        // the query by name tells.
        std::vector<std::int64_t> positions(static_cast<std::size_t>(std::min(count, kMacroCount)));
        for (std::size_t i = 0; i < positions.size(); ++i) positions[i] = static_cast<std::int64_t>(i) + 1;
        return positions;
    }

private:
    EditorStore& _store;
    std::string _prefix;
};

class EditorSink final : public ValueSink {
public:
    EditorSink(EditorStore& store, std::string prefix) : _store(store), _prefix(std::move(prefix)) {}

    void Number(const char* name, DWORD value) override {
        std::vector<BYTE> data(sizeof value);
        std::memcpy(data.data(), &value, sizeof value);
        _store.Write(FlatName(_prefix, name), REG_DWORD, std::move(data));
    }

    // UTF-16 with its terminating zero counted, as a REG_SZ is written.
    void Delete(const char* name) override { _store.Delete(FlatName(_prefix, name)); }

    std::vector<std::int64_t> PositionsPast(std::int64_t count, const char* suffix) override {
        // Converting the prefix with an empty name, and the suffix with an empty prefix, gives
        // both in the UTF-16 form of the keys in _known.
        return _store.KnownPositionsPast(FlatName(_prefix, ""), count, FlatName("", suffix));
    }

    void Text(const char* name, const std::string& utf8) override {
        std::vector<wchar_t> wide;
        kbx::Utf8ToUtf16(utf8, wide);
        std::vector<BYTE> data;
        data.reserve(wide.size() * kUnitBytes);
        for (const wchar_t unit : wide) {
            // Low byte first: the unit 0x20AC becomes AC 20. Splitting by hand keeps two bytes per
            // unit even where wchar_t has four.
            data.push_back(static_cast<BYTE>(unit & 0xFF));
            data.push_back(static_cast<BYTE>((unit >> 8) & 0xFF));
        }
        _store.Write(FlatName(_prefix, name), REG_SZ, std::move(data));
    }

private:
    EditorStore& _store;
    std::string _prefix;
};

std::string EventPrefix(const EventInfo& event) { return std::string(event.name) + "."; }

// A request of `Info`'s kind for the value `name` of the settings' section (null: the section itself).
template <typename Info>
Info SectionRequest(const wchar_t* name, DWORD type) {
    return PluginSettingsRequest<Info>(kPortableSection, name, type);
}

}  // namespace

std::unique_ptr<StoredValues> EditorStore::ReadSwitches() {
    _found = false;
    return std::make_unique<EditorValues>(*this, "");
}

std::unique_ptr<StoredValues> EditorStore::ReadEvent(const EventInfo& event) {
    return std::make_unique<EditorValues>(*this, EventPrefix(event));
}

std::unique_ptr<ValueSink> EditorStore::WriteSwitches() { return std::make_unique<EditorSink>(*this, ""); }

std::unique_ptr<ValueSink> EditorStore::WriteEvent(const EventInfo& event) {
    return std::make_unique<EditorSink>(*this, EventPrefix(event));
}

void EditorStore::Remove() {
    _link.RegSetValue(_link.Window(), SectionRequest<RegSetValueInfo>(nullptr, REG_SZ));
    // Emptied whatever the answer was, so that the next write of each value is sent even if its
    // bytes are the same as before.
    _known.clear();
}

bool EditorStore::Query(const std::wstring& name, DWORD type, std::vector<BYTE>& buffer, DWORD& size) {
    const DWORD room = static_cast<DWORD>(buffer.size());
    // Carries the buffer's size in and the copied size out; room keeps the original for the check
    // below.
    DWORD copied = room;
    auto info = SectionRequest<RegQueryValueInfo>(name.c_str(), type);
    info.lpData = buffer.data();
    info.lpcbData = &copied;
    const auto answer = _link.RegQueryValue(_link.Window(), info);
    if (answer && *answer == ERROR_FILE_NOT_FOUND) {
        // Remembered as missing: a later Delete of this name sends nothing, while a later Write
        // still goes out.
        _known[name] = {true, type, {}};
        return false;
    }
    // A size beyond the buffer must stop here, since the copy below would read past its end.
    // Forgetting the name makes the next Write or Delete send its message rather than trust old
    // bytes.
    if (!answer || *answer != ERROR_SUCCESS || copied > room) {
        _known.erase(name);
        return false;
    }
    _found = true;
    size = copied;
    _known[name] = {false, type, std::vector<BYTE>(buffer.begin(), buffer.begin() + copied)};
    return true;
}

void EditorStore::Write(const std::wstring& name, DWORD type, std::vector<BYTE> data) {
    const auto known = _known.find(name);
    // Type and bytes must both match; a value known as missing is written even when its new data
    // is empty.
    if (known != _known.end() && !known->second.missing && known->second.type == type && known->second.data == data) {
        return;
    }
    auto info = SectionRequest<RegSetValueInfo>(name.c_str(), type);
    info.lpData = data.data();
    info.cbData = static_cast<DWORD>(data.size());
    const auto answer = _link.RegSetValue(_link.Window(), info);
    if (answer && *answer == ERROR_SUCCESS) {
        // The data moves into the memory only after the send, because the request points into it
        // until then.
        _known[name] = {false, type, std::move(data)};
    } else {
        _known.erase(name);
    }
}

void EditorStore::Delete(const std::wstring& name) {
    const auto known = _known.find(name);
    if (known != _known.end() && known->second.missing) return;
    auto info = SectionRequest<RegSetValueInfo>(name.c_str(), REG_SZ);
    const auto answer = _link.RegSetValue(_link.Window(), info);
    // A value that was already gone counts as deleted. After any other answer, or none, its state
    // is unknown and the name is forgotten.
    if (answer && (*answer == ERROR_SUCCESS || *answer == ERROR_FILE_NOT_FOUND)) {
        _known[name] = {true, REG_NONE, {}};
    } else {
        _known.erase(name);
    }
}

std::vector<std::int64_t> EditorStore::KnownPositionsPast(const std::wstring& prefix, std::int64_t count,
                                                         const std::wstring& suffix) const {
    static const wchar_t kMacro[] = L"Macro";
    const std::wstring start = prefix + kMacro;
    std::vector<std::int64_t> past;
    for (const auto& [name, known] : _known) {
        // The size test leaves at least one character between start and suffix, so the look at the
        // first digit below stays inside the name.
        if (known.missing || name.size() <= start.size() + suffix.size() || name.compare(0, start.size(), start) != 0 ||
            name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0) {
            continue;
        }
        std::int64_t position = 0;
        bool digits = true;
        for (std::size_t i = start.size(); i < name.size() - suffix.size(); ++i) {
            const wchar_t c = name[i];
            if (c < L'0' || c > L'9' || position > 100000000) digits = false;
            position = position * 10 + (c - L'0');
        }
        // With suffix ".num" and count 10, "<EVENT>.Macro12.num" yields 12. With an empty suffix
        // the same name is dropped, as ".num" is no digits. A leading zero is refused because the
        // position's own name would be spelled without it.
        if (digits && position > count && name[start.size()] != L'0') past.push_back(position);
    }
    // The map orders names as text, where "Macro10" comes before "Macro9", so the numbers need
    // their own sort.
    std::sort(past.begin(), past.end());
    return past;
}
