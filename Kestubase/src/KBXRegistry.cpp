#include "KBXRegistry.h"

#include <utility>

#include "KBXUtf8.h"
#include "KBXValueData.h"

namespace kbx {

KRegistry KRegistry::Root(HKEY predefined) noexcept {
    KRegistry root(predefined);
    // The constructor marks a non-null key as owned; without this reset the destructor would pass
    // the predefined root to RegCloseKey.
    root._owned = false;
    return root;
}

KRegistry::~KRegistry() { Close(); }

// The source is left without a key and not owning, so its destructor closes nothing.
KRegistry::KRegistry(KRegistry&& other) noexcept
    : _hKey(std::exchange(other._hKey, nullptr)), _owned(std::exchange(other._owned, false)) {}

KRegistry& KRegistry::operator=(KRegistry&& other) noexcept {
    // Without this test a self-move would close the key and leave the wrapper empty.
    if (this != &other) {
        Close();
        _hKey = std::exchange(other._hKey, nullptr);
        _owned = std::exchange(other._owned, false);
    }
    return *this;
}

// Resetting both fields makes a second call do nothing; a borrowed root is forgotten without being
// closed.
void KRegistry::Close() noexcept {
    if (_hKey && _owned) RegCloseKey(_hKey);
    _hKey = nullptr;
    _owned = false;
}

KRegistry KRegistry::OpenSubKey(const std::string& name, REGSAM access, LSTATUS* status) const {
    HKEY result = nullptr;
    const LSTATUS opened = RegOpenKeyExA(_hKey, name.c_str(), 0, access, &result);
    if (status) *status = opened;
    // The handle counts only on ERROR_SUCCESS. A caller that passes no `status` learns of a
    // failure through IsOpen().
    return KRegistry(opened == ERROR_SUCCESS ? result : nullptr);
}

KRegistry KRegistry::CreateSubKey(const std::string& name, REGSAM access, LSTATUS* status) const {
    HKEY result = nullptr;
    DWORD disposition = 0;
    // RegCreateKeyExA takes the class as a non-const pointer, so a literal cannot be passed
    // directly.
    char emptyClass[] = "";
    const LSTATUS created = RegCreateKeyExA(_hKey, name.c_str(), 0, emptyClass, REG_OPTION_NON_VOLATILE, access,
                                            nullptr, &result, &disposition);
    if (status) *status = created;
    // A key that already exists is opened instead; `disposition`, which tells the two cases apart,
    // is not passed on.
    return KRegistry(created == ERROR_SUCCESS ? result : nullptr);
}

LSTATUS KRegistry::DeleteSubKey(const std::string& name) const { return RegDeleteKeyA(_hKey, name.c_str()); }

LSTATUS KRegistry::WriteDword(const char* name, DWORD value) {
    if (!_hKey) return ERROR_INVALID_HANDLE;
    return RegSetValueExA(_hKey, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value);
}

LSTATUS KRegistry::ReadDword(const char* name, DWORD& out) const {
    if (!_hKey) return ERROR_INVALID_HANDLE;
    BYTE buffer[sizeof(DWORD)] = {};
    DWORD size = sizeof buffer;
    const LSTATUS status = RegQueryValueExA(_hKey, name, nullptr, nullptr, buffer, &size);
    if (status != ERROR_SUCCESS) return status;
    return DecodeDword(buffer, size, out);
}

LSTATUS KRegistry::WriteBool(const char* name, bool value) { return WriteDword(name, value ? 1 : 0); }

LSTATUS KRegistry::ReadBool(const char* name, bool& out) const {
    DWORD value = 0;
    const LSTATUS status = ReadDword(name, value);
    // Any number but zero is true, so 2 reads as true. On failure `out` is untouched, and a
    // default set by the caller survives.
    if (status == ERROR_SUCCESS) out = value != 0;
    return status;
}

namespace {

// The result ends in a zero unit, so its data() serves as a C string. A null name becomes the
// empty one, which addresses the key's default value.
std::vector<wchar_t> WideName(const char* name) {
    std::vector<wchar_t> wide;
    Utf8ToUtf16(name ? name : "", wide);
    return wide;
}

}  // namespace

LSTATUS KRegistry::WriteText(const char* name, const std::string& utf8) {
    if (!_hKey) return ERROR_INVALID_HANDLE;
    std::vector<wchar_t> text;
    Utf8ToUtf16(utf8, text);
    // Two bytes a unit, as the registry stores text, with the terminating
    // zero; an empty text stays zero bytes, as an ANSI writer stores it.
    std::vector<BYTE> data(utf8.empty() ? 0 : text.size() * 2);
    for (std::size_t i = 0; i < data.size() / 2; ++i) {
        data[2 * i] = static_cast<BYTE>(text[i] & 0xFF);
        data[2 * i + 1] = static_cast<BYTE>((text[i] >> 8) & 0xFF);
    }
    return RegSetValueExW(_hKey, WideName(name).data(), 0, REG_SZ, data.data(), static_cast<DWORD>(data.size()));
}

LSTATUS KRegistry::ReadText(const char* name, std::string& utf8, bool* exact) const {
    if (!_hKey) return ERROR_INVALID_HANDLE;
    const std::vector<wchar_t> wideName = WideName(name);
    DWORD size = 0;
    DWORD type = REG_NONE;
    LSTATUS status = RegQueryValueExW(_hKey, wideName.data(), nullptr, &type, nullptr, &size);
    if (status != ERROR_SUCCESS) return status;
    if (size == 0) return DecodeText(type, nullptr, 0, utf8, exact);
    // Two bytes more: the registry adds a zero to text stored without one when there is room.
    std::vector<BYTE> buffer(static_cast<std::size_t>(size) + 2, 0);
    status = RegQueryValueExW(_hKey, wideName.data(), nullptr, &type, buffer.data(), &size);
    if (status != ERROR_SUCCESS) return status;
    return DecodeText(type, buffer.data(), size, utf8, exact);
}

LSTATUS KRegistry::DeleteValue(const char* name) {
    if (!_hKey) return ERROR_INVALID_HANDLE;
    return RegDeleteValueA(_hKey, name);
}

LSTATUS KRegistry::QueryValue(const char* name, DWORD& type, BYTE* data, DWORD& size) const {
    if (!_hKey) return ERROR_INVALID_HANDLE;
    return RegQueryValueExA(_hKey, name, nullptr, &type, data, &size);
}

LSTATUS KRegistry::EnumSubKey(DWORD index, char* name, DWORD& nameSize) const {
    if (!_hKey) return ERROR_INVALID_HANDLE;
    return RegEnumKeyExA(_hKey, index, name, &nameSize, nullptr, nullptr, nullptr, nullptr);
}

LSTATUS KRegistry::ValueNames(std::vector<std::string>& out) const {
    if (!_hKey) return ERROR_INVALID_HANDLE;
    out.clear();
    std::vector<char> name(16384);  // the longest value name the registry allows, plus one
    for (DWORD index = 0;; ++index) {
        DWORD length = static_cast<DWORD>(name.size());
        const LSTATUS status = RegEnumValueA(_hKey, index, name.data(), &length, nullptr, nullptr, nullptr, nullptr);
        if (status == ERROR_NO_MORE_ITEMS) return ERROR_SUCCESS;
        if (status != ERROR_SUCCESS) return status;
        out.emplace_back(name.data(), length);
    }
}

LSTATUS KRegistry::EnumWideValue(DWORD index, wchar_t* name, DWORD& nameSize, DWORD& type, BYTE* data,
                                 DWORD& dataSize) const {
    if (!_hKey) return ERROR_INVALID_HANDLE;
    return RegEnumValueW(_hKey, index, name, &nameSize, nullptr, &type, data, &dataSize);
}

LSTATUS KRegistry::QueryLastWriteTime(FILETIME& lastWrite) const {
    if (!_hKey) return ERROR_INVALID_HANDLE;
    return RegQueryInfoKeyA(_hKey, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                            nullptr, &lastWrite);
}

}  // namespace kbx
