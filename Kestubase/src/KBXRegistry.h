// KRegistry: owner of one open registry key, with the subkey and value
// operations that the plug-in needs. Every operation gives the system's own
// status (ERROR_SUCCESS or the error); an open gives a wrapper that holds no
// key on failure, and a value operation on such a wrapper gives
// ERROR_INVALID_HANDLE and touches nothing: a missing key is an ordinary
// state, and nothing here throws for it. Values are decoded as KBXValueData.h
// says.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace kbx {

class KRegistry {
public:
    // Takes ownership of an opened key (null allowed); it is closed with the wrapper.
    constexpr explicit KRegistry(HKEY hKey = nullptr) noexcept : _hKey(hKey), _owned(hKey != nullptr) {}
    // A predefined root such as HKEY_CURRENT_USER: used, never closed, as
    // this wrapper did not open it.
    static KRegistry Root(HKEY predefined) noexcept;
    virtual ~KRegistry();

    KRegistry(KRegistry&& other) noexcept;
    KRegistry& operator=(KRegistry&& other) noexcept;
    KRegistry(const KRegistry&) = delete;
    KRegistry& operator=(const KRegistry&) = delete;

    bool IsOpen() const noexcept { return _hKey != nullptr; }

    // RegOpenKeyExA with `access` (KEY_READ for a key that is only read); a
    // wrapper without a key on failure, its status in `status` when given.
    KRegistry OpenSubKey(const std::string& name, REGSAM access, LSTATUS* status = nullptr) const;
    // RegCreateKeyExA with `access`, making missing intermediate keys; as OpenSubKey on failure.
    KRegistry CreateSubKey(const std::string& name, REGSAM access, LSTATUS* status = nullptr) const;
    // RegDeleteKeyA: fails for a key that has subkeys of its own.
    LSTATUS DeleteSubKey(const std::string& name) const;

    LSTATUS WriteDword(const char* name, DWORD value);
    // A number as DecodeDword reads it: any data of at most four bytes.
    LSTATUS ReadDword(const char* name, DWORD& out) const;
    LSTATUS WriteBool(const char* name, bool value);
    LSTATUS ReadBool(const char* name, bool& out) const;
    // Text in UTF-8 (KBXUtf8.h) through the W functions, so that no
    // character is lost to the ANSI code page: a REG_SZ with its terminating
    // zero (an empty text is zero bytes), which an ANSI reader reads back
    // wherever its code page holds the text.
    LSTATUS WriteText(const char* name, const std::string& utf8);
    // A text as DecodeText reads it; `exact` (when given) as DecodeText's.
    LSTATUS ReadText(const char* name, std::string& utf8, bool* exact = nullptr) const;
    // RegDeleteValueA.
    LSTATUS DeleteValue(const char* name);
    // One RegQueryValueExA, undecoded: type and data (size: room in, bytes
    // out; data may be null to ask the size only); ERROR_MORE_DATA with the
    // needed size when the data does not fit.
    LSTATUS QueryValue(const char* name, DWORD& type, BYTE* data, DWORD& size) const;
    // Names of all values of the key, in the registry's enumeration order.
    LSTATUS ValueNames(std::vector<std::string>& out) const;
    // One RegEnumKeyExA for subkey `index` (nameSize: room in, length out);
    // ERROR_NO_MORE_ITEMS past the last one.
    LSTATUS EnumSubKey(DWORD index, char* name, DWORD& nameSize) const;
    // One RegEnumValueW for value `index` (for KValueWalk): name in UTF-16 units
    // (nameSize: room in, length out), type and data, text in UTF-16 as it is
    // stored (dataSize: room in, bytes out; data may be null to ask the size
    // only). ERROR_NO_MORE_ITEMS past the last value, ERROR_MORE_DATA with
    // the needed size when the data does not fit.
    LSTATUS EnumWideValue(DWORD index, wchar_t* name, DWORD& nameSize, DWORD& type, BYTE* data,
                          DWORD& dataSize) const;
    // One RegQueryInfoKeyA for the time of the key's last write
    // (ERROR_KEY_DELETED once the key was deleted under this handle).
    LSTATUS QueryLastWriteTime(FILETIME& lastWrite) const;

private:
    void Close() noexcept;

    HKEY _hKey;
    bool _owned;
};

}  // namespace kbx
