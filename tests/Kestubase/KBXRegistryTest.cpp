#include "KBXRegistry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "KBXException.h"
#include "TestHive.h"
#ifndef _WIN32
#include "RegistryStandin.h"
#endif

using testing_support::RawValue;
using testing_support::TestHive;

namespace {

const char kKey[] = "Software\\KRegistryTest";

class KRegistryTest : public ::testing::Test {
protected:
    TestHive hive;

    kbx::KRegistry Key() {
        TestHive::CreateKey(kKey);
        kbx::KRegistry root(HKEY_CURRENT_USER);
        return root.OpenSubKey(kKey);
    }
};

TEST_F(KRegistryTest, WriteDwordAndBoolStoreFourByteDwords) {
    kbx::KRegistry key = Key();
    ASSERT_TRUE(key.IsOpen());
    EXPECT_TRUE(key.WriteBool("yes", true));
    EXPECT_TRUE(key.WriteBool("no", false));
    EXPECT_TRUE(key.WriteDword("big", 0xFFFFFFFFu));
    const struct {
        const char* name;
        DWORD value;
    } cases[] = {{"yes", 1}, {"no", 0}, {"big", 0xFFFFFFFFu}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RawValue raw = TestHive::Read(kKey, c.name);
        ASSERT_TRUE(raw.exists);
        EXPECT_EQ(static_cast<DWORD>(REG_DWORD), raw.type);
        ASSERT_EQ(4u, raw.data.size());
        DWORD stored = 0;
        std::memcpy(&stored, raw.data.data(), 4);
        EXPECT_EQ(c.value, stored);
    }
}

TEST_F(KRegistryTest, ReadDwordTakesAnyDataOfAtMostFourBytes) {
    const struct {
        const char* name;
        DWORD type;
        std::vector<BYTE> data;
        bool ok;
        DWORD value;
    } cases[] = {
        {"dword", REG_DWORD, {0x78, 0x56, 0x34, 0x12}, true, 0x12345678},
        {"two bytes", REG_BINARY, {0x34, 0x12}, true, 0x1234},
        {"no bytes", REG_BINARY, {}, true, 0},
        {"string", REG_SZ, {'a', 'b', 0}, true, 0x6261},
        {"eight bytes", REG_BINARY, {1, 2, 3, 4, 5, 6, 7, 8}, false, 0},
        {"missing", REG_NONE, {}, false, 0},
    };
    kbx::KRegistry key = Key();
    for (const auto& c : cases) {
        if (std::strcmp(c.name, "missing") != 0) {
            TestHive::SetBytes(kKey, c.name, c.type, c.data.data(),
                               static_cast<DWORD>(c.data.size()));
        }
    }
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DWORD out = 0xBDBDBDBD;
        EXPECT_EQ(c.ok, key.ReadDword(c.name, out));
        EXPECT_EQ(c.ok ? c.value : 0xBDBDBDBDu, out);
    }
}

TEST_F(KRegistryTest, ReadBoolIsTrueForAnyNonZeroDword) {
    kbx::KRegistry key = Key();
    TestHive::SetDword(kKey, "two", 2);
    TestHive::SetDword(kKey, "zero", 0);
    bool out = false;
    EXPECT_TRUE(key.ReadBool("two", out));
    EXPECT_TRUE(out);
    EXPECT_TRUE(key.ReadBool("zero", out));
    EXPECT_FALSE(out);
    out = true;
    EXPECT_FALSE(key.ReadBool("missing", out));
    EXPECT_TRUE(out);
}

