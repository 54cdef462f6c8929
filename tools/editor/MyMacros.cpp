#include "MyMacros.h"

#include <windows.h>

#include "KBXRegistry.h"

namespace editor {

namespace {

std::string ValueName(int number) { return "Macro" + std::to_string(number - 1); }

kbx::KRegistry OpenMyMacros(REGSAM access) {
    const kbx::KRegistry root = kbx::KRegistry::Root(HKEY_CURRENT_USER);
    return access == KEY_READ ? root.OpenSubKey(kMyMacrosKey, access) : root.CreateSubKey(kMyMacrosKey, access);
}

}  // namespace

bool SetMyMacro(int number, const std::string& path) {
    if (number < 1) return false;
    kbx::KRegistry key = OpenMyMacros(KEY_WRITE);
    return key.IsOpen() && key.WriteString(ValueName(number).c_str(), path) == ERROR_SUCCESS;
}

void ClearMyMacros() { RegDeleteTreeA(HKEY_CURRENT_USER, kMyMacrosKey); }

bool MyMacroPath(int number, std::string& path) {
    if (number < 1) return false;
    const kbx::KRegistry key = OpenMyMacros(KEY_READ);
    return key.IsOpen() && key.ReadString(ValueName(number).c_str(), path) == ERROR_SUCCESS;
}

std::vector<std::string> MyMacroList() {
    std::vector<std::string> list;
    const kbx::KRegistry key = OpenMyMacros(KEY_READ);
    std::string path;
    while (key.IsOpen() &&
           key.ReadString(ValueName(static_cast<int>(list.size()) + 1).c_str(), path) == ERROR_SUCCESS) {
        list.push_back(path);
    }
    return list;
}

}  // namespace editor
