// In-memory registry behind the stand-in <windows.h>. It follows the Windows
// semantics the plug-in relies on; where it and Wine's registry could differ,
// a test in tests/standins/registry pins the behaviour and runs against both.
#include <windows.h>

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <iterator>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "RegistryStandin.h"

namespace {

// Lead bytes of code page 932: the trail byte that follows may be '\\' or a
// letter, so neither splitting nor case folding may look at it.
bool IsLeadByte(unsigned char c) {
    return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
}

// Upper-cases the letters a to z and leaves other bytes alone, so two names count as equal when
// they differ in ASCII case only. The bytes 0x83 0x61 stay as they are, although 0x61 alone would
// be the letter a.
std::string FoldCase(const std::string& s) {
    std::string folded = s;
    for (std::size_t i = 0; i < folded.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(folded[i]);
        if (IsLeadByte(c) && i + 1 < folded.size()) {
            ++i;
        } else if (c >= 'a' && c <= 'z') {
            folded[i] = static_cast<char>(c - 'a' + 'A');
        }
    }
    return folded;
}

// Empty parts are dropped, so "\\A\\\\B\\" gives A and B, and a null or empty path gives no parts
// at all. Walk and RegCreateKeyExA rely on that to stay on the key they start from.
std::vector<std::string> SplitPath(const char* path) {
    std::vector<std::string> parts;
    std::string current;
    for (const char* p = path; p && *p; ++p) {
        unsigned char c = static_cast<unsigned char>(*p);
        // A pair is copied whole, so 0x83 0x5C does not split at its second byte, which is a
        // backslash. The test of p[1] keeps a lead byte at the very end from carrying the loop
        // past the terminating zero.
        if (IsLeadByte(c) && p[1]) {
            current += *p++;
            current += *p;
        } else if (c == '\\') {
            if (!current.empty()) parts.push_back(current);
            current.clear();
        } else {
            current += *p;
        }
    }
    if (!current.empty()) parts.push_back(current);
    return parts;
}

// The types whose data gets a terminating zero in the A functions and a change of encoding in the
// W functions; data of other types is kept byte for byte.
bool IsStringType(DWORD type) {
    return type == REG_SZ || type == REG_EXPAND_SZ || type == REG_MULTI_SZ;
}

struct Value {
    std::string name;    // as first written
    std::string folded;  // the name as compared
    DWORD type = REG_NONE;
    std::vector<BYTE> data;
};

// A node of the key tree. The parent's map owns it, and so does each open handle, which is how a
// deleted key outlives its removal until the last handle on it is closed.
struct Key {
    std::string name;
    bool deleted = false;
    std::uint64_t lastWrite = 0;  // FILETIME units
    // Null for a root. Not an owner: it is followed for live keys only, since MarkDeleted flags a
    // whole subtree before the parents let go of it.
    Key* parent = nullptr;
    // Keyed by folded name; the original spelling lives in Key::name.
    std::map<std::string, std::shared_ptr<Key>> subkeys;
    // RegEnumValueA and RegEnumValueW use the position here as their index, so the order is
    // visible to callers.
    std::vector<Value> values;  // in the order of creation

    // A null name means the same as an empty one, the key's default value. The pointer returned
    // points into the vector and is good only until a value is added or erased.
    Value* FindValue(const char* valueName) {
        const std::string folded = FoldCase(valueName ? valueName : "");
        for (Value& v : values) {
            if (v.folded == folded) return &v;
        }
        return nullptr;
    }
};

// The state behind the API functions: the tree below three roots, the open handles with their
// rights, the overridden roots, the call count and the clock. Its methods take no lock themselves;
// the caller must hold `mutex`, in the API functions mostly through a Call.
class Registry {
public:
    Registry() { Reset(); }

    // Starts again with three empty roots. The call count and the clock are left as they are.
    void Reset() {
        // A handle still open stays, on a deleted key; handle numbers go on
        // growing, so no old handle ever names a new key.
        for (auto& handle : handles_) handle.second->deleted = true;
        overrides_.clear();
        roots_.clear();
        for (std::uintptr_t root : {0x80000000u, 0x80000001u, 0x80000002u}) {
            auto key = std::make_shared<Key>();
            key->name = "<root>";
            roots_[root] = key;
        }
    }

