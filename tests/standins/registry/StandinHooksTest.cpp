// The stand-in's own hooks, which the fuzz targets rely on between runs: the
// reset leaves an empty registry whose old handles name deleted keys only,
// and the list of open keys names what is open. Natively only.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RegistryStandin.h"

namespace {

using Keys = std::vector<std::string>;

// Gives the caller an open handle to close, or null after a recorded failure. EXPECT is used
// because ASSERT returns without a value and cannot stand in a function that returns a handle.
HKEY Create(HKEY parent, const char* path) {
    HKEY key = nullptr;
    char emptyClass[] = "";
    EXPECT_EQ(ERROR_SUCCESS, RegCreateKeyExA(parent, path, 0, emptyClass, 0, KEY_ALL_ACCESS,
                                             nullptr, &key, nullptr));
    return key;
}

TEST(StandinHooks, ResetEmptiesTheRegistryAndLeavesOldHandlesOnDeletedKeys) {
    standin::ResetRegistry();
    ASSERT_EQ(Keys{}, standin::OpenKeys());
    HKEY outer = Create(HKEY_CURRENT_USER, "Software\\Hooks");
    HKEY inner = Create(outer, "Inner");
    const DWORD one = 1;
    ASSERT_EQ(ERROR_SUCCESS, RegSetValueExA(inner, "Value", 0, REG_DWORD,
                                            reinterpret_cast<const BYTE*>(&one), sizeof one));
    ASSERT_EQ(ERROR_SUCCESS, RegOverridePredefKey(HKEY_CURRENT_USER, outer));
    // The paths stay those under the original root although HKEY_CURRENT_USER now points at outer.
    // The extra parentheses keep the macro from splitting the braces at the comma.
    EXPECT_EQ((Keys{"Software\\Hooks", "Software\\Hooks\\Inner"}), standin::OpenKeys());
    EXPECT_EQ(ERROR_SUCCESS, RegCloseKey(inner));
    EXPECT_EQ(Keys{"Software\\Hooks"}, standin::OpenKeys());

    standin::ResetRegistry();
    EXPECT_EQ(Keys{}, standin::OpenKeys()) << "the old handle is on a deleted key";
    DWORD size = sizeof one;
    // Value was set on Inner, so a live outer would answer ERROR_FILE_NOT_FOUND; the deletion is
    // reported ahead of the lookup.
    EXPECT_EQ(ERROR_KEY_DELETED, RegQueryValueExA(outer, "Value", nullptr, nullptr, nullptr, &size));
    HKEY found = nullptr;
    EXPECT_EQ(ERROR_FILE_NOT_FOUND,
              RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\Hooks", 0, KEY_ALL_ACCESS, &found))
        << "the key is gone and HKEY_CURRENT_USER is its own root again";
    // Under the override this path named Software\Hooks\Inner, so the check shows that the
    // override went away with the keys.
    EXPECT_EQ(ERROR_FILE_NOT_FOUND,
              RegOpenKeyExA(HKEY_CURRENT_USER, "Inner", 0, KEY_ALL_ACCESS, &found));
    HKEY fresh = Create(HKEY_CURRENT_USER, "Software\\Hooks");
    EXPECT_NE(outer, fresh) << "no new key takes an old handle's number";
    EXPECT_EQ(Keys{"Software\\Hooks"}, standin::OpenKeys());
    // A handle on a deleted key still closes normally.
    EXPECT_EQ(ERROR_SUCCESS, RegCloseKey(outer));
    EXPECT_EQ(ERROR_SUCCESS, RegCloseKey(fresh));
    EXPECT_EQ(Keys{}, standin::OpenKeys());
}

}  // namespace
