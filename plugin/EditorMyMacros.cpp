#include "EditorMyMacros.h"

#include <cwchar>
#include <vector>

#include "AnsiCodePage.h"

bool EditorMyMacros::Query(std::int32_t index, MyMacro& out) const {
    if (!_window || index < 0 || index >= kMacroCount) return false;
    // Emptied before each call: an editor that refuses may leave it as it is.
    wchar_t buffer[MAX_PATH] = {};
    const WPARAM command = kFirstMacroCommand + static_cast<WPARAM>(index);  // high word 0: the long title
    if (!_send(_window, kMsgQueryString, command, reinterpret_cast<LPARAM>(buffer))) return false;
    const std::size_t length = wcsnlen(buffer, MAX_PATH);
    if (length == 0) return false;
    // A path that filled the buffer without its end is not the whole path.
    const bool whole = length < MAX_PATH;
    out.exact = ToAnsiExactly(buffer, length, out.path) && whole;
    return true;
}

std::int32_t EditorMyMacros::Find(const std::string& path) const {
    if (path.empty()) return 0;
    MyMacro entry;
    for (std::int32_t i = 0; Query(i, entry); ++i) {
        if (entry.exact && entry.path == path) return i + 1;
    }
    return 0;
}

bool EditorMyMacros::Entry(std::int32_t number, MyMacro& out) const {
    if (number < 1 || number > kMacroCount) return false;
    // As far as the list reaches: an entry past its end is none, whatever the editor says of it.
    MyMacro entry;
    for (std::int32_t i = 0; i < number; ++i) {
        if (!Query(i, entry)) return false;
    }
    out = std::move(entry);
    return true;
}

std::vector<MyMacro> EditorMyMacros::List() const {
    std::vector<MyMacro> list;
    MyMacro entry;
    for (std::int32_t i = 0; Query(i, entry); ++i) list.push_back(entry);
    return list;
}