    // One path for each open handle on a live key, in the order of opening, so a key opened twice
    // is listed twice. The root's own name is left out, and a handle on a root itself gives an
    // empty string.
    std::vector<std::string> OpenKeys() const {
        std::vector<std::string> paths;
        for (const auto& handle : handles_) {
            const Key* key = handle.second.get();
            if (key->deleted) continue;
            std::string path;
            // Climbs from the key to the root and puts each name in front: for C below B below A
            // the path grows from C to B\C to A\B\C. The root ends the loop because it has no
            // parent.
            for (; key->parent; key = key->parent) path = path.empty() ? key->name : key->name + "\\" + path;
            paths.push_back(path);
        }
        return paths;
    }

    // Not recursive: a function that holds it must not call another that takes it.
    std::mutex mutex;
    std::size_t calls = 0;
    bool clockSet = false;
    std::uint64_t clock = 0;

    // The time in FILETIME units. A clock that was set is returned exactly as given; the system's
    // time is rounded down to a multiple of standin::kClockTick, so writes close together can
    // carry the same time.
    std::uint64_t Now() const {
        if (clockSet) return clock;
        // 1601-01-01 to 1970-01-01 in 100 ns units.
        constexpr std::uint64_t kUnixEpoch = 116444736000000000ull;
        const auto since = std::chrono::system_clock::now().time_since_epoch();
        const std::uint64_t now =
            kUnixEpoch + static_cast<std::uint64_t>(
                             std::chrono::duration_cast<std::chrono::nanoseconds>(since).count() / 100);
        return now - now % standin::kClockTick;
    }

    // The key behind a handle, or null for a number that is not open. An override takes precedence
    // over the root it replaces. A deleted key is returned as well; Live is what tells it apart.
    std::shared_ptr<Key> Resolve(HKEY hKey) {
        const auto value = reinterpret_cast<std::uintptr_t>(hKey);
        if (value >= 0x80000000u && value <= 0x80000002u) {
            auto over = overrides_.find(value);
            if (over != overrides_.end()) return over->second;
            return roots_[value];
        }
        auto it = handles_.find(value);
        if (it == handles_.end()) return nullptr;
        return it->second;
    }

    // A handle with the rights `access` asks for, as the registry grants them.
    HKEY NewHandle(std::shared_ptr<Key> key, REGSAM access) {
        // Counts up and does not reuse a number, so the first handle is 0x1004 and the next
        // 0x1008, and a closed handle stays invalid.
        nextHandle_ += 4;
        handles_[nextHandle_] = std::move(key);
        access_[nextHandle_] = access;
        return reinterpret_cast<HKEY>(nextHandle_);
    }

    // Whether the handle was opened with every right of `needed`; the
    // predefined roots have them all.
    bool Allows(HKEY hKey, REGSAM needed) const {
        const auto value = reinterpret_cast<std::uintptr_t>(hKey);
        if (value >= 0x80000000u && value <= 0x80000002u) return true;
        auto it = access_.find(value);
        // All the bits in `needed` must be present, not just one of them. With `needed` 0 any open
        // handle passes, and a number that is not open fails.
        return it != access_.end() && (it->second & needed) == needed;
    }

    // Closing a predefined root succeeds and changes nothing. For other handles a second close of
    // the same number returns false, as the first removed it from both maps.
    bool Close(HKEY hKey) {
        const auto value = reinterpret_cast<std::uintptr_t>(hKey);
        if (value >= 0x80000000u && value <= 0x80000002u) return true;
        access_.erase(value);
        return handles_.erase(value) == 1;
    }

    // The map shares ownership of the key, so the override holds after the handle it was taken
    // from is closed. A null key puts the root itself back in place.
    void Override(HKEY predefined, std::shared_ptr<Key> key) {
        const auto value = reinterpret_cast<std::uintptr_t>(predefined);
        if (key) {
            overrides_[value] = std::move(key);
        } else {
            overrides_.erase(value);
        }
    }

