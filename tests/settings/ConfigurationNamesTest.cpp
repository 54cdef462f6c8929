/*
 * Checks how a semicolon-separated list of names, held as bytes, is matched with a configuration's
 * name given as UTF-16 units and a length. Find tells the place of the matching entry and Admits
 * whether the name meets the condition. An entry that cannot be used is reported by Refusals and
 * left out of the matching, and a list with no usable entry sets no condition.
 */
#include "ConfigurationNames.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Utf16Units.h"

namespace {

TEST(ConfigurationNames, ExactButForCase) {
    struct Case {
        const char* value;
        const char* configuration;
        std::size_t found;  // the place of the name that is it, kNoEntry for none
    };
    const Case cases[] = {
        {"Text;Python", "Python", 1},
        {"Text;Python", "python", 1},
        {"Text;Python", "TEXT", 0},
        {"Text;Python", "Py", kNoEntry},
        {"Text;Python", "Pythons", kNoEntry},
        {"Text;Python", "Text;Python", kNoEntry},
        {"Text;Python", "", kNoEntry},
        {"Text", " Text", kNoEntry},
        {"Windows Script", "windows script", 0},
        {"C++;C#", "c#", 1},
        {"*", "Text", kNoEntry},  // no wildcard here
        {"?", "T", kNoEntry},
        {"Ünïcode;Δοκιμή", "üNÏCODE", 0},
        {"Ünïcode;Δοκιμή", "ΔΟΚΙΜΉ", 1},
        {"テキスト", "テキスト", 0},
        {"Kelvin", "\xE2\x84\xAA" "elvin", kNoEntry},  // the Kelvin sign is no K
        {"Text;;Python", "Python", 2},              // an empty entry keeps its place
        {"Python;python", "PYTHON", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.value) + " against " + c.configuration);
        const ConfigurationNames names(c.value);
        const std::vector<wchar_t> name = Utf16Units(c.configuration);
        EXPECT_EQ(c.found, names.Find(name.data(), name.size()));
        // Admits can be tied to Find here because each value in the table holds a usable name; a
        // value without one admits whatever it is given, as the next test shows.
        EXPECT_EQ(c.found != kNoEntry, names.Admits(name.data(), name.size()));
    }
}

TEST(ConfigurationNames, NoNameIsNoConditionAndEmptyNamesAreRefused) {
    const std::vector<wchar_t> text = Utf16Units("Text");
    for (const char* value : {"", ";", ";;"}) {
        SCOPED_TRACE(value);
        const ConfigurationNames names(value);
        EXPECT_TRUE(names.Everywhere());
        EXPECT_TRUE(names.Admits(text.data(), text.size()));
        EXPECT_TRUE(names.Admits(nullptr, 0));
    }
    using F = ConditionFault;
    struct Refused {
        std::string value;
        std::vector<ConditionRefusal> refusals;
    };
    // A refusal holds the entry's place, the byte where it starts, its length in bytes and the
    // fault: in "Text;\xC3" entry 1 starts at byte 5 and is 1 byte long. The explicit length 12
    // keeps the zero byte, where a plain literal would end.
    const Refused cases[] = {
        {"Text;;Python", {{1, 5, 0, F::kEmpty}}},
        {"Text;", {{1, 5, 0, F::kEmpty}}},
        {";Text", {{0, 0, 0, F::kEmpty}}},
        {"Text;\xC3", {{1, 5, 1, F::kNotText}}},
        {std::string("Te\0xt;Python", 12), {{0, 0, 5, F::kNotText}}},
        {"Text;Python", {}},
        {"", {}},
    };
    for (const Refused& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(c.refusals, ConfigurationNames(c.value).Refusals());
    }
    // Two of the four entries are refused, but the two that are left still make a condition.
    const ConfigurationNames rest("Text;;Python;\xC3");
    EXPECT_FALSE(rest.Everywhere());
    EXPECT_TRUE(rest.Admits(text.data(), text.size()));
}

}  // namespace
