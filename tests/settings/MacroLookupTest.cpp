#include "MacroLookup.h"

#include <gtest/gtest.h>

#include <string>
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
const std::string D = "C:\\Macros\\d.jsee";

// A My Macros list as the editor could have left it: nullptr for a missing
// value, "" for one with zero bytes of data.
struct ListCase {
    const char* name;
    bool keyExists;
    std::vector<const char*> values;
    struct Probe {
        std::string path;
        std::int32_t number;
    };
    std::vector<Probe> probes;
};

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
        MacroNumberResolver resolver;
        for (const auto& probe : c.probes) {
            SCOPED_TRACE(probe.path);
            EXPECT_EQ(FindMacroNumber(probe.path), snapshot.Find(probe.path));
            EXPECT_EQ(FindMacroNumber(probe.path), resolver.Resolve(probe.path));
        }
    }
}

TEST_F(MacroLookup, GetMacroPathReadsTheOneValueItNeeds) {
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

#ifndef _WIN32
TEST_F(MacroLookup, EmptyPathTouchesNoRegistry) {
    Install(ListCases()[0]);
    standin::ResetRegistryCallCount();
    EXPECT_EQ(0, FindMacroNumber(""));
    MacroNumberResolver resolver;
    EXPECT_EQ(0, resolver.Resolve(""));
    EXPECT_EQ(0u, standin::RegistryCallCount());
}
#endif

}  // namespace