    static bool IsPredefined(HKEY hKey) {
        const auto value = reinterpret_cast<std::uintptr_t>(hKey);
        return value >= 0x80000000u && value <= 0x80000002u;
    }

private:
    std::map<std::uintptr_t, std::shared_ptr<Key>> roots_;
    std::map<std::uintptr_t, std::shared_ptr<Key>> overrides_;
    // Keyed by the same numbers as access_; NewHandle and Close change the two together.
    std::map<std::uintptr_t, std::shared_ptr<Key>> handles_;
    std::map<std::uintptr_t, REGSAM> access_;
    std::uintptr_t nextHandle_ = 0x1000;
};

// Never destroyed, as the system's registry outlives the program: a global of
// the program that closes its key at exit (the kept My Macros reading) still
// finds it.
union LastingRegistry {
    Registry registry;
    LastingRegistry() : registry() {}
    ~LastingRegistry() {}
};

// Built at the first use, so code that runs during static initialization finds it ready. The
// union's empty destructor is what keeps the registry from being destroyed at exit.
Registry& TheRegistry() {
    static LastingRegistry lasting;
    return lasting.registry;
}

// Held for the length of one API function: it takes the lock and counts the call, also when the
// function then fails. `reg` must be declared before `lock`, because members are initialized in
// that order and the lock needs the registry's mutex.
struct Call {
    Registry& reg = TheRegistry();
    std::lock_guard<std::mutex> lock{reg.mutex};
    Call() { ++reg.calls; }
};

// Follows the path without creating anything: null as soon as a part is missing, and the starting
// key itself for a null or empty path.
std::shared_ptr<Key> Walk(std::shared_ptr<Key> key, const char* path) {
    for (const std::string& part : SplitPath(path)) {
        auto it = key->subkeys.find(FoldCase(part));
        if (it == key->subkeys.end()) return nullptr;
        key = it->second;
    }
    return key;
}

// Flags the key and everything below it, so a handle still open on any of them gets
// ERROR_KEY_DELETED from Live. The key's entry in its parent's map is left for the caller to
// remove.
void MarkDeleted(Key& key) {
    key.deleted = true;
    for (auto& child : key.subkeys) MarkDeleted(*child.second);
    key.subkeys.clear();
    key.values.clear();
}

// The live key behind a handle, or the error that the registry gives for it;
// ERROR_ACCESS_DENIED when the handle was not opened with the rights `needed`.
LSTATUS Live(Registry& reg, HKEY hKey, std::shared_ptr<Key>& key, REGSAM needed = 0) {
    key = reg.Resolve(hKey);
    if (!key) return ERROR_INVALID_HANDLE;
    // Rights are checked before deletion, so a handle that lacks them gets ERROR_ACCESS_DENIED
    // even when its key is gone.
    if (!reg.Allows(hKey, needed)) return ERROR_ACCESS_DENIED;
    if (key->deleted) return ERROR_KEY_DELETED;
    return ERROR_SUCCESS;
}

// Deletes a key with whatever it still holds; a root cannot go.
LSTATUS Detach(const std::shared_ptr<Key>& target) {
    if (!target->parent) return ERROR_ACCESS_DENIED;
    // `target` must be an owner apart from the parent's map, as the callers' local pointers are,
    // because the erase below drops the map's share of the key.
    Key* parent = target->parent;
    MarkDeleted(*target);
    parent->subkeys.erase(FoldCase(target->name));
    return ERROR_SUCCESS;
}

}  // namespace

namespace standin {

// The functions for tests take the mutex directly instead of through a Call, so they do not add to
// the count they report.
std::size_t RegistryCallCount() {
    std::lock_guard<std::mutex> lock(TheRegistry().mutex);
    return TheRegistry().calls;
}

void ResetRegistryCallCount() {
    std::lock_guard<std::mutex> lock(TheRegistry().mutex);
    TheRegistry().calls = 0;
}

// Stops the clock at `time`, in FILETIME units, for key write times and GetSystemTimeAsFileTime
// alike, until ResumeClock.
void SetClock(unsigned long long time) {
    std::lock_guard<std::mutex> lock(TheRegistry().mutex);
    TheRegistry().clockSet = true;
    TheRegistry().clock = time;
}

void ResumeClock() {
    std::lock_guard<std::mutex> lock(TheRegistry().mutex);
    TheRegistry().clockSet = false;
}

void ResetRegistry() {
    std::lock_guard<std::mutex> lock(TheRegistry().mutex);
    TheRegistry().Reset();
}

std::vector<std::string> OpenKeys() {
    std::lock_guard<std::mutex> lock(TheRegistry().mutex);
    return TheRegistry().OpenKeys();
}

}  // namespace standin

