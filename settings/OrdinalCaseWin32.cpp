// On Windows the system's own table decides. LCMapStringEx without
// LCMAP_LINGUISTIC_CASING upper-cases by the file system's rule, the table that
// CompareStringOrdinal ignores case by; the invariant locale keeps any user's
// locale (Turkish "i") out of it. Each unit maps to one, surrogates to
// themselves, so the length never changes.
#include "OrdinalCase.h"

#include <windows.h>

void OrdinalUpper(wchar_t* units, std::size_t count) {
    // In pieces through a buffer of our own: the call's lengths are ints, and
    // its source and destination are then never the same memory.
    wchar_t piece[256];
    constexpr std::size_t kPiece = sizeof piece / sizeof piece[0];
    for (std::size_t done = 0; done < count;) {
        const std::size_t n = count - done < kPiece ? count - done : kPiece;
        const int length = static_cast<int>(n);
        if (LCMapStringEx(LOCALE_NAME_INVARIANT, LCMAP_UPPERCASE, units + done, length, piece, length, nullptr,
                          nullptr, 0) == length) {
            for (std::size_t i = 0; i < n; ++i) units[done + i] = piece[i];
        } else {
            // Not known to happen; the copy of the table is the best answer left.
            for (std::size_t i = 0; i < n; ++i) units[done + i] = TabledOrdinalUpper(units[done + i]);
        }
        done += n;
    }
}
