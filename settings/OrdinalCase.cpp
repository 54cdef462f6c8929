#include "OrdinalCase.h"

#include <cstdint>
#include <iterator>

namespace {

// The units first, first + stride, …, up to last are upper-cased by adding
// delta. The runs are sorted and do not overlap; a unit in none is its own
// upper case.
struct UpperRun {
    std::uint16_t first;
    std::uint16_t last;
    std::int32_t delta;
    std::uint16_t stride;
};

constexpr UpperRun kRuns[] = {
#include "OrdinalCaseTable.inc"
};

}  // namespace

wchar_t TabledOrdinalUpper(wchar_t unit) {
    const auto u = static_cast<std::uint32_t>(unit);
    if (u < 0x80) return u >= 'a' && u <= 'z' ? static_cast<wchar_t>(u - 0x20) : unit;
    // The last run that starts at or before the unit.
    const UpperRun* low = std::begin(kRuns);
    const UpperRun* high = std::end(kRuns);
    while (high - low > 1) {
        const UpperRun* mid = low + (high - low) / 2;
        (mid->first <= u ? low : high) = mid;
    }
    if (u < low->first || u > low->last || (u - low->first) % low->stride != 0) return unit;
    return static_cast<wchar_t>(static_cast<std::int32_t>(u) + low->delta);
}