// Opens an existing key and creates none. Each open gives a handle of its own with its own rights,
// also for a null or empty `subKey`, which opens the same key once more. On failure the result is
// null.
LSTATUS WINAPI RegOpenKeyExA(HKEY hKey, LPCSTR subKey, DWORD, REGSAM access, PHKEY result) {
    Call call;
    if (!result) return ERROR_INVALID_PARAMETER;
    *result = nullptr;
    std::shared_ptr<Key> key;
    if (LSTATUS status = Live(call.reg, hKey, key)) return status;
    auto found = Walk(key, subKey);
    if (!found) return ERROR_FILE_NOT_FOUND;
    *result = call.reg.NewHandle(found, access);
    return ERROR_SUCCESS;
}

LSTATUS WINAPI RegCreateKeyExA(HKEY hKey, LPCSTR subKey, DWORD, LPSTR, DWORD, REGSAM access,
                               LPSECURITY_ATTRIBUTES, PHKEY result, LPDWORD disposition) {
    Call call;
    if (!result) return ERROR_INVALID_PARAMETER;
    *result = nullptr;
    std::shared_ptr<Key> key;
    if (LSTATUS status = Live(call.reg, hKey, key)) return status;
    DWORD outcome = REG_OPENED_EXISTING_KEY;
    for (const std::string& part : SplitPath(subKey)) {
        // The lookup inserts an empty slot under the folded name when there is none, and the block
        // below fills it with the name as spelled. With A present, A\B\C keeps A and creates B and
        // C; once one part is new, all that follow are too, so `outcome` also holds for the last
        // key.
        auto& slot = key->subkeys[FoldCase(part)];
        if (!slot) {
            slot = std::make_shared<Key>();
            slot->name = part;
            slot->parent = key.get();
            slot->lastWrite = call.reg.Now();
            outcome = REG_CREATED_NEW_KEY;
        }
        key = slot;
    }
    if (disposition) *disposition = outcome;
    *result = call.reg.NewHandle(key, access);
    return ERROR_SUCCESS;
}

LSTATUS WINAPI RegCloseKey(HKEY hKey) {
    Call call;
    return call.reg.Close(hKey) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}

LSTATUS WINAPI RegDeleteKeyA(HKEY hKey, LPCSTR subKey) {
    Call call;
    // Null is refused here, whereas an empty string names the handle's own key and deletes it.
    if (!subKey) return ERROR_INVALID_PARAMETER;
    std::shared_ptr<Key> key;
    if (LSTATUS status = Live(call.reg, hKey, key)) return status;
    auto target = Walk(key, subKey);
    if (!target) return ERROR_FILE_NOT_FOUND;
    // A key that still has subkeys is refused, so a tree must be deleted from the leaves up or
    // with RegDeleteTreeA. Values do not stand in the way.
    if (!target->subkeys.empty()) return ERROR_ACCESS_DENIED;
    return Detach(target);
}

LSTATUS WINAPI RegDeleteTreeA(HKEY hKey, LPCSTR subKey) {
    Call call;
    std::shared_ptr<Key> key;
    if (LSTATUS status = Live(call.reg, hKey, key)) return status;
    auto target = Walk(key, subKey);
    if (!target) return ERROR_FILE_NOT_FOUND;
    if (!subKey || !*subKey) {
        // Empties the key itself and keeps it.
        for (auto& child : target->subkeys) MarkDeleted(*child.second);
        target->subkeys.clear();
        target->values.clear();
        target->lastWrite = call.reg.Now();
        return ERROR_SUCCESS;
    }
    return Detach(target);
}

LSTATUS WINAPI RegDeleteValueA(HKEY hKey, LPCSTR name) {
    Call call;
    std::shared_ptr<Key> key;
    if (LSTATUS status = Live(call.reg, hKey, key, KEY_SET_VALUE)) return status;
    Value* value = key->FindValue(name);
    if (!value) return ERROR_FILE_NOT_FOUND;
    // The distance from the start of the vector turns the pointer into an iterator. Values after
    // it move down one place, so a caller that deletes while enumerating must not advance its
    // index after a deletion.
    key->values.erase(key->values.begin() + (value - key->values.data()));
    key->lastWrite = call.reg.Now();
    return ERROR_SUCCESS;
}

