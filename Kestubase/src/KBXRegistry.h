// KRegistry: owner of one open registry key, with the subkey and value
// operations that the plug-in needs. Registry failures come back as false or
// as a wrapper that holds no key; only a value operation on a wrapper without
// a key throws (KAssertionFailedException).
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace kbx {

class KRegistry {
public:
    // Takes ownership of hKey (null allowed); a predefined root is "closed" too.
    explicit KRegistry(HKEY hKey = nullptr) noexcept : _hKey(hKey) {}
    virtual ~KRegistry();

    KRegistry(KRegistry&& other) noexcept : _hKey(other._hKey) { other._hKey = nullptr; }
    KRegistry& operator=(KRegistry&& other) noexcept;
    KRegistry(const KRegistry&) = delete;
    KRegistry& operator=(const KRegistry&) = delete;

    bool IsOpen() const noexcept { return _hKey != nullptr; }

    // Opened with KEY_ALL_ACCESS; a wrapper without a key on failure.
    KRegistry OpenSubKey(const std::string& name) const;
    // Creates missing intermediate keys; a wrapper without a key on failure.
    KRegistry CreateSubKey(const std::string& name) const;
    // Fails for a key that has subkeys of its own.
    bool DeleteSubKey(const std::string& name) const;

    bool WriteDword(const char* name, DWORD value);
    // Any value whose data fits into four bytes; shorter data reads zero-extended.
    bool ReadDword(const char* name, DWORD& out) const;
    bool WriteBool(const char* name, bool value);
    bool ReadBool(const char* name, bool& out) const;
    // Stores the characters without a terminating zero.
    bool WriteString(const char* name, const std::string& value);
    // False for a value with zero bytes of data; out keeps the text up to the first zero.
    bool ReadString(const char* name, std::string& out) const;
    // Names of all values of the key, in the registry's enumeration order.
    bool ValueNames(std::vector<std::string>& out) const;
    // One RegEnumValueA for value `index`: name (nameSize: room in, length out),
    // type and data (dataSize: room in, bytes out; data may be null to ask the
    // size only). The raw status: ERROR_NO_MORE_ITEMS past the last value,
    // ERROR_MORE_DATA with the needed size when the data does not fit.
    LSTATUS EnumValue(DWORD index, char* name, DWORD& nameSize, DWORD& type, BYTE* data,
                      DWORD& dataSize) const;
    // One RegQueryInfoKeyA for the time of the key's last write; the raw
    // status (ERROR_KEY_DELETED once the key was deleted under this handle).
    LSTATUS QueryLastWriteTime(FILETIME& lastWrite) const;

private:
    HKEY _hKey;
};

}  // namespace kbx
