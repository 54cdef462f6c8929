#include "AnsiCodePage.h"

#include <windows.h>

#include <cwchar>
#include <vector>

#include "KBXUtf8.h"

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

std::string ToAnsiMarked(const std::string& utf8) {
    std::vector<wchar_t> wide;
    kbx::Utf8ToUtf16(utf8, wide);
    const int length = static_cast<int>(wide.size()) - 1;
    std::string out;
    if (length <= 0) return out;
    // UTF-8 holds every character and takes neither the flag nor a default character.
    const bool utf8Page = GetACP() == CP_UTF8;
    const DWORD flags = utf8Page ? 0 : WC_NO_BEST_FIT_CHARS;
    const char* question = utf8Page ? nullptr : "?";
    const int bytes = WideCharToMultiByte(CP_ACP, flags, wide.data(), length, nullptr, 0, question, nullptr);
    if (bytes <= 0) return out;
    out.assign(static_cast<std::size_t>(bytes), '\0');
    WideCharToMultiByte(CP_ACP, flags, wide.data(), length, &out[0], bytes, question, nullptr);
    return out;
}