LSTATUS WINAPI RegSetValueExA(HKEY hKey, LPCSTR name, DWORD, DWORD type, const BYTE* data,
                              DWORD size) {
    Call call;
    std::shared_ptr<Key> key;
    if (LSTATUS status = Live(call.reg, hKey, key, KEY_SET_VALUE)) return status;
    // Null data is accepted with size 0 and stores an empty value.
    if (size && !data) return ERROR_INVALID_PARAMETER;
    // As Windows does: string data that stops just short of its terminating
    // zero gets the zero added. Zero bytes stay zero bytes.
    if (size && IsStringType(type) && data[size - 1] && !data[size]) ++size;
    Value* value = key->FindValue(name);
    if (!value) {
        const std::string spelled = name ? name : "";
        // The spelling and the place in the order are fixed here, at the first write; later writes
        // under any casing replace the type and the data only.
        key->values.push_back(Value{spelled, FoldCase(spelled), type, {}});
        value = &key->values.back();
    }
    value->type = type;
    // The text abc passed with size 3 and a zero behind it arrives here with size 4 and is stored
    // with its terminator.
    value->data.assign(data, data + size);
    key->lastWrite = call.reg.Now();
    return ERROR_SUCCESS;
}

LSTATUS WINAPI RegQueryValueExA(HKEY hKey, LPCSTR name, LPDWORD, LPDWORD type, LPBYTE data,
                                LPDWORD size) {
    Call call;
    std::shared_ptr<Key> key;
    if (LSTATUS status = Live(call.reg, hKey, key, KEY_QUERY_VALUE)) return status;
    if (data && !size) return ERROR_INVALID_PARAMETER;
    const Value* value = key->FindValue(name);
    if (!value) return ERROR_FILE_NOT_FOUND;
    if (type) *type = value->type;
    const DWORD needed = static_cast<DWORD>(value->data.size());
    // Without a buffer this is a query for the size and succeeds. The type has been handed out by
    // now, as it also is when the buffer turns out too small.
    if (!data) {
        if (size) *size = needed;
        return ERROR_SUCCESS;
    }
    // The caller's capacity must be saved before the next line replaces it with the size of the
    // data, which the caller also receives with ERROR_MORE_DATA.
    const DWORD room = *size;
    *size = needed;
    if (room < needed) return ERROR_MORE_DATA;
    if (needed) std::memcpy(data, value->data.data(), needed);
    // Windows terminates string data stored without its zero when the
    // caller's buffer has room for it.
    if (IsStringType(value->type) && needed && needed < room && data[needed - 1]) data[needed] = 0;
    return ERROR_SUCCESS;
}

LSTATUS WINAPI RegEnumValueA(HKEY hKey, DWORD index, LPSTR name, LPDWORD nameSize, LPDWORD,
                             LPDWORD type, LPBYTE data, LPDWORD size) {
    Call call;
    std::shared_ptr<Key> key;
    if (LSTATUS status = Live(call.reg, hKey, key, KEY_QUERY_VALUE)) return status;
    if (!name || !nameSize) return ERROR_INVALID_PARAMETER;
    if (index >= key->values.size()) return ERROR_NO_MORE_ITEMS;
    const Value& value = key->values[index];
    // On entry *nameSize is the capacity with the terminator, on return the length without it:
    // Macro1 needs at least 7 and gives back 6.
    if (value.name.size() + 1 > *nameSize) return ERROR_MORE_DATA;
    std::memcpy(name, value.name.c_str(), value.name.size() + 1);
    *nameSize = static_cast<DWORD>(value.name.size());
    if (type) *type = value.type;
    if (size) {
        const DWORD needed = static_cast<DWORD>(value.data.size());
        if (data) {
            // The name, its length and the type are already written when the data does not fit, so
            // a caller that retries must set *nameSize to its capacity again.
            if (*size < needed) {
                *size = needed;
                return ERROR_MORE_DATA;
            }
            if (needed) std::memcpy(data, value.data.data(), needed);
        }
        *size = needed;
    }
    return ERROR_SUCCESS;
}

