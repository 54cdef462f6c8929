#include "OrdinalCase.h"

#include <gtest/gtest.h>

#include <vector>

#ifdef _WIN32
#include <windows.h>
#endif

namespace {

// Guard units (0xbdbd) on both sides of what is upper-cased in place, across
// more than one of the Windows binding's pieces of 256.
TEST(OrdinalCase, UpperCasesInPlaceWithinTheUnitsGiven) {
    constexpr std::size_t kGuard = 8;
    constexpr std::size_t kCount = 1000;
    const auto guard = static_cast<wchar_t>(0xBDBD);
    std::vector<wchar_t> buffer(kGuard + kCount + kGuard, guard);
    for (std::size_t i = 0; i < kCount; ++i) buffer[kGuard + i] = i % 2 ? L'a' : static_cast<wchar_t>(0x00E9);
    OrdinalUpper(buffer.data() + kGuard, kCount);
    for (std::size_t i = 0; i < buffer.size(); ++i) {
        SCOPED_TRACE(i);
        if (i < kGuard || i >= kGuard + kCount) {
            EXPECT_EQ(guard, buffer[i]);
        } else {
            EXPECT_EQ(i % 2 ? L'A' : static_cast<wchar_t>(0x00C9), buffer[i]);
        }
    }
    OrdinalUpper(nullptr, 0);
}

// A surrogate pair keeps its case, a lone surrogate is itself, and the units
// around them are upper-cased all the same.
TEST(OrdinalCase, SurrogatesAreTheirOwnUpperCase) {
    std::vector<wchar_t> units = {L'a', 0xD801, 0xDC28, L'b', 0xDC00, static_cast<wchar_t>(0x00E9), 0xD800};
    OrdinalUpper(units.data(), units.size());
    EXPECT_EQ((std::vector<wchar_t>{L'A', 0xD801, 0xDC28, L'B', 0xDC00, static_cast<wchar_t>(0x00C9), 0xD800}),
              units);
#ifdef _WIN32
    // As CompareStringOrdinal has it: Deseret's small and capital letter differ.
    const wchar_t small[] = {0xD801, 0xDC28};
    const wchar_t capital[] = {0xD801, 0xDC00};
    EXPECT_NE(CSTR_EQUAL, CompareStringOrdinal(small, 2, capital, 2, TRUE));
#endif
}

#ifdef _WIN32
// The table the sources hold is the system's, unit by unit (run
// tools/ordinal_case to write it again when this fails), and the system's
// upper-casing is the one CompareStringOrdinal ignores case by: every unit is
// equal to its upper case, and the upper cases, in their own order, compare
// as strictly ascending, so no two of them are equal either.
TEST(OrdinalCase, TheTableIsTheSystemsAndTheSystemsIsCompareStringOrdinals) {
    std::vector<wchar_t> system(0x10000);
    for (unsigned c = 0; c < system.size(); ++c) system[c] = static_cast<wchar_t>(c);
    OrdinalUpper(system.data(), system.size());
    std::vector<bool> isUpper(0x10000);
    int differences = 0;
    for (unsigned c = 0; c < system.size(); ++c) {
        const wchar_t unit = static_cast<wchar_t>(c);
        if (TabledOrdinalUpper(unit) != system[c] && ++differences <= 8)
            ADD_FAILURE() << std::hex << "U+" << c << ": the table says U+" << unsigned{TabledOrdinalUpper(unit)}
                          << ", the system U+" << unsigned{system[c]};
        if (CompareStringOrdinal(&unit, 1, &system[c], 1, TRUE) != CSTR_EQUAL && ++differences <= 8)
            ADD_FAILURE() << std::hex << "U+" << c << " is not equal to its upper case U+" << unsigned{system[c]}
                          << " for CompareStringOrdinal";
        isUpper[system[c]] = true;
    }
    EXPECT_EQ(0, differences);
    wchar_t previous = 0;
    bool first = true;
    for (unsigned c = 0; c < isUpper.size(); ++c) {
        if (!isUpper[c]) continue;
        const wchar_t unit = static_cast<wchar_t>(c);
        if (!first) {
            ASSERT_EQ(CSTR_LESS_THAN, CompareStringOrdinal(&previous, 1, &unit, 1, TRUE))
                << std::hex << "U+" << unsigned{previous} << " against U+" << c;
        }
        previous = unit;
        first = false;
    }
}
#endif

}  // namespace
