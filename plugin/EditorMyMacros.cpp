#include "EditorMyMacros.h"

#include <cwchar>
#include <vector>

bool ToAnsiExactly(const wchar_t* wide, std::size_t size, std::string& out) {
    out.clear();
    if (size == 0) return true;
    const int length = static_cast<int>(size);
    // UTF-8 holds every character; it takes no best-fit flag, and refuses a
    // lone surrogate only when asked to.
    const bool utf8 = GetACP() == CP_UTF8;
    const DWORD flags = utf8 ? WC_ERR_INVALID_CHARS : WC_NO_BEST_FIT_CHARS;
    BOOL usedDefault = FALSE;
    BOOL* askDefault = utf8 ? nullptr : &usedDefault;
    const int bytes =
        WideCharToMultiByte(CP_ACP, flags, wide, length, nullptr, 0, nullptr, askDefault);
    if (bytes <= 0) {
        // Shown with the default character, never taken for a path.
        const int lossy = WideCharToMultiByte(CP_ACP, 0, wide, length, nullptr, 0, nullptr, nullptr);
        if (lossy > 0) {
            out.assign(static_cast<std::size_t>(lossy), '\0');
            WideCharToMultiByte(CP_ACP, 0, wide, length, &out[0], lossy, nullptr, nullptr);
        }
        return false;
    }
    out.assign(static_cast<std::size_t>(bytes), '\0');
    WideCharToMultiByte(CP_ACP, flags, wide, length, &out[0], bytes, nullptr, askDefault);
    if (usedDefault) return false;
    // The way back must give the same characters: nothing was guessed.
    std::vector<wchar_t> back(size);
    const int chars = MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, out.data(), bytes, back.data(), length);
    return chars == length && std::wmemcmp(back.data(), wide, size) == 0;
}

bool EditorMyMacros::Query(std::int32_t index, MyMacro& out) const {
    if (!_window || index < 0 || index >= kMaxEditorMacros) return false;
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
    if (number < 1 || number > kMaxEditorMacros) return false;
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
