#include "RegistryMacroSnapshot.h"

#include <map>
#include <string>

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

struct Found {
    bool whole = false;  // false: larger than the buffer, read by name
    std::string data;
};

}  // namespace

const std::vector<MyMacro>& RegistryMacroSnapshot::Current() {
    FILETIME written = {};
    if (_key.IsOpen()) {
        const LSTATUS status = _key.QueryLastWriteTime(written);
        if (status == ERROR_SUCCESS && FromFileTime(written) == _stamp) return _list;
        // Deleted (and perhaps made again) under the handle: opened anew.
        if (status != ERROR_SUCCESS) _key = kbx::KRegistry();
    }
    if (!_key.IsOpen()) {
        kbx::KRegistry root(HKEY_CURRENT_USER);
        _key = root.OpenSubKey(kMyMacrosKeyPath);
        if (!_key.IsOpen() || _key.QueryLastWriteTime(written) != ERROR_SUCCESS) {
            _key = kbx::KRegistry();
            _list.clear();
            return _list;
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
    return _list;
}

bool RegistryMacroSnapshot::Read() {
    _list.clear();
    bool complete = true;
    std::map<std::int64_t, Found> found;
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
        Found& slot = found[k];
        slot.whole = walk.Whole();
        slot.data.assign(reinterpret_cast<const char*>(walk.Data()), walk.DataSize());
    }
    for (std::int64_t k = 0; k < INT32_MAX; ++k) {
        const auto it = found.find(k);
        if (it == found.end()) break;
        MyMacro entry;
        if (it->second.whole) {
            // As KRegistry::ReadString: zero bytes end the list; the text ends at the first zero.
            if (it->second.data.empty()) break;
            entry.path.assign(it->second.data.c_str());
        } else if (!_key.ReadString(("Macro" + std::to_string(k)).c_str(), entry.path)) {
            break;
        }
        _list.push_back(std::move(entry));
    }
    return complete;
}
