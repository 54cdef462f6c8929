#include "MacroLookup.h"

#include "KBXRegistry.h"
#include "RegistryPaths.h"

namespace {

// "Macro%d"; 64-bit so that the number before 1 needs no overflow.
std::string MacroValueName(long long k) {
    return "Macro" + std::to_string(k);
}

}  // namespace

std::int32_t FindMacroNumber(const std::string& path) {
    if (path.empty()) return 0;
    kbx::KRegistry root(HKEY_CURRENT_USER);
    kbx::KRegistry macros = root.OpenSubKey(kMyMacrosKeyPath);
    if (!macros.IsOpen()) return 0;
    std::string value;
    for (std::int32_t k = 0; k < INT32_MAX; ++k) {
        if (!macros.ReadString(MacroValueName(k).c_str(), value)) return 0;
        if (value == path) return k + 1;
    }
    return 0;
}

bool GetMacroPath(std::int32_t number, std::string& out) {
    kbx::KRegistry root(HKEY_CURRENT_USER);
    kbx::KRegistry macros = root.OpenSubKey(kMyMacrosKeyPath);
    if (!macros.IsOpen()) return false;
    return macros.ReadString(MacroValueName(static_cast<long long>(number) - 1).c_str(), out);
}

MyMacrosSnapshot MyMacrosSnapshot::Read() {
    MyMacrosSnapshot snapshot;
    kbx::KRegistry root(HKEY_CURRENT_USER);
    kbx::KRegistry macros = root.OpenSubKey(kMyMacrosKeyPath);
    if (!macros.IsOpen()) return snapshot;
    std::string value;
    for (std::int32_t k = 0; k < INT32_MAX; ++k) {
        if (!macros.ReadString(MacroValueName(k).c_str(), value)) break;
        snapshot._numbers.emplace(value, k + 1);  // keeps an earlier position
    }
    return snapshot;
}

std::int32_t MyMacrosSnapshot::Find(const std::string& path) const {
    if (path.empty()) return 0;
    auto it = _numbers.find(path);
    return it == _numbers.end() ? 0 : it->second;
}

std::int32_t MacroNumberResolver::Resolve(const std::string& path) {
    if (path.empty()) return 0;
    if (!_read) {
        _snapshot = MyMacrosSnapshot::Read();
        _read = true;
    }
    return _snapshot.Find(path);
}
