/*
 * Checks the lookups between a macro's path and its number in the My Macros list by writing lists
 * into a test registry and asking each reader about them. A number is one more than the index in
 * the value's name, so Macro0 is number 1, and 0 means not found. One table of lists and probes
 * serves two tests: the first fixes what FindMacroNumber answers, the second holds the snapshot
 * and the resolver to the same answers. Each list replaces the one before it, so it must be
 * installed before a reader is made.
 */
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
// The table in ListCases() keeps pointers into these strings, so they must stay alive and
// unchanged. It is built on the first call, when they already exist.
const std::string A = "C:\\Macros\\a.jsee";
const std::string B = "C:\\Macros\\b.jsee";
const std::string C = "C:\\Macros\\c.jsee";
const std::string D = "C:\\Macros\\d.jsee";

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

TEST_F(MacroLookup, FindMacroNumberScansUpToTheFirstUnreadableValue) {
    for (const ListCase& c : ListCases()) {
        SCOPED_TRACE(c.name);
        Install(c);
        for (const auto& probe : c.probes) {
            SCOPED_TRACE(probe.path);
            EXPECT_EQ(probe.number, FindMacroNumber(probe.path));
        }
    }
}

TEST_F(MacroLookup, SnapshotAnswersAsFindMacroNumberDoes) {
    for (const ListCase& c : ListCases()) {
        SCOPED_TRACE(c.name);
        Install(c);
        const MyMacrosSnapshot snapshot = MyMacrosSnapshot::Read();
        // New for each case, so no answer can rest on a list read for an earlier one.
        MacroNumberResolver resolver;
        for (const auto& probe : c.probes) {
            SCOPED_TRACE(probe.path);
            EXPECT_EQ(FindMacroNumber(probe.path), snapshot.Find(probe.path));
            EXPECT_EQ(FindMacroNumber(probe.path), resolver.Resolve(probe.path));
        }
    }
}

TEST_F(MacroLookup, GetMacroPathReadsTheOneValueItNeeds) {
    // D is Macro3, behind the gap. GetMacroPath(4) still finds it because it goes straight to that
    // value, where a scan would have stopped at Macro2.
    Install({"gap", true, {A.c_str(), B.c_str(), nullptr, D.c_str()}, {}});
    const struct {
        std::int32_t number;
        bool ok;
        std::string path;
    } cases[] = {
        {1, true, A}, {2, true, B}, {3, false, ""}, {4, true, D}, {5, false, ""},
        {0, false, ""}, {-1, false, ""}, {INT32_MIN, false, ""}, {INT32_MAX, false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number);
        // A failed call must leave the caller's string as it was, which an empty start value could
        // not show for certain. INT32_MIN is among the numbers because subtracting 1 from it to
        // get the index would overflow.
        std::string out = "sentinel";
        EXPECT_EQ(c.ok, GetMacroPath(c.number, out));
        EXPECT_EQ(c.ok ? c.path : "sentinel", out);
    }
}

TEST_F(MacroLookup, NoKeyMeansNoNumberAndNoPath) {
    TestHive::DeleteTree(kMacros);
    std::string out = "sentinel";
    EXPECT_FALSE(GetMacroPath(1, out));
    EXPECT_EQ("sentinel", out);
    EXPECT_EQ(0, FindMacroNumber(A));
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
    // There are four rows even where count is 3; the loop then never reaches the last.
    const struct {
        const std::string& path;
        bool exact;
    } expected[] = {{cafeAccented, true}, {kanji, true}, {cafe, true}, {lone, false}};
    for (std::size_t i = 0; i < count; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(list[i].path, expected[i].path);
        EXPECT_EQ(list[i].exact, expected[i].exact);
        MyMacro entry;
        // Entry() succeeds for the inexact path too and reports it through exact. Only the lookups
        // below refuse it: searching for its text with the "?" gives 0, and GetMacroPath(4) fails.
        ASSERT_TRUE(CurrentMyMacros().Entry(static_cast<std::int32_t>(i) + 1, entry));
        EXPECT_EQ(entry.path, expected[i].path);
        EXPECT_EQ(entry.exact, expected[i].exact);
    }
    const MyMacrosSnapshot snapshot = MyMacrosSnapshot::Read();
    for (const auto& [path, number] : std::vector<std::pair<std::string, std::int32_t>>{
             {cafeAccented, 1}, {kanji, 2}, {cafe, 3}, {lone, 0}}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(FindMacroNumber(path), number);
        EXPECT_EQ(snapshot.Find(path), number);
    }
    std::string out = "sentinel";
    EXPECT_TRUE(GetMacroPath(1, out));
    EXPECT_EQ(out, cafeAccented);
    if (count == 4) {
        EXPECT_FALSE(GetMacroPath(4, out)) << "no exact path";
    }
}

#ifndef _WIN32
TEST_F(MacroLookup, EmptyPathTouchesNoRegistry) {
    // A filled list, so the 0 comes from the empty path and not from an empty registry. The
    // counter is reset afterwards because installing makes registry calls of its own.
    Install(ListCases()[0]);
    standin::ResetRegistryCallCount();
    EXPECT_EQ(0, FindMacroNumber(""));
    MacroNumberResolver resolver;
    EXPECT_EQ(0, resolver.Resolve(""));
    EXPECT_EQ(0u, standin::RegistryCallCount());
}
#endif

}  // namespace
