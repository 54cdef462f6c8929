/*
 * Converts between UTF-16 and a code page in two passes: the first measures, the second fills a
 * string of that size.
 */
#include "AfxWString.h"

#include <windows.h>

AfxWString AfxWiden(const char* text, unsigned codePage) {
    const int chars = ::MultiByteToWideChar(codePage, 0, text, -1, nullptr, 0);
    // With length -1 the count includes the terminating zero: "ab" gives 3, an empty text 1, a
    // failure 0.
    if (chars <= 1) return AfxWString();
    AfxWString wide(static_cast<std::size_t>(chars), L'\0');
    ::MultiByteToWideChar(codePage, 0, text, -1, &wide[0], chars);
    wide.pop_back();  // the terminating zero
    return wide;
}

std::string AfxNarrow(const wchar_t* text, unsigned codePage) {
    // UTF-8 and UTF-7 take no flags; every other code page is asked not to guess.
    const DWORD flags = codePage == CP_UTF8 || codePage == CP_UTF7 || (codePage == CP_ACP && ::GetACP() == CP_UTF8)
                            ? 0
                            : WC_NO_BEST_FIT_CHARS;
    const int bytes = ::WideCharToMultiByte(codePage, flags, text, -1, nullptr, 0, nullptr, nullptr);
    if (bytes <= 1) return std::string();
    std::string narrow(static_cast<std::size_t>(bytes), '\0');
    ::WideCharToMultiByte(codePage, flags, text, -1, &narrow[0], bytes, nullptr, nullptr);
    // The terminating zero was written as a character of the string; drop it.
    narrow.pop_back();
    return narrow;
}
