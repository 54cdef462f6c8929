// On Windows the system's own table decides. LCMapStringEx without
// LCMAP_LINGUISTIC_CASING upper-cases by the file system's rule, the table that
// CompareStringOrdinal ignores case by; the invariant locale keeps any user's
// locale (Turkish "i") out of it. But LCMapStringEx upper-cases a surrogate
// pair as one character ("𐐨" to "𐐀"), where CompareStringOrdinal compares
// unit by unit and a surrogate is its own upper case: so only the units
// between surrogates are handed to it, and each maps to one.
#include "OrdinalCase.h"

#include <windows.h>

namespace {

bool IsSurrogate(wchar_t unit) { return unit >= 0xD800 && unit <= 0xDFFF; }

// `count` units, none a surrogate and at most the buffer's 256, upper-cased in place.
void UpperCaseStretch(wchar_t* units, std::size_t count) {
    wchar_t upper[256];
    const int length = static_cast<int>(count);
    // Through a buffer of our own, so that the source and destination are never the same memory.
    if (LCMapStringEx(LOCALE_NAME_INVARIANT, LCMAP_UPPERCASE, units, length, upper, length, nullptr, nullptr, 0) ==
        length) {
        for (std::size_t i = 0; i < count; ++i) units[i] = upper[i];
    } else {
        // Not known to happen; the copy of the table is the best answer left.
        for (std::size_t i = 0; i < count; ++i) units[i] = TabledOrdinalUpper(units[i]);
    }
}

}  // namespace

void OrdinalUpper(wchar_t* units, std::size_t count) {
    std::size_t i = 0;
    while (i < count) {
        if (IsSurrogate(units[i])) {
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < count && end - i < 256 && !IsSurrogate(units[end])) ++end;
        UpperCaseStretch(units + i, end - i);
        i = end;
    }
}
