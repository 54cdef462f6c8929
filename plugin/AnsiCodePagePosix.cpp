// Natively the ANSI code page is UTF-8, as Windows' is when set so: each
// wchar_t holds one UTF-16 unit, as the editor writes them; a pair makes one
// character, and a lone surrogate (or a unit beyond 16 bits) has no form,
// shown as '?' and never taken for a path.
#include "AnsiCodePage.h"

namespace {

void AppendUtf8(char32_t c, std::string& out) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

}  // namespace

bool ToAnsiExactly(const wchar_t* wide, std::size_t size, std::string& out) {
    out.clear();
    bool exact = true;
    for (std::size_t i = 0; i < size; ++i) {
        const auto unit = static_cast<char32_t>(wide[i]);
        if (unit >= 0xD800 && unit < 0xDC00 && i + 1 < size) {
            const auto low = static_cast<char32_t>(wide[i + 1]);
            if (low >= 0xDC00 && low < 0xE000) {
                AppendUtf8(0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00), out);
                ++i;
                continue;
            }
        }
        if ((unit >= 0xD800 && unit < 0xE000) || unit > 0xFFFF) {
            out += '?';
            exact = false;
            continue;
        }
        AppendUtf8(unit, out);
    }
    return exact;
}
