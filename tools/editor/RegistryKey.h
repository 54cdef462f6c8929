// The editor's own small owner of a registry key below HKEY_CURRENT_USER,
// with what the stand-in needs to keep My Macros and to let scripts set up
// and show registry state. Move-only; closes its key.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace editor {

struct RegistryValue {
    std::string name;
    DWORD type = 0;
    std::vector<BYTE> data;
};

class RegistryKey {
public:
    RegistryKey() = default;
    explicit RegistryKey(HKEY key) : _key(key) {}
    ~RegistryKey();
    RegistryKey(RegistryKey&& other) noexcept;
    RegistryKey& operator=(RegistryKey&& other) noexcept;
    RegistryKey(const RegistryKey&) = delete;
    RegistryKey& operator=(const RegistryKey&) = delete;

    static RegistryKey Open(const std::string& path, HKEY root = HKEY_CURRENT_USER);
    static RegistryKey Create(const std::string& path, HKEY root = HKEY_CURRENT_USER);

    bool IsOpen() const { return _key != nullptr; }
    HKEY Handle() const { return _key; }

    bool SetString(const std::string& name, const std::string& text);
    bool SetDword(const std::string& name, DWORD value);
    // A string value's text, without the terminating zero if one is stored.
    bool GetString(const std::string& name, std::string& text) const;
    // A value of at most four bytes as a number, as the plug-in reads its switches.
    bool GetDword(const std::string& name, DWORD& value) const;
    std::vector<RegistryValue> Values() const;
    std::vector<std::string> SubKeys() const;

private:
    HKEY _key = nullptr;
};

}  // namespace editor
