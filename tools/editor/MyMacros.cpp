/*
 * Keeps the numbered list of macro paths in the registry, converting between the callers' wide
 * strings and the UTF-8 that the registry class takes. Reads and writes open the key afresh, so
 * nothing is cached between calls.
 */
#include "MyMacros.h"

#include <windows.h>

#include <vector>

#include "KBXRegistry.h"
#include "KBXUtf8.h"

namespace editor {

namespace {

// Value names count from 0 and macro numbers from 1: macro 1 is Macro0.
std::string ValueName(int number) { return "Macro" + std::to_string(number - 1); }

kbx::KRegistry OpenMyMacros(REGSAM access) {
    const kbx::KRegistry root = kbx::KRegistry::Root(HKEY_CURRENT_USER);
    // Reading must not create the key; a missing one reads as an empty list.
    return access == KEY_READ ? root.OpenSubKey(kMyMacrosKey, access) : root.CreateSubKey(kMyMacrosKey, access);
}

// The value of macro `number`, read wide.
bool ReadPath(const kbx::KRegistry& key, int number, std::wstring& path) {
    std::string utf8;
    if (!key.IsOpen() || key.ReadText(ValueName(number).c_str(), utf8) != ERROR_SUCCESS) return false;
    std::vector<wchar_t> wide;
    kbx::Utf8ToUtf16(utf8, wide);
    path.assign(wide.data());
    return true;
}

}  // namespace

bool SetMyMacro(int number, const std::wstring& path) {
    if (number < 1) return false;
    kbx::KRegistry key = OpenMyMacros(KEY_WRITE);
    std::string utf8;
    kbx::Utf16ToUtf8(path.data(), path.size(), utf8);
    return key.IsOpen() && key.WriteText(ValueName(number).c_str(), utf8) == ERROR_SUCCESS;
}

void ClearMyMacros() { RegDeleteTreeA(HKEY_CURRENT_USER, kMyMacrosKey); }

bool MyMacroPath(int number, std::wstring& path) {
    return number >= 1 && ReadPath(OpenMyMacros(KEY_READ), number, path);
}

// The next number is one more than the paths found so far: with Macro0, Macro1 and Macro3 stored,
// the list holds two.
std::vector<std::wstring> MyMacroList() {
    std::vector<std::wstring> list;
    const kbx::KRegistry key = OpenMyMacros(KEY_READ);
    std::wstring path;
    while (ReadPath(key, static_cast<int>(list.size()) + 1, path)) list.push_back(path);
    return list;
}

}  // namespace editor
