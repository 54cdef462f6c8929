#include "HiveOverride.h"

namespace editor {

HiveOverride::HiveOverride(const std::string& name) : _path(std::string(kHiveParent) + "\\" + name) {
    // A name that would climb out of the parent or into a nested key is refused.
    if (name.empty() || name.find('\\') != std::string::npos) return;
    HKEY key = nullptr;
    if (RegCreateKeyExA(HKEY_CURRENT_USER, _path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                        &key, nullptr) != ERROR_SUCCESS) {
        return;
    }
    if (RegOverridePredefKey(HKEY_CURRENT_USER, key) != ERROR_SUCCESS) {
        RegCloseKey(key);
        return;
    }
    _key = key;
}

HiveOverride::~HiveOverride() {
    if (!_key) return;
    RegOverridePredefKey(HKEY_CURRENT_USER, nullptr);
    RegCloseKey(_key);
    if (!_delete) return;
    RegDeleteTreeA(HKEY_CURRENT_USER, _path.c_str());
    // The parent goes with its last hive; a parent that still has hives refuses.
    RegDeleteKeyA(HKEY_CURRENT_USER, kHiveParent);
}

}  // namespace editor
