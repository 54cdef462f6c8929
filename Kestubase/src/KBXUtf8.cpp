/*
 * Converts between UTF-8 and UTF-16 one character at a time, decoding a code point from one form
 * and writing it in the other. Input that cannot be decoded is replaced and the loop goes on, so
 * the whole text is covered and the bool result tells whether anything was replaced.
 */
#include "KBXUtf8.h"

namespace kbx {

namespace {

// The lead byte marks the length and each trail byte carries six bits: 0x20AC gives E2 82 AC.
// Utf16ToUtf8 filters out lone surrogates before calling.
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

// The character of the sequence at text[i] (its length in `length`), or
// char32_t(-1) when the bytes there are no shortest-form UTF-8.
char32_t DecodeAt(const std::string& text, std::size_t i, std::size_t& length) {
    const auto lead = static_cast<unsigned char>(text[i]);
    length = 1;
    if (lead < 0x80) return lead;
    std::size_t trail = 0;
    char32_t c = 0;
    char32_t least = 0;
    // C0 and C1 could only begin overlong forms, F5 and above would pass 0x10FFFF, and 80 to BF
    // are trail bytes; none of them can lead.
    if (lead >= 0xC2 && lead < 0xE0) {
        trail = 1, c = lead & 0x1F, least = 0x80;
    } else if (lead >= 0xE0 && lead < 0xF0) {
        trail = 2, c = lead & 0x0F, least = 0x800;
    } else if (lead >= 0xF0 && lead < 0xF5) {
        trail = 3, c = lead & 0x07, least = 0x10000;
    } else {
        return static_cast<char32_t>(-1);
    }
    // A sequence cut off by the end of the text fails before a byte past it is read.
    if (text.size() - i <= trail) return static_cast<char32_t>(-1);
    for (std::size_t k = 1; k <= trail; ++k) {
        const auto next = static_cast<unsigned char>(text[i + k]);
        if ((next & 0xC0) != 0x80) return static_cast<char32_t>(-1);
        c = (c << 6) | (next & 0x3F);
    }
    // E0 80 80 decodes to 0, below `least` (0x800); ED A0 80 gives the surrogate 0xD800 and F4 90
    // 80 80 gives 0x110000.
    if (c < least || c > 0x10FFFF || (c >= 0xD800 && c < 0xE000)) return static_cast<char32_t>(-1);
    // On failure `length` stays 1, so Utf8ToUtf16 resumes at the next byte: a cut-off E2 82
    // becomes two U+FFFD.
    length = trail + 1;
    return c;
}

}  // namespace

bool Utf16ToUtf8(const wchar_t* units, std::size_t count, std::string& out) {
    out.clear();
    out.reserve(count);
    bool exact = true;
    for (std::size_t i = 0; i < count; ++i) {
        const auto unit = static_cast<char32_t>(units[i]);
        if (unit >= 0xD800 && unit < 0xDC00 && i + 1 < count) {
            const auto low = static_cast<char32_t>(units[i + 1]);
            if (low >= 0xDC00 && low < 0xE000) {
                // The pair D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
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

bool Utf8ToUtf16(const std::string& text, std::vector<wchar_t>& out) {
    out.clear();
    // No character takes more units than it has bytes, so this room suffices, terminator included.
    out.reserve(text.size() + 1);
    bool exact = true;
    for (std::size_t i = 0; i < text.size();) {
        std::size_t length = 1;
        char32_t c = DecodeAt(text, i, length);
        i += length;
        if (c == static_cast<char32_t>(-1)) {
            c = 0xFFFD;
            exact = false;
        }
        if (c >= 0x10000) {
            // For 0x1F600 the rest is 0xF600: its upper bits 0x3D give D83D, its low ten bits
            // 0x200 give DE00.
            out.push_back(static_cast<wchar_t>(0xD800 + ((c - 0x10000) >> 10)));
            out.push_back(static_cast<wchar_t>(0xDC00 + ((c - 0x10000) & 0x3FF)));
        } else {
            out.push_back(static_cast<wchar_t>(c));
        }
    }
    out.push_back(L'\0');
    return exact;
}

}  // namespace kbx