namespace {

// The system's own conversion (iconv) between the stored form, the ANSI code
// page (UTF-8 natively), and UTF-16, as Windows converts between its A and W
// functions; nothing of the plug-in's. What cannot be converted becomes
// `replacement`, one input unit of `step` bytes at a time: bytes that are no
// UTF-8 become U+FFFD, a surrogate without its partner '?'.
std::string Convert(const char* to, const char* from, const std::string& in, const std::string& replacement,
                    std::size_t step) {
    std::string out;
    iconv_t converter = iconv_open(to, from);
    // Without a converter the result is empty.
    if (converter == reinterpret_cast<iconv_t>(-1)) return out;
    char* next = const_cast<char*>(in.data());
    std::size_t left = in.size();
    char buffer[256];
    while (left > 0) {
        char* write = buffer;
        std::size_t room = sizeof buffer;
        // iconv moves all four positions forward even when it fails, so what it converted before a
        // bad unit is appended first and the replacement lands in the right place: a, 0xFF, b in
        // UTF-8 becomes a, U+FFFD, b.
        const std::size_t result = iconv(converter, &next, &left, &write, &room);
        out.append(buffer, static_cast<std::size_t>(write - buffer));
        // E2BIG only means that the buffer is full; the loop goes on with it emptied. Any other
        // error skips input, which is also what guarantees that the loop ends.
        if (result == static_cast<std::size_t>(-1) && errno != E2BIG) {
            out += replacement;
            // An incomplete unit at the end may be shorter than `step`; without the minimum `left`
            // would wrap around.
            const std::size_t skip = std::min(step, left);
            next += skip;
            left -= skip;
        }
    }
    iconv_close(converter);
    return out;
}

// UTF-16 units (one a wchar_t, natively too) as the stored text.
std::string Narrow(const wchar_t* units, std::size_t count) {
    std::string bytes;
    for (std::size_t i = 0; i < count; ++i) {
        // Low byte first, whatever the width of wchar_t, to match UTF-16LE: the unit 0x3042 gives
        // 0x42 0x30. Bits above the sixteenth are dropped.
        bytes += static_cast<char>(units[i] & 0xFF);
        bytes += static_cast<char>((units[i] >> 8) & 0xFF);
    }
    return Convert("UTF-8", "UTF-16LE", bytes, "?", 2);
}

// The stored text as UTF-16LE bytes, two a unit, without a terminator.
std::string WideBytes(const std::string& stored) { return Convert("UTF-16LE", "UTF-8", stored, "\xFD\xFF", 1); }

// The names and the text data of the W functions, to and from the stored form.
std::string NarrowName(LPCWSTR name) {
    // A null name becomes an empty one, the default value, as in FindValue.
    std::size_t length = 0;
    while (name && name[length]) ++length;
    return Narrow(name, length);
}

std::vector<BYTE> WideData(const std::vector<BYTE>& stored) {
    // A stored zero is a unit of its own.
    const std::string wide = WideBytes(std::string(stored.begin(), stored.end()));
    return std::vector<BYTE>(wide.begin(), wide.end());
}

std::vector<BYTE> StoredData(const BYTE* data, DWORD size) {
    std::vector<wchar_t> units;
    // Pairs bytes, low one first, without requiring aligned data. A last odd byte is dropped: five
    // bytes give two units.
    for (DWORD i = 0; i + 1 < size; i += 2) units.push_back(static_cast<wchar_t>(data[i] | (data[i + 1] << 8)));
    const std::string narrow = Narrow(units.data(), units.size());
    return std::vector<BYTE>(narrow.begin(), narrow.end());
}

// A value's data as the W functions hand it out.
std::vector<BYTE> DataOut(const Value& value) {
    // The size changes with the encoding, so the W functions must measure this result and not the
    // stored data: AB with its zero is three bytes stored and six handed out.
    return IsStringType(value.type) ? WideData(value.data) : value.data;
}

// Hands `out` to a caller's buffer: ERROR_MORE_DATA with the size needed
// when it has no room; the size alone when there is no buffer.
LSTATUS Hand(const std::vector<BYTE>& out, LPBYTE data, LPDWORD size) {
    if (!size) return ERROR_SUCCESS;
    const DWORD needed = static_cast<DWORD>(out.size());
    // Read before *size is overwritten, as the comparison below needs the caller's capacity.
    const DWORD room = *size;
    *size = needed;
    if (!data) return ERROR_SUCCESS;
    if (room < needed) return ERROR_MORE_DATA;
    if (needed) std::memcpy(data, out.data(), needed);
    return ERROR_SUCCESS;
}

}  // namespace

