/*
 * Matches the prefix with case folded, then builds the number digit by digit: "MACRO12" gives 1,
 * then 12.
 */
#include "MacroValueName.h"

std::int64_t MacroValueIndex(const char* name, std::size_t length) {
    static const char kPrefix[] = "macro";
    const std::size_t prefix = sizeof kPrefix - 1;
    // At most ten digits pass, so k stays within 9999999999 and cannot overflow.
    if (length <= prefix || length > prefix + 10) return -1;
    for (std::size_t i = 0; i < prefix; ++i) {
        if (AsciiLower(name[i]) != kPrefix[i]) return -1;
    }
    if (name[prefix] == '0' && length > prefix + 1) return -1;
    std::int64_t k = 0;
    for (std::size_t i = prefix; i < length; ++i) {
        if (name[i] < '0' || name[i] > '9') return -1;
        k = k * 10 + (name[i] - '0');
    }
    return k;
}
