// The editor's own record of My Macros below HKEY_CURRENT_USER: the value
// Macro<k> of the My Macros key holds the path of macro number k + 1. Paths
// are read and written wide, as a Unicode program keeps them, so the list may
// hold paths that the ANSI code page cannot.
#pragma once

#include <string>
#include <vector>

namespace editor {

constexpr const char kMyMacrosKey[] = "Software\\EmSoft\\EmEditor v3\\Macros";

// Stores `path` as macro `number` (1 or more); false when the key cannot be written.
bool SetMyMacro(int number, const std::wstring& path);
// Removes the whole list.
void ClearMyMacros();
// The path of macro `number`; false when it is not in the list.
bool MyMacroPath(int number, std::wstring& path);
// The list as the editor runs it: from number 1 up to the first gap.
std::vector<std::wstring> MyMacroList();

}  // namespace editor