LSTATUS WINAPI RegSetValueExW(HKEY hKey, LPCWSTR name, DWORD reserved, DWORD type, const BYTE* data,
                              DWORD size) {
    if (size && !data) return ERROR_INVALID_PARAMETER;
    const std::string narrow = NarrowName(name);
    // No Call is made in this function: RegSetValueExA makes its own, and a second one would lock
    // the mutex twice on one thread.
    if (!IsStringType(type)) return RegSetValueExA(hKey, narrow.c_str(), reserved, type, data, size);
    const std::vector<BYTE> stored = StoredData(data, size);
    // One byte of room past the data, as the A function may look at it.
    std::vector<BYTE> room(stored);
    room.push_back(0);
    // The size leaves out the extra zero, but RegSetValueExA sees it behind the data and takes it
    // in when the text has no terminator: abc as six bytes becomes three stored bytes and ends up
    // as four.
    return RegSetValueExA(hKey, narrow.c_str(), reserved, type, room.data(), static_cast<DWORD>(stored.size()));
}

LSTATUS WINAPI RegQueryValueExW(HKEY hKey, LPCWSTR name, LPDWORD, LPDWORD type, LPBYTE data,
                                LPDWORD size) {
    Call call;
    std::shared_ptr<Key> key;
    if (LSTATUS status = Live(call.reg, hKey, key, KEY_QUERY_VALUE)) return status;
    if (data && !size) return ERROR_INVALID_PARAMETER;
    const Value* value = key->FindValue(NarrowName(name).c_str());
    if (!value) return ERROR_FILE_NOT_FOUND;
    if (type) *type = value->type;
    return Hand(DataOut(*value), data, size);
}

LSTATUS WINAPI RegEnumValueW(HKEY hKey, DWORD index, LPWSTR name, LPDWORD nameSize, LPDWORD,
                             LPDWORD type, LPBYTE data, LPDWORD size) {
    Call call;
    std::shared_ptr<Key> key;
    if (LSTATUS status = Live(call.reg, hKey, key, KEY_QUERY_VALUE)) return status;
    if (!name || !nameSize) return ERROR_INVALID_PARAMETER;
    if (index >= key->values.size()) return ERROR_NO_MORE_ITEMS;
    const Value& value = key->values[index];
    const std::string bytes = WideBytes(value.name);
    // The name's size is counted in UTF-16 units, so a character outside the basic plane takes
    // two.
    const std::size_t units = bytes.size() / 2;
    if (units + 1 > *nameSize) return ERROR_MORE_DATA;
    for (std::size_t i = 0; i < units; ++i) {
        name[i] = static_cast<wchar_t>(static_cast<unsigned char>(bytes[2 * i]) |
                                       (static_cast<unsigned char>(bytes[2 * i + 1]) << 8));
    }
    name[units] = 0;
    *nameSize = static_cast<DWORD>(units);
    if (type) *type = value.type;
    // Without a size the data is not handed out, even when there is a buffer.
    if (!size) return ERROR_SUCCESS;
    const std::vector<BYTE> out = DataOut(value);
    if (data && *size < out.size()) {
        *size = static_cast<DWORD>(out.size());
        return ERROR_MORE_DATA;
    }
    return Hand(out, data, size);
}

