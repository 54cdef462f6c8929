#include "MacroLookup.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "TestHive.h"
#ifndef _WIN32
#include "RegistryStandin.h"
#endif

using testing_support::TestHive;

namespace {

const char kMacros[] = "Software\\EmSoft\\EmEditor v3\\Macros";
const std::string A = "C:\\Macros\\a.jsee";
const std::string B = "C:\\Macros\\b.jsee";
const std::string C = "C:\\Macros\\c.jsee";

// A My Macros list as the editor could have left it: nullptr for a missing
// value, "" for one with zero bytes of data.
struct ListCase {
    const char* name;
    // When false, Install() leaves the key deleted and ignores values.
    bool keyExists;
    std::vector<const char*> values;
    struct Probe {
        std::string path;
        std::int32_t number;
    };
    std::vector<Probe> probes;
};

// The position in values becomes the value's name: {A, B, nullptr, C} writes Macro0, Macro1 and
// Macro3. The key is deleted first, or a longer earlier list would leave values that fill the gap
// or extend the list.
void Install(const ListCase& c) {
    TestHive::DeleteTree(kMacros);
    if (!c.keyExists) return;
    TestHive::CreateKey(kMacros);
    for (std::size_t k = 0; k < c.values.size(); ++k) {
        if (c.values[k]) {
            TestHive::SetString(kMacros, ("Macro" + std::to_string(k)).c_str(), c.values[k]);
        }
    }
}

const std::vector<ListCase>& ListCases() {
    // In the gap case C is stored as Macro3 and would be number 4, but the scan stops at the
    // missing Macro2, so C gives 0. With duplicates, A stands at 1 and 3 and the answer is 1.
    // Paths are compared with letter case.
    static const std::vector<ListCase> cases = {
        {"two entries", true, {A.c_str(), B.c_str()}, {{A, 1}, {B, 2}, {C, 0}, {"", 0}}},
        {"letter case differs", true, {A.c_str()}, {{"c:\\macros\\A.JSEE", 0}, {A, 1}}},
        {"scan ends at a gap", true, {A.c_str(), B.c_str(), nullptr, C.c_str()}, {{B, 2}, {C, 0}}},
        {"scan ends at zero bytes", true, {A.c_str(), "", B.c_str()}, {{A, 1}, {B, 0}}},
        {"first of duplicates wins", true, {A.c_str(), B.c_str(), A.c_str()}, {{A, 1}, {B, 2}}},
        {"empty list", true, {}, {{A, 0}}},
        {"no key", false, {}, {{A, 0}, {B, 0}}},
    };
    return cases;
}

class MacroLookup : public ::testing::Test {
protected:
    TestHive hive;
};

// The snapshot and the resolver, which the load, the focus refresh and the
// dialog use, give each path its number in the list as it stands; the list
// ends at its first unreadable value, and a missing key is an empty list,
// which is an answer.
TEST_F(MacroLookup, NumbersComeFromTheListUpToItsFirstUnreadableValue) {
    for (const ListCase& c : ListCases()) {
        SCOPED_TRACE(c.name);
        Install(c);
        const MyMacrosSnapshot snapshot = MyMacrosSnapshot::Read();
        EXPECT_TRUE(snapshot.Answered());
        MacroNumberResolver resolver;
        for (const auto& probe : c.probes) {
            SCOPED_TRACE(probe.path);
            EXPECT_EQ(probe.number, snapshot.Find(probe.path));
            EXPECT_EQ(probe.number, resolver.Resolve(probe.path, 99));
        }
        EXPECT_TRUE(resolver.Answered());
    }
}

// The old editor's key as a Unicode program wrote it: café's é, 𠮷 and (on
// Windows, whose registry holds UTF-16; the stand-in's holds its code page)
// a lone surrogate, which code page 932 lacks. Through the A functions café
// read back by best fit as the plain cafe, so a binding of cafe.jsee would
// have run café. Read wide, each path is exactly itself in every reader; only
// the one with no UTF-8 form is no macro.
TEST_F(MacroLookup, MyMacrosOutsideTheCodePageAreReadExactly) {
    TestHive::DeleteTree(kMacros);
    TestHive::SetWideString(kMacros, "Macro0", u"C:\\Macros\\caf\u00e9.jsee");
    TestHive::SetWideString(kMacros, "Macro1", u"C:\\Macros\\\U00020BB7.jsee");
    TestHive::SetWideString(kMacros, "Macro2", u"C:\\Macros\\cafe.jsee");
#ifdef _WIN32
    TestHive::SetWideString(kMacros, "Macro3", std::u16string(u"C:\\Macros\\") + char16_t(0xD800) + u".jsee");
    const std::size_t count = 4;
#else
    const std::size_t count = 3;
#endif
    const std::string cafeAccented = "C:\\Macros\\café.jsee";
    const std::string kanji = "C:\\Macros\\𠮷.jsee";
    const std::string cafe = "C:\\Macros\\cafe.jsee";
    const std::string lone = "C:\\Macros\\?.jsee";

    const std::vector<MyMacro> list = ReadMyMacros();
    ASSERT_EQ(list.size(), count);
    const struct {
        const std::string& path;
        bool exact;
    } expected[] = {{cafeAccented, true}, {kanji, true}, {cafe, true}, {lone, false}};
    for (std::size_t i = 0; i < count; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(list[i].path, expected[i].path);
        EXPECT_EQ(list[i].exact, expected[i].exact);
    }
    const MyMacrosSnapshot snapshot = MyMacrosSnapshot::Read();
    for (const auto& [path, number] : std::vector<std::pair<std::string, std::int32_t>>{
             {cafeAccented, 1}, {kanji, 2}, {cafe, 3}, {lone, 0}}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(snapshot.Find(path), number);
    }
}

#ifndef _WIN32
TEST_F(MacroLookup, EmptyPathTouchesNoRegistry) {
    Install(ListCases()[0]);
    standin::ResetRegistryCallCount();
    MacroNumberResolver resolver;
    EXPECT_EQ(0, resolver.Resolve(""));
    EXPECT_EQ(0u, standin::RegistryCallCount());
}
#endif

}  // namespace
