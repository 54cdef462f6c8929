#include "RegistryMacroSnapshot.h"

#include <cctype>
#include <map>
#include <string>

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

// k when `name` is "Macro%d" of k without letter case (so "Macro03" is no
// position, as a read by the name "Macro3" would not find it); -1 otherwise.
std::int64_t ListPosition(const char* name, std::size_t length) {
    static const char kPrefix[] = "macro";
    const std::size_t prefix = sizeof kPrefix - 1;
    if (length <= prefix || length > prefix + 10) return -1;
    for (std::size_t i = 0; i < prefix; ++i) {
        if (std::tolower(static_cast<unsigned char>(name[i])) != kPrefix[i]) return -1;
    }
    if (name[prefix] == '0' && length > prefix + 1) return -1;
    std::int64_t k = 0;
    for (std::size_t i = prefix; i < length; ++i) {
        if (name[i] < '0' || name[i] > '9') return -1;
        k = k * 10 + (name[i] - '0');
    }
    return k;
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
    std::vector<char> name(16384);  // the longest value name the registry allows, plus one
    std::vector<BYTE> data(2048);
    for (DWORD index = 0;; ++index) {
        DWORD nameSize = static_cast<DWORD>(name.size());
        DWORD dataSize = static_cast<DWORD>(data.size());
        DWORD type = 0;
        LSTATUS status = _key.EnumValue(index, name.data(), nameSize, type, data.data(), dataSize);
        bool whole = true;
        if (status == ERROR_MORE_DATA) {
            whole = false;
            nameSize = static_cast<DWORD>(name.size());
            dataSize = 0;
            status = _key.EnumValue(index, name.data(), nameSize, type, nullptr, dataSize);
        }
        if (status == ERROR_NO_MORE_ITEMS) break;
        if (status != ERROR_SUCCESS) {
            // The key went away under the reading: what was read serves this once.
            complete = false;
            break;
        }
        const std::int64_t k = ListPosition(name.data(), nameSize);
        if (k < 0) continue;
        Found& slot = found[k];
        slot.whole = whole;
        if (whole) slot.data.assign(reinterpret_cast<const char*>(data.data()), dataSize);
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
