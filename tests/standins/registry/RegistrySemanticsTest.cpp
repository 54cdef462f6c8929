// Behaviours of the Win32 registry that the core relies on. These run both
// against the native stand-in and under Wine, where the real registry is
// the judge.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "TestHive.h"

using testing_support::TestHive;

namespace {

class RegistrySemantics : public ::testing::Test {
protected:
    TestHive hive;
    HKEY key = nullptr;

    void SetUp() override {
        char emptyClass[] = "";
        ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\Semantics", 0,
                                                 emptyClass, 0, KEY_ALL_ACCESS, nullptr, &key,
                                                 nullptr));
    }
    void TearDown() override { RegCloseKey(key); }

    std::vector<BYTE> Stored(const char* name, DWORD* type = nullptr) {
        DWORD size = 0;
        DWORD t = 0;
        EXPECT_EQ(ERROR_SUCCESS, RegQueryValueExA(key, name, nullptr, &t, nullptr, &size));
        std::vector<BYTE> data(size + 8, 0xbd);
        DWORD room = static_cast<DWORD>(data.size());
        EXPECT_EQ(ERROR_SUCCESS, RegQueryValueExA(key, name, nullptr, &t, data.data(), &room));
        EXPECT_EQ(size, room);
        data.resize(room);
        if (type) *type = t;
        return data;
    }
};

