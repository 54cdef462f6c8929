// A private HKEY_CURRENT_USER for the editor process: HKCU is redirected to
// the key Software\BramblehookHives\<name> of the real HKCU, so that runs
// with different names never share the plug-in's or My Macros' keys. The
// same name reaches the same hive again in a later run.
#pragma once

#include <windows.h>

#include <string>

namespace editor {

constexpr const char kHiveParent[] = "Software\\BramblehookHives";

class HiveOverride {
public:
    // Creates the hive when missing and redirects HKCU to it; check IsActive.
    explicit HiveOverride(const std::string& name);
    // Ends the redirection, and deletes the hive when DeleteOnExit was asked.
    ~HiveOverride();
    HiveOverride(const HiveOverride&) = delete;
    HiveOverride& operator=(const HiveOverride&) = delete;

    bool IsActive() const { return _key != nullptr; }
    void DeleteOnExit() { _delete = true; }

private:
    std::string _path;
    HKEY _key = nullptr;
    bool _delete = false;
};

}  // namespace editor
