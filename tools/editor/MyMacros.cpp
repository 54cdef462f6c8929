#include "MyMacros.h"

#include <windows.h>

#include "RegistryKey.h"

namespace editor {

namespace {

std::string ValueName(int number) { return "Macro" + std::to_string(number - 1); }

}  // namespace

bool SetMyMacro(int number, const std::string& path) {
    if (number < 1) return false;
    RegistryKey key = RegistryKey::Create(kMyMacrosKey);
    return key.IsOpen() && key.SetString(ValueName(number), path);
}

void ClearMyMacros() { RegDeleteTreeA(HKEY_CURRENT_USER, kMyMacrosKey); }

bool MyMacroPath(int number, std::string& path) {
    if (number < 1) return false;
    RegistryKey key = RegistryKey::Open(kMyMacrosKey);
    return key.IsOpen() && key.GetString(ValueName(number), path);
}

std::vector<std::string> MyMacroList() {
    std::vector<std::string> list;
    RegistryKey key = RegistryKey::Open(kMyMacrosKey);
    std::string path;
    while (key.IsOpen() && key.GetString(ValueName(static_cast<int>(list.size()) + 1), path)) {
        list.push_back(path);
    }
    return list;
}

}  // namespace editor
