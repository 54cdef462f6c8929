// Natively the ANSI code page is UTF-8, as Windows' is when set so: each
// wchar_t holds one UTF-16 unit, as the editor writes them; a pair makes one
// character, and a lone surrogate (or a unit beyond 16 bits) has no form,
// shown as '?' and never taken for a path.
#include "AnsiCodePage.h"

#include "KBXUtf8.h"

bool ToAnsiExactly(const wchar_t* wide, std::size_t size, std::string& out) {
    return kbx::Utf16ToUtf8(wide, size, out);
}

// The settings' UTF-8 is the code page's own.
std::string ToAnsiMarked(const std::string& utf8) { return utf8; }