TEST_F(KRegistryTest, WriteStringStoresTheTextAsTheRegistryTerminatesIt) {
    kbx::KRegistry key = Key();
    const std::string sjis = "\x83\x7D\x83\x4E\x83\x8D";  // マクロ
    const struct {
        const char* name;
        std::string value;
        std::string stored;
    } cases[] = {
        // The registry adds the zero that the length stopped short of.
        {"text", "C:\\Macros\\tidy.jsee", std::string("C:\\Macros\\tidy.jsee", 20)},
        {"japanese", sjis, sjis + std::string(1, '\0')},
        {"empty", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(key.WriteString(c.name, c.value));
        RawValue raw = TestHive::Read(kKey, c.name);
        ASSERT_TRUE(raw.exists);
        EXPECT_EQ(static_cast<DWORD>(REG_SZ), raw.type);
        EXPECT_EQ(c.stored, std::string(raw.data.begin(), raw.data.end()));
    }
}

TEST_F(KRegistryTest, ReadStringReturnsTheTextUpToItsFirstZero) {
    kbx::KRegistry key = Key();
    TestHive::SetString(kKey, "unterminated", "abc");
    TestHive::SetString(kKey, "terminated", std::string("abc", 4));
    TestHive::SetString(kKey, "inner zero", std::string("ab\0cd", 5));
    TestHive::SetString(kKey, "japanese", "\x95\x5C\x8E\xA6");  // 表示, trail byte 0x5C
    TestHive::SetDword(kKey, "dword", 0x41);
    const struct {
        const char* name;
        const char* text;
    } cases[] = {
        {"unterminated", "abc"}, {"terminated", "abc"}, {"inner zero", "ab"},
        {"japanese", "\x95\x5C\x8E\xA6"}, {"dword", "A"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string out = "sentinel";
        EXPECT_TRUE(key.ReadString(c.name, out));
        EXPECT_EQ(c.text, out);
    }
}

TEST_F(KRegistryTest, ReadStringOfEmptyOrMissingValueFailsAndKeepsOut) {
    kbx::KRegistry key = Key();
    ASSERT_TRUE(key.WriteString("empty", ""));
    TestHive::SetBytes(kKey, "binary empty", REG_BINARY, nullptr, 0);
    for (const char* name : {"empty", "binary empty", "missing"}) {
        SCOPED_TRACE(name);
        std::string out = "sentinel";
        EXPECT_FALSE(key.ReadString(name, out));
        EXPECT_EQ("sentinel", out);
    }
}

TEST_F(KRegistryTest, ValueOperationsWithoutKeyThrowAssertionFailed) {
    kbx::KRegistry none(nullptr);
    ASSERT_FALSE(none.IsOpen());
    DWORD dword = 0;
    bool flag = false;
    std::string text;
    std::vector<std::string> names;
    const struct {
        const char* name;
        std::function<void()> call;
    } cases[] = {
        {"WriteDword", [&] { none.WriteDword("v", 1); }},
        {"ReadDword", [&] { none.ReadDword("v", dword); }},
        {"WriteBool", [&] { none.WriteBool("v", true); }},
        {"ReadBool", [&] { none.ReadBool("v", flag); }},
        {"WriteString", [&] { none.WriteString("v", "x"); }},
        {"ReadString", [&] { none.ReadString("v", text); }},
        {"ValueNames", [&] { none.ValueNames(names); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            c.call();
            ADD_FAILURE() << "nothing thrown";
        } catch (const kbx::KAssertionFailedException& e) {
            EXPECT_EQ("_hKey", e.text);
            EXPECT_NE(nullptr, std::strstr(e.file, "KBXRegistry"));
            const std::string message = e.Message();
            const std::string tail = "):  AssertionFailed";
            ASSERT_GE(message.size(), tail.size());
            EXPECT_EQ(tail, message.substr(message.size() - tail.size()));
            EXPECT_EQ(std::string(e.file) + "(" + std::to_string(e.line) + "):  AssertionFailed",
                      message);
        }
    }
}

TEST_F(KRegistryTest, SubkeyOperationsWithoutKeyFailQuietly) {
    kbx::KRegistry none(nullptr);
    EXPECT_FALSE(none.DeleteSubKey("x"));
    EXPECT_FALSE(none.OpenSubKey("x").IsOpen());
    EXPECT_FALSE(none.CreateSubKey("x").IsOpen());
}

TEST_F(KRegistryTest, CreateSubKeyMakesEveryMissingLevel) {
    kbx::KRegistry root(HKEY_CURRENT_USER);
    {
        kbx::KRegistry deep = root.CreateSubKey("Software\\KRegistryTest\\a\\b\\c");
        ASSERT_TRUE(deep.IsOpen());
        EXPECT_TRUE(deep.WriteDword("v", 7));
    }
    // Names compare without regard to letter case.
    kbx::KRegistry again = root.OpenSubKey("SOFTWARE\\kregistrytest\\A\\b\\C");
    ASSERT_TRUE(again.IsOpen());
    DWORD value = 0;
    EXPECT_TRUE(again.ReadDword("V", value));
    EXPECT_EQ(7u, value);
    EXPECT_TRUE(root.CreateSubKey("Software\\KRegistryTest\\a").IsOpen());  // existing key
}

TEST_F(KRegistryTest, DeleteSubKeyRefusesKeyWithSubkeys) {
    TestHive::CreateKey("Software\\KRegistryTest\\parent\\child");
    kbx::KRegistry key = Key();
    EXPECT_FALSE(key.DeleteSubKey("parent"));
    EXPECT_TRUE(TestHive::KeyExists("Software\\KRegistryTest\\parent"));
    EXPECT_TRUE(key.DeleteSubKey("parent\\child"));
    EXPECT_TRUE(key.DeleteSubKey("PARENT"));
    EXPECT_FALSE(TestHive::KeyExists("Software\\KRegistryTest\\parent"));
    EXPECT_FALSE(key.DeleteSubKey("parent"));
}

TEST_F(KRegistryTest, MissingSubkeyGivesWrapperWithoutKey) {
    kbx::KRegistry key = Key();
#ifndef _WIN32
    standin::ResetRegistryCallCount();
#endif
    {
        kbx::KRegistry missing = key.OpenSubKey("missing");
        EXPECT_FALSE(missing.IsOpen());
    }
#ifndef _WIN32
    EXPECT_EQ(1u, standin::RegistryCallCount()) << "only the open, no RegCloseKey";
#endif
}

TEST_F(KRegistryTest, MovedWrapperHandsOverItsKey) {
    kbx::KRegistry key = Key();
    kbx::KRegistry moved(std::move(key));
    EXPECT_FALSE(key.IsOpen());  // NOLINT(bugprone-use-after-move): the contract under test
    ASSERT_TRUE(moved.IsOpen());
    EXPECT_TRUE(moved.WriteDword("v", 1));
    kbx::KRegistry target;
    target = std::move(moved);
    EXPECT_TRUE(target.IsOpen());
    EXPECT_FALSE(moved.IsOpen());  // NOLINT(bugprone-use-after-move)
}

TEST_F(KRegistryTest, ValueNamesListsEveryValue) {
    kbx::KRegistry key = Key();
    key.WriteDword("Number", 1);
    key.WriteString("Macro1", "x");
    key.WriteDword("Macro1.num", 0);
    std::vector<std::string> names;
    ASSERT_TRUE(key.ValueNames(names));
    std::sort(names.begin(), names.end());
    EXPECT_EQ((std::vector<std::string>{"Macro1", "Macro1.num", "Number"}), names);
}

}  // namespace