TEST_F(RegistrySemantics, StringSizeJustShortOfTheZeroGetsItAdded) {
    const BYTE text[] = {'a', 'b', 'c', 0, 0xbd};
    const BYTE guarded[] = {'a', 'b', 'c', 0x01};
    const struct {
        const char* name;
        DWORD type;
        const BYTE* data;
        DWORD size;
        std::vector<BYTE> stored;
    } cases[] = {
        {"short of zero", REG_SZ, text, 3, {'a', 'b', 'c', 0}},
        {"with zero", REG_SZ, text, 4, {'a', 'b', 'c', 0}},
        {"no zero follows", REG_SZ, guarded, 3, {'a', 'b', 'c'}},
        {"zero bytes", REG_SZ, text, 0, {}},
        {"expand string", REG_EXPAND_SZ, text, 3, {'a', 'b', 'c', 0}},
        {"binary", REG_BINARY, text, 3, {'a', 'b', 'c'}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(ERROR_SUCCESS, RegSetValueExA(key, c.name, 0, c.type, c.data, c.size));
        DWORD type = 0;
        EXPECT_EQ(c.stored, Stored(c.name, &type));
        EXPECT_EQ(c.type, type);
    }
}

TEST_F(RegistrySemantics, QueryIntoSmallBufferReportsTheNeededSize) {
    const char text[] = "0123456789";
    ASSERT_EQ(ERROR_SUCCESS,
              RegSetValueExA(key, "v", 0, REG_SZ, reinterpret_cast<const BYTE*>(text), 11));
    BYTE buffer[4];
    std::memset(buffer, 0xbd, sizeof buffer);
    DWORD size = 4;
    DWORD type = 0;
    EXPECT_EQ(ERROR_MORE_DATA, RegQueryValueExA(key, "v", nullptr, &type, buffer, &size));
    EXPECT_EQ(11u, size);
    EXPECT_EQ(static_cast<DWORD>(REG_SZ), type);
    size = 0;
    EXPECT_EQ(ERROR_SUCCESS, RegQueryValueExA(key, "v", nullptr, nullptr, nullptr, &size));
    EXPECT_EQ(11u, size);
}

TEST_F(RegistrySemantics, UnterminatedStringIsTerminatedWhenTheBufferHasRoom) {
    const BYTE guarded[] = {'a', 'b', 0x01};
    ASSERT_EQ(ERROR_SUCCESS, RegSetValueExA(key, "v", 0, REG_SZ, guarded, 2));
    BYTE buffer[6];
    std::memset(buffer, 0xbd, sizeof buffer);
    DWORD size = sizeof buffer;
    ASSERT_EQ(ERROR_SUCCESS, RegQueryValueExA(key, "v", nullptr, nullptr, buffer, &size));
    EXPECT_EQ(2u, size);
    EXPECT_EQ('a', buffer[0]);
    EXPECT_EQ('b', buffer[1]);
    EXPECT_EQ(0, buffer[2]);
    EXPECT_EQ(0xbd, buffer[3]);
}

TEST_F(RegistrySemantics, MissingValueOrKeyIsFileNotFound) {
    DWORD size = 0;
    EXPECT_EQ(ERROR_FILE_NOT_FOUND, RegQueryValueExA(key, "missing", nullptr, nullptr, nullptr, &size));
    HKEY other = reinterpret_cast<HKEY>(0x1);
    EXPECT_EQ(ERROR_FILE_NOT_FOUND,
              RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\Semantics\\missing", 0, KEY_ALL_ACCESS, &other));
}

TEST_F(RegistrySemantics, NamesCompareWithoutLetterCase) {
    const DWORD one = 1;
    ASSERT_EQ(ERROR_SUCCESS,
              RegSetValueExA(key, "Macro1", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&one), 4));
    DWORD value = 0;
    DWORD size = 4;
    EXPECT_EQ(ERROR_SUCCESS,
              RegQueryValueExA(key, "MACRO1", nullptr, nullptr, reinterpret_cast<BYTE*>(&value), &size));
    EXPECT_EQ(1u, value);
    HKEY same = nullptr;
    ASSERT_EQ(ERROR_SUCCESS,
              RegOpenKeyExA(HKEY_CURRENT_USER, "SOFTWARE\\semantics", 0, KEY_ALL_ACCESS, &same));
    size = 4;
    EXPECT_EQ(ERROR_SUCCESS,
              RegQueryValueExA(same, "macro1", nullptr, nullptr, reinterpret_cast<BYTE*>(&value), &size));
    RegCloseKey(same);
}

TEST_F(RegistrySemantics, CreateMakesIntermediateKeysAndDeleteRefusesParents) {
    HKEY deep = nullptr;
    DWORD disposition = 0;
    char emptyClass[] = "";
    ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExA(key, "a\\b\\c", 0, emptyClass, 0, KEY_ALL_ACCESS,
                                             nullptr, &deep, &disposition));
    EXPECT_EQ(static_cast<DWORD>(REG_CREATED_NEW_KEY), disposition);
    RegCloseKey(deep);
    ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExA(key, "a\\b", 0, emptyClass, 0, KEY_ALL_ACCESS,
                                             nullptr, &deep, &disposition));
    EXPECT_EQ(static_cast<DWORD>(REG_OPENED_EXISTING_KEY), disposition);
    RegCloseKey(deep);
    EXPECT_NE(ERROR_SUCCESS, RegDeleteKeyA(key, "a"));
    EXPECT_TRUE(TestHive::KeyExists("Software\\Semantics\\a\\b\\c"));
    EXPECT_EQ(ERROR_SUCCESS, RegDeleteKeyA(key, "a\\b\\c"));
    EXPECT_EQ(ERROR_SUCCESS, RegDeleteKeyA(key, "a\\b"));
    EXPECT_EQ(ERROR_SUCCESS, RegDeleteKeyA(key, "a"));
    EXPECT_EQ(ERROR_FILE_NOT_FOUND, RegDeleteKeyA(key, "a"));
}

TEST_F(RegistrySemantics, TrailByteBackslashDoesNotSplitKeyName) {
    // 表 is 0x95 0x5C in code page 932: its trail byte is a backslash.
    HKEY created = nullptr;
    char emptyClass[] = "";
    ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExA(key, "\x95\x5C", 0, emptyClass, 0, KEY_ALL_ACCESS,
                                             nullptr, &created, nullptr));
    RegCloseKey(created);
    EXPECT_TRUE(TestHive::KeyExists("Software\\Semantics\\\x95\x5C"));
    EXPECT_FALSE(TestHive::KeyExists("Software\\Semantics\\\x95"));
}

TEST_F(RegistrySemantics, OverriddenCurrentUserIsPrivate) {
    // The hive of this fixture is itself an override; a write through it
    // must not appear at the same path in the real HKEY_CURRENT_USER.
    ASSERT_EQ(ERROR_SUCCESS, RegOverridePredefKey(HKEY_CURRENT_USER, nullptr));
    EXPECT_FALSE(TestHive::KeyExists("Software\\Semantics"));
    ASSERT_EQ(ERROR_SUCCESS, RegOverridePredefKey(HKEY_CURRENT_USER, hive.Root()));
    EXPECT_TRUE(TestHive::KeyExists("Software\\Semantics"));
}

}  // namespace
