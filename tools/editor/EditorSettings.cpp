/*
 * Keeps named, typed values grouped in sections in memory and answers with Windows error codes.
 * Set stores or deletes and Query copies a value out; both accept only kRegKeyPlugins and a struct
 * whose cbSize matches exactly. Set checks sizes and string terminators before it stores, so Query
 * can hand the bytes back as they are. SettingText and DescribeSetting turn a stored value into
 * readable text.
 */
#include "EditorSettings.h"

#include <algorithm>
#include <cstring>

#include "EditorText.h"

namespace editor {

namespace {

// Only a to z fold, so the order does not depend on the locale; accented letters that differ in
// case stay different.
wchar_t FoldAscii(wchar_t c) { return c >= L'a' && c <= L'z' ? static_cast<wchar_t>(c - L'a' + L'A') : c; }

bool KnownType(DWORD type) { return type == REG_SZ || type == REG_DWORD || type == REG_BINARY; }

}  // namespace

bool NoCaseLess::operator()(const std::wstring& a, const std::wstring& b) const {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                        [](wchar_t x, wchar_t y) { return FoldAscii(x) < FoldAscii(y); });
}

LRESULT EditorSettings::Set(const RegSetValueInfo& info) {
    if (info.cbSize != sizeof(RegSetValueInfo) || info.dwKey != kRegKeyPlugins || !info.pszConfig ||
        !*info.pszConfig) {
        return ERROR_INVALID_PARAMETER;
    }
    const std::wstring section = info.pszConfig;
    // Without a value name the whole section goes, and this succeeds even when there is no such
    // section.
    if (!info.pszValue) {
        if (info.dwType != REG_SZ) return ERROR_INVALID_PARAMETER;
        _sections.erase(section);
        return ERROR_SUCCESS;
    }
    // Null data deletes the one value; dwType and cbData are not looked at.
    if (!info.lpData) {
        const auto found = _sections.find(section);
        if (found == _sections.end() || found->second.erase(info.pszValue) == 0) return ERROR_FILE_NOT_FOUND;
        // A section goes with its last value, so an empty one is not left behind.
        if (found->second.empty()) _sections.erase(found);
        return ERROR_SUCCESS;
    }
    if (!KnownType(info.dwType) || (info.dwType == REG_DWORD && info.cbData != sizeof(DWORD))) {
        return ERROR_INVALID_PARAMETER;
    }
    // A REG_SZ holds its terminator: whole UTF-16 units ending in a zero.
    if (info.dwType == REG_SZ) {
        if (info.cbData < sizeof(wchar_t) || info.cbData % sizeof(wchar_t) != 0) return ERROR_INVALID_PARAMETER;
        wchar_t last = 0;
        // Copied out because a byte pointer need not be aligned for wchar_t. For "ab" with its
        // terminator, cbData is 6 and bytes 4 and 5 are read.
        std::memcpy(&last, info.lpData + info.cbData - sizeof(wchar_t), sizeof(wchar_t));
        if (last != L'\0') return ERROR_INVALID_PARAMETER;
    }
    // Replaces an earlier value of that name, its type included, and copies the caller's bytes.
    _sections[section][info.pszValue] = {info.dwType, std::vector<BYTE>(info.lpData, info.lpData + info.cbData)};
    return ERROR_SUCCESS;
}

LRESULT EditorSettings::Query(RegQueryValueInfo& info) const {
    // Null lpData asks for the size alone, which is accepted for REG_BINARY only.
    if (info.cbSize != sizeof(RegQueryValueInfo) || info.dwKey != kRegKeyPlugins || !info.pszConfig ||
        !info.pszValue || !info.lpcbData || !KnownType(info.dwType) ||
        (!info.lpData && info.dwType != REG_BINARY)) {
        return ERROR_INVALID_PARAMETER;
    }
    const SettingSection* section = Section(info.pszConfig);
    if (!section) return ERROR_FILE_NOT_FOUND;
    const auto found = section->find(info.pszValue);
    if (found == section->end()) return ERROR_FILE_NOT_FOUND;
    const SettingValue& value = found->second;
    if (value.type != info.dwType) return ERROR_INVALID_DATA;
    const auto size = static_cast<DWORD>(value.data.size());
    if (!info.lpData) {
        *info.lpcbData = size;
        return ERROR_SUCCESS;
    }
    // Nothing is copied in part: an 8-byte value and a 4-byte buffer give ERROR_MORE_DATA, with 8
    // as the size needed.
    if (*info.lpcbData < size) {
        *info.lpcbData = size;
        return ERROR_MORE_DATA;
    }
    std::copy(value.data.begin(), value.data.end(), info.lpData);
    *info.lpcbData = size;
    return ERROR_SUCCESS;
}

const SettingSection* EditorSettings::Section(const std::wstring& name) const {
    const auto found = _sections.find(name);
    return found == _sections.end() || found->second.empty() ? nullptr : &found->second;
}

std::wstring SettingText(const SettingValue& value) {
    // Rounds down to whole units, so 5 bytes give 2 characters; then at most one terminator is
    // dropped.
    std::wstring wide(value.data.size() / sizeof(wchar_t), L'\0');
    std::memcpy(wide.data(), value.data.data(), wide.size() * sizeof(wchar_t));
    if (!wide.empty() && wide.back() == L'\0') wide.pop_back();
    return wide;
}

std::string DescribeSetting(const std::wstring& name, const SettingValue& value) {
    std::string text = Narrow(name) + " = ";
    switch (value.type) {
    case REG_SZ:
        return text + "\"" + Narrow(SettingText(value)) + "\" (REG_SZ)";
    case REG_DWORD: {
        DWORD number = 0;
        // The smaller size keeps the copy inside both buffers; bytes not supplied stay 0.
        std::memcpy(&number, value.data.data(), std::min(value.data.size(), sizeof number));
        return text + std::to_string(number) + " (REG_DWORD)";
    }
    default:
        return text + std::to_string(value.data.size()) + " bytes (REG_BINARY)";
    }
}

}  // namespace editor
