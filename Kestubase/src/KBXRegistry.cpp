#include "KBXRegistry.h"

#include "KBXException.h"

namespace kbx {

KRegistry::~KRegistry() {
    if (_hKey) {
        RegCloseKey(_hKey);
        _hKey = nullptr;
    }
}

KRegistry& KRegistry::operator=(KRegistry&& other) noexcept {
    if (this != &other) {
        if (_hKey) RegCloseKey(_hKey);
        _hKey = other._hKey;
        other._hKey = nullptr;
    }
    return *this;
}

KRegistry KRegistry::OpenSubKey(const std::string& name) const {
    HKEY result = nullptr;
    if (RegOpenKeyExA(_hKey, name.c_str(), 0, KEY_ALL_ACCESS, &result) != ERROR_SUCCESS) {
        result = nullptr;
    }
    return KRegistry(result);
}

KRegistry KRegistry::CreateSubKey(const std::string& name) const {
    HKEY result = nullptr;
    DWORD disposition = 0;
    char emptyClass[] = "";
    if (RegCreateKeyExA(_hKey, name.c_str(), 0, emptyClass, REG_OPTION_NON_VOLATILE,
                        KEY_ALL_ACCESS, nullptr, &result, &disposition) != ERROR_SUCCESS) {
        result = nullptr;
    }
    return KRegistry(result);
}

bool KRegistry::DeleteSubKey(const std::string& name) const {
    return RegDeleteKeyA(_hKey, name.c_str()) == ERROR_SUCCESS;
}

bool KRegistry::WriteDword(const char* name, DWORD value) {
    KBX_ASSERT(_hKey);
    return RegSetValueExA(_hKey, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value),
                          sizeof value) == ERROR_SUCCESS;
}

bool KRegistry::ReadDword(const char* name, DWORD& out) const {
    KBX_ASSERT(_hKey);
    DWORD buffer = 0;
    DWORD type = 0;
    DWORD size = sizeof buffer;
    if (RegQueryValueExA(_hKey, name, nullptr, &type, reinterpret_cast<BYTE*>(&buffer),
                         &size) != ERROR_SUCCESS) {
        return false;
    }
    out = buffer;
    return true;
}

bool KRegistry::WriteBool(const char* name, bool value) {
    return WriteDword(name, value ? 1 : 0);
}

bool KRegistry::ReadBool(const char* name, bool& out) const {
    DWORD value = 0;
    if (!ReadDword(name, value)) return false;
    out = value != 0;
    return true;
}

bool KRegistry::WriteString(const char* name, const std::string& value) {
    KBX_ASSERT(_hKey);
    return RegSetValueExA(_hKey, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                          static_cast<DWORD>(value.size())) == ERROR_SUCCESS;
}

bool KRegistry::ReadString(const char* name, std::string& out) const {
    KBX_ASSERT(_hKey);
    DWORD type = 0;
    DWORD size = 0;
    if (RegQueryValueExA(_hKey, name, nullptr, &type, nullptr, &size) != ERROR_SUCCESS ||
        size == 0) {
        return false;
    }
    std::vector<char> buffer(static_cast<std::size_t>(size) + 1, '\0');
    if (RegQueryValueExA(_hKey, name, nullptr, &type, reinterpret_cast<BYTE*>(buffer.data()),
                         &size) != ERROR_SUCCESS) {
        return false;
    }
    out.assign(buffer.data());
    return true;
}

bool KRegistry::ValueNames(std::vector<std::string>& out) const {
    KBX_ASSERT(_hKey);
    out.clear();
    std::vector<char> name(16384);  // the longest value name the registry allows, plus one
    for (DWORD index = 0;; ++index) {
        DWORD length = static_cast<DWORD>(name.size());
        const LSTATUS status = RegEnumValueA(_hKey, index, name.data(), &length, nullptr,
                                             nullptr, nullptr, nullptr);
        if (status == ERROR_NO_MORE_ITEMS) return true;
        if (status != ERROR_SUCCESS) return false;
        out.emplace_back(name.data(), length);
    }
}

LSTATUS KRegistry::EnumValue(DWORD index, char* name, DWORD& nameSize, DWORD& type, BYTE* data,
                             DWORD& dataSize) const {
    KBX_ASSERT(_hKey);
    return RegEnumValueA(_hKey, index, name, &nameSize, nullptr, &type, data, &dataSize);
}

LSTATUS KRegistry::QueryLastWriteTime(FILETIME& lastWrite) const {
    KBX_ASSERT(_hKey);
    return RegQueryInfoKeyA(_hKey, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                            nullptr, nullptr, nullptr, &lastWrite);
}

}  // namespace kbx