LSTATUS WINAPI RegEnumKeyExA(HKEY hKey, DWORD index, LPSTR name, LPDWORD nameSize, LPDWORD, LPSTR className,
                             LPDWORD classSize, PFILETIME lastWriteTime) {
    Call call;
    std::shared_ptr<Key> key;
    if (LSTATUS status = Live(call.reg, hKey, key, KEY_ENUMERATE_SUB_KEYS)) return status;
    if (!name || !nameSize) return ERROR_INVALID_PARAMETER;
    if (index >= key->subkeys.size()) return ERROR_NO_MORE_ITEMS;
    auto it = key->subkeys.begin();
    // The index follows the map, so subkeys come in the order of their folded names and not of
    // their creation. Creating or deleting one between two calls can shift the others.
    std::advance(it, index);
    const Key& sub = *it->second;
    if (sub.name.size() + 1 > *nameSize) return ERROR_MORE_DATA;
    std::memcpy(name, sub.name.c_str(), sub.name.size() + 1);
    *nameSize = static_cast<DWORD>(sub.name.size());
    // Classes are not stored, so a class is reported as empty.
    if (className && classSize && *classSize) className[0] = 0;
    if (classSize) *classSize = 0;
    if (lastWriteTime) {
        lastWriteTime->dwLowDateTime = static_cast<DWORD>(sub.lastWrite);
        lastWriteTime->dwHighDateTime = static_cast<DWORD>(sub.lastWrite >> 32);
    }
    return ERROR_SUCCESS;
}

LSTATUS WINAPI RegQueryInfoKeyA(HKEY hKey, LPSTR className, LPDWORD classSize, LPDWORD,
                                LPDWORD subKeys, LPDWORD maxSubKeyLength, LPDWORD maxClassLength,
                                LPDWORD values, LPDWORD maxValueNameLength, LPDWORD maxValueLength,
                                LPDWORD securityDescriptorSize, PFILETIME lastWriteTime) {
    Call call;
    std::shared_ptr<Key> key;
    if (LSTATUS status = Live(call.reg, hKey, key, KEY_QUERY_VALUE)) return status;
    if (className) {
        // A class buffer needs room for at least the terminating zero.
        if (!classSize || *classSize == 0) return ERROR_INVALID_PARAMETER;
        className[0] = 0;
    }
    if (classSize) *classSize = 0;
    if (subKeys) *subKeys = static_cast<DWORD>(key->subkeys.size());
    if (maxSubKeyLength) {
        std::size_t longest = 0;
        // Lengths leave out the terminator, so a caller sizing a buffer for RegEnumKeyExA must add
        // one. The same goes for the value names below.
        for (const auto& child : key->subkeys) longest = std::max(longest, child.second->name.size());
        *maxSubKeyLength = static_cast<DWORD>(longest);
    }
    if (maxClassLength) *maxClassLength = 0;
    if (values) *values = static_cast<DWORD>(key->values.size());
    std::size_t longestName = 0;
    std::size_t longestData = 0;
    for (const Value& v : key->values) {
        longestName = std::max(longestName, v.name.size());
        // Measured in stored bytes, which for text can be fewer than the W functions hand out.
        longestData = std::max(longestData, v.data.size());
    }
    if (maxValueNameLength) *maxValueNameLength = static_cast<DWORD>(longestName);
    if (maxValueLength) *maxValueLength = static_cast<DWORD>(longestData);
    if (securityDescriptorSize) *securityDescriptorSize = 0;
    if (lastWriteTime) {
        lastWriteTime->dwLowDateTime = static_cast<DWORD>(key->lastWrite);
        lastWriteTime->dwHighDateTime = static_cast<DWORD>(key->lastWrite >> 32);
    }
    return ERROR_SUCCESS;
}

void WINAPI GetSystemTimeAsFileTime(LPFILETIME time) {
    std::lock_guard<std::mutex> lock(TheRegistry().mutex);
    // The same clock that stamps the keys, so the two can be compared. Reading it does not count
    // as a registry call.
    const std::uint64_t now = TheRegistry().Now();
    time->dwLowDateTime = static_cast<DWORD>(now);
    time->dwHighDateTime = static_cast<DWORD>(now >> 32);
}

LSTATUS WINAPI RegOverridePredefKey(HKEY hKey, HKEY newKey) {
    Call call;
    if (!Registry::IsPredefined(hKey)) return ERROR_INVALID_HANDLE;
    if (!newKey) {
        call.reg.Override(hKey, nullptr);
        return ERROR_SUCCESS;
    }
    auto key = call.reg.Resolve(newKey);
    if (!key) return ERROR_INVALID_HANDLE;
    // Affects later uses of the predefined handle; handles opened through it before keep their
    // keys.
    call.reg.Override(hKey, key);
    return ERROR_SUCCESS;
}
