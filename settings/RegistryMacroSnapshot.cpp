#include "RegistryMacroSnapshot.h"

#include <string>

#include "KBXValueData.h"
#include "KBXValueWalk.h"
#include "MacroValueName.h"
#include "RegistryPaths.h"

namespace {

// Windows stamps keys from a clock that moves in steps of about 15.6 ms, so a
// write in the tick a reading began in may carry a stamp older than the
// reading. Two ticks of distance rule that out.
constexpr std::uint64_t kClockTick = 156250;  // 100 ns units
constexpr std::uint64_t kSafeDistance = 2 * kClockTick;

std::uint64_t FromFileTime(const FILETIME& time) {
    return (static_cast<std::uint64_t>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
}

std::uint64_t Now() {
    FILETIME now;
    GetSystemTimeAsFileTime(&now);
    return FromFileTime(now);
}

// A value Macro<k> as the walk found it; its data kept in one buffer for all.
struct Found {
    std::int64_t k;
    bool whole;  // false: larger than the walk's buffer, to be read by name
    DWORD type;
    std::size_t offset;
    std::size_t size;
};

}  // namespace

const std::vector<MyMacro>& RegistryMacroSnapshot::Current() {
    FILETIME written = {};
    if (_key.IsOpen()) {
        const LSTATUS status = _key.QueryLastWriteTime(written);
        if (status == ERROR_SUCCESS && FromFileTime(written) == _stamp) return *_list;
        // Deleted (and perhaps made again) under the handle: opened anew.
        if (status != ERROR_SUCCESS) _key = kbx::KRegistry();
    }
    if (!_key.IsOpen()) {
        // Only read: the editor's own key is never written.
        _key = kbx::KRegistry::Root(HKEY_CURRENT_USER).OpenSubKey(kMyMacrosKeyPath, KEY_READ);
        if (!_key.IsOpen() || _key.QueryLastWriteTime(written) != ERROR_SUCCESS) {
            _key = kbx::KRegistry();
            if (!_list || !_list->empty()) _list = std::make_shared<const std::vector<MyMacro>>();
            return *_list;
        }
    }
    _stamp = FromFileTime(written);
    const std::uint64_t start = Now();
    bool trusted = Read() && start > _stamp && start - _stamp > kSafeDistance;
    if (trusted) {
        // Nor may a write have come while the values were read.
        FILETIME after = {};
        trusted = _key.QueryLastWriteTime(after) == ERROR_SUCCESS && FromFileTime(after) == _stamp;
    }
    // Kept open only with a reading that may be used again; either way the
    // reading costs the same one request after it.
    if (!trusted) _key = kbx::KRegistry();
    return *_list;
}

bool RegistryMacroSnapshot::Read() {
    bool complete = true;
    std::vector<Found> found;
    std::string data;
    kbx::KValueWalk walk(_key, 2048);
    for (;;) {
        const LSTATUS status = walk.Next();
        if (status == ERROR_NO_MORE_ITEMS) break;
        if (status != ERROR_SUCCESS) {
            // The key went away under the reading: what was read serves this once.
            complete = false;
            break;
        }
        const std::int64_t k = MacroValueIndex(walk.Name(), walk.NameLength());
        if (k < 0) continue;
        found.push_back({k, walk.Whole(), walk.Type(), data.size(), walk.DataSize()});
        data.append(reinterpret_cast<const char*>(walk.Data()), walk.DataSize());
    }
    // The registry hands values out in its own order; the list runs from
    // Macro0 up to the first missing position, so no position as large as the
    // number of values found can be part of it.
    constexpr std::size_t kNone = SIZE_MAX;
    std::vector<std::size_t> at(found.size(), kNone);
    for (std::size_t i = 0; i < found.size(); ++i) {
        // A value met twice (the key changed under the walk): the later meeting holds.
        if (static_cast<std::uint64_t>(found[i].k) < found.size()) at[static_cast<std::size_t>(found[i].k)] = i;
    }
    auto list = std::make_shared<std::vector<MyMacro>>();
    list->reserve(found.size());
    for (std::size_t next = 0; next < at.size() && at[next] != kNone && next < INT32_MAX; ++next) {
        const Found& value = found[at[next]];
        MyMacro entry;
        // As every reader of a text decodes it (KBXValueData.h), read wide: a
        // value that is no text ends the list, as a missing one does.
        const LSTATUS status =
            value.whole ? kbx::DecodeText(value.type, reinterpret_cast<const BYTE*>(data.data() + value.offset),
                                          static_cast<DWORD>(value.size), entry.path, &entry.exact)
                        : _key.ReadText(("Macro" + std::to_string(next)).c_str(), entry.path, &entry.exact);
        if (status != ERROR_SUCCESS) break;
        list->push_back(std::move(entry));
    }
    _list = std::move(list);
    return complete;
}
