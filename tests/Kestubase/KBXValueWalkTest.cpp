/*
 * Walks over the values of one key with a fixed room for data and compares what came out with what
 * was stored. The values are written raw through TestHive, then each successful Next() makes one
 * of them current, and its name, type and data are copied into a map before the next step.
 */
#include "KBXValueWalk.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "KBXRegistry.h"
#include "TestHive.h"

using testing_support::TestHive;

namespace {

const char kKey[] = "Software\\KValueWalkTest";

struct Seen {
    DWORD type;
    bool whole;
    std::vector<BYTE> data;
};

// Every value once, with its data when it fits the room and its name alone
// when it does not; the end, then the end again.
TEST(KValueWalk, GivesEveryValueWithDataThatFitsAndNamesTheRest) {
    TestHive hive;
    TestHive::CreateKey(kKey);
    kbx::KRegistry key = kbx::KRegistry::Root(HKEY_CURRENT_USER).OpenSubKey(kKey, KEY_READ);
    ASSERT_TRUE(key.IsOpen());
    struct Case {
        const char* name;
        DWORD type;
        std::vector<BYTE> data;
        bool whole;  // with a room of 8 bytes
    };
    // The sizes sit on both sides of the room of 8 bytes: eight fit exactly and nine do not. A
    // value without data counts as whole, so an empty result alone does not mean that data was
    // left out.
    const std::vector<Case> cases = {
        {"Fits", REG_BINARY, {1, 2, 3, 4, 5, 6, 7, 8}, true},
        {"OneTooMany", REG_BINARY, {1, 2, 3, 4, 5, 6, 7, 8, 9}, false},
        {"Empty", REG_SZ, {}, true},
        {"Dword", REG_DWORD, {0x78, 0x56, 0x34, 0x12}, true},
    };
    for (const Case& c : cases) {
        TestHive::SetBytes(kKey, c.name, c.type, c.data.data(), static_cast<DWORD>(c.data.size()));
    }

    std::map<std::string, Seen> seen;
    kbx::KValueWalk walk(key, 8);
    LSTATUS status;
    while ((status = walk.Next()) == ERROR_SUCCESS) {
        const std::string name(walk.Name(), walk.NameLength());
        // Checked before the assignment, which would silently overwrite a value given twice.
        EXPECT_EQ(0u, seen.count(name)) << name;
        seen[name] = {walk.Type(), walk.Whole(),
                      std::vector<BYTE>(walk.Data(), walk.Data() + walk.DataSize())};
    }
    EXPECT_EQ(ERROR_NO_MORE_ITEMS, status);
    EXPECT_EQ(ERROR_NO_MORE_ITEMS, walk.Next());
    ASSERT_EQ(cases.size(), seen.size());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(1u, seen.count(c.name));
        const Seen& s = seen[c.name];
        EXPECT_EQ(c.type, s.type);
        EXPECT_EQ(c.whole, s.whole);
        // For a value that did not fit, DataSize() must be 0, so no cut-off bytes pass for its
        // data.
        EXPECT_EQ(c.whole ? c.data : std::vector<BYTE>(), s.data);
    }
}

}  // namespace
