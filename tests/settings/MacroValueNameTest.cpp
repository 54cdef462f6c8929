/*
 * Checks that a value name yields its index only when it is "Macro", in either letter case,
 * followed by a plain decimal number, and -1 otherwise.
 */
#include "MacroValueName.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(MacroValueName, IndexOnlyOfWhatMacroPercentDWrites) {
    struct Case {
        const char* name;
        std::int64_t index;
    };
    // Ten digits pass, even beyond 32 bits, and eleven are refused. "Macro03" is refused because
    // index 3 is written "Macro3".
    const Case cases[] = {
        {"Macro0", 0},           {"Macro1", 1},          {"Macro10", 10},
        {"MACRO7", 7},           {"mAcRo12", 12},        {"Macro9999999999", 9999999999},
        {"Macro03", -1},         {"Macro00", -1},        {"Macro", -1},
        {"Macro-1", -1},         {"Macro1.num", -1},     {"Macro 1", -1},
        {"Macr1", -1},           {"XMacro1", -1},        {"Macro99999999999", -1},
        {"Number", -1},          {"", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.index, MacroValueIndex(c.name, std::strlen(c.name)));
    }
    // The length counts, not a terminating zero: "Macro1.num" cut before its suffix.
    EXPECT_EQ(1, MacroValueIndex("Macro1.num", 6));
}

}  // namespace
