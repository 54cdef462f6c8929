// The editor's own settings as a plug-in reaches them, through EE_REG_SET_VALUE
// and EE_REG_QUERY_VALUE: the plug-ins' key (EEREG_EMEDITORPLUGIN), one
// section per pszConfig, each holding typed values. The editor's documents
// say what a call does, not every error it gives; where they are silent the
// stand-in answers as the registry functions would (missing: 
// ERROR_FILE_NOT_FOUND; a buffer too small: ERROR_MORE_DATA with the size
// needed; another type than the one asked: ERROR_INVALID_DATA; a malformed
// request: ERROR_INVALID_PARAMETER), and says so in docs/EDITOR.md.
#pragma once

#include <windows.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "EditorInterface.h"

namespace editor {

struct SettingValue {
    DWORD type;               // REG_SZ, REG_DWORD or REG_BINARY
    std::vector<BYTE> data;   // as written; a REG_SZ's UTF-16 with its terminator
};

// Section and value names compare without regard to ASCII case, as both the
// registry and INI files do.
struct NoCaseLess {
    bool operator()(const std::wstring& a, const std::wstring& b) const;
};

using SettingSection = std::map<std::wstring, SettingValue, NoCaseLess>;

class EditorSettings {
public:
    // EE_REG_SET_VALUE: writes, deletes the value (no data) or the whole
    // section (no value name, REG_SZ); a Win32 error code.
    LRESULT Set(const RegSetValueInfo& info);
    // EE_REG_QUERY_VALUE: copies the value into the caller's buffer, or with
    // no buffer for REG_BINARY tells its size; a Win32 error code.
    LRESULT Query(RegQueryValueInfo& info) const;

    const std::map<std::wstring, SettingSection, NoCaseLess>& Sections() const { return _sections; }
    // The section, or null when it holds nothing.
    const SettingSection* Section(const std::wstring& name) const;
    void Clear() { _sections.clear(); }
    // Sets one value as a file or a test holds it, whatever its type or size.
    void Put(const std::wstring& section, const std::wstring& name, SettingValue value) {
        _sections[section][name] = std::move(value);
    }

private:
    std::map<std::wstring, SettingSection, NoCaseLess> _sections;
};

// A REG_SZ value's text, without its terminator.
std::wstring SettingText(const SettingValue& value);
// "Event = "EVENT_SAVING" (REG_SZ)": a value as the reports show it (UTF-8).
std::string DescribeSetting(const std::wstring& name, const SettingValue& value);

}  // namespace editor
