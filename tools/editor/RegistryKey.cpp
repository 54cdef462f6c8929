/*
 * Reads and writes the values of one registry key through the ANSI functions and closes the key
 * with its owner. Open and Create return an empty owner when the registry refuses, so callers ask
 * IsOpen before they go on. The getters write to the caller's variable only on success. Values and
 * SubKeys count an index up until the registry returns no further entry, then sort, because the
 * order of enumeration is not guaranteed.
 */
#include "RegistryKey.h"

#include <algorithm>
#include <utility>

namespace editor {

RegistryKey::~RegistryKey() {
    if (_key) RegCloseKey(_key);
}

RegistryKey::RegistryKey(RegistryKey&& other) noexcept : _key(std::exchange(other._key, nullptr)) {}

RegistryKey& RegistryKey::operator=(RegistryKey&& other) noexcept {
    if (this != &other) {
        if (_key) RegCloseKey(_key);
        _key = std::exchange(other._key, nullptr);
    }
    return *this;
}

RegistryKey RegistryKey::Open(const std::string& path, HKEY root) {
    HKEY key = nullptr;
    // KEY_READ grants no writing, so SetString and SetDword return false on a key opened here;
    // Create asks for full access.
    if (RegOpenKeyExA(root, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return RegistryKey();
    return RegistryKey(key);
}

RegistryKey RegistryKey::Create(const std::string& path, HKEY root) {
    HKEY key = nullptr;
    // An existing key is opened with its contents kept, and missing parent keys are created on the
    // way.
    if (RegCreateKeyExA(root, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                        nullptr) != ERROR_SUCCESS) {
        return RegistryKey();
    }
    return RegistryKey(key);
}

bool RegistryKey::SetString(const std::string& name, const std::string& text) {
    // The size of a REG_SZ value has to count its terminating zero: "abc" is stored as four bytes.
    return RegSetValueExA(_key, name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                          static_cast<DWORD>(text.size() + 1)) == ERROR_SUCCESS;
}

bool RegistryKey::SetDword(const std::string& name, DWORD value) {
    return RegSetValueExA(_key, name.c_str(), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value),
                          sizeof value) == ERROR_SUCCESS;
}

bool RegistryKey::GetString(const std::string& name, std::string& text) const {
    DWORD type = 0;
    DWORD size = 0;
    // The first query passes no buffer and only learns the size. A value that exists but holds no
    // data counts as a failure.
    if (RegQueryValueExA(_key, name.c_str(), nullptr, &type, nullptr, &size) != ERROR_SUCCESS ||
        size == 0) {
        return false;
    }
    std::vector<BYTE> data(size);
    if (RegQueryValueExA(_key, name.c_str(), nullptr, &type, data.data(), &size) != ERROR_SUCCESS) {
        return false;
    }
    data.resize(size);
    // The text ends at the first zero byte, or with the data when none is stored: the bytes a, b,
    // 0, 0 give "ab".
    const auto end = std::find(data.begin(), data.end(), BYTE{0});
    text.assign(data.begin(), end);
    return true;
}

bool RegistryKey::GetDword(const std::string& name, DWORD& value) const {
    DWORD buffer = 0;
    DWORD size = sizeof buffer;
    // The size passed in limits the copy to four bytes, so a longer value fails instead of
    // overrunning the buffer. A shorter one fills the low bytes of the zeroed buffer: a single
    // byte 5 reads as 5.
    if (RegQueryValueExA(_key, name.c_str(), nullptr, nullptr, reinterpret_cast<BYTE*>(&buffer),
                         &size) != ERROR_SUCCESS) {
        return false;
    }
    value = buffer;
    return true;
}

std::vector<RegistryValue> RegistryKey::Values() const {
    std::vector<RegistryValue> values;
    for (DWORD i = 0;; ++i) {
        char name[16384];
        // Set again on each pass, because the call replaces the buffer's size with the length of
        // the name, without its zero. A value name has at most 16383 characters, so the buffer
        // holds the longest one.
        DWORD nameLength = sizeof name;
        DWORD type = 0;
        DWORD size = 0;
        if (RegEnumValueA(_key, i, name, &nameLength, nullptr, &type, nullptr, &size) !=
            ERROR_SUCCESS) {
            break;
        }
        RegistryValue value;
        value.name.assign(name, nameLength);
        value.type = type;
        value.data.resize(size);
        if (size && RegQueryValueExA(_key, value.name.c_str(), nullptr, &type, value.data.data(),
                                     &size) == ERROR_SUCCESS) {
            value.data.resize(size);
        }
        values.push_back(std::move(value));
    }
    std::sort(values.begin(), values.end(),
              [](const RegistryValue& a, const RegistryValue& b) { return a.name < b.name; });
    return values;
}

std::vector<std::string> RegistryKey::SubKeys() const {
    std::vector<std::string> names;
    for (DWORD i = 0;; ++i) {
        char name[256];
        DWORD length = sizeof name;
        if (RegEnumKeyExA(_key, i, name, &length, nullptr, nullptr, nullptr, nullptr) !=
            ERROR_SUCCESS) {
            break;
        }
        names.emplace_back(name, length);
    }
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace editor
