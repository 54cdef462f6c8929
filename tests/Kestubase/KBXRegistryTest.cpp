#include "KBXRegistry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "TestHive.h"
#ifndef _WIN32
#include "RegistryStandin.h"
#endif

using testing_support::RawValue;
using testing_support::TestHive;

namespace {

// Relative to HKEY_CURRENT_USER; TestHive takes the same path, so both views meet at one key.
const char kKey[] = "Software\\KRegistryTest";

class KRegistryTest : public ::testing::Test {
protected:
    // Google Test builds a new fixture for each test, so the hive is set up before the body runs
    // and outlives the wrappers local to it.
    TestHive hive;

    // Creates the key first because OpenSubKey does not create one. Full access lets one wrapper
    // read, write and delete subkeys, and the caller owns the returned wrapper. Tests also call
    // this after making subkeys or values, so creating must keep what an existing key holds.
    kbx::KRegistry Key() {
        TestHive::CreateKey(kKey);
        return kbx::KRegistry::Root(HKEY_CURRENT_USER).OpenSubKey(kKey, KEY_ALL_ACCESS);
    }
};

TEST_F(KRegistryTest, WriteDwordAndBoolStoreFourByteDwords) {
    kbx::KRegistry key = Key();
    ASSERT_TRUE(key.IsOpen());
    EXPECT_EQ(ERROR_SUCCESS, key.WriteBool("yes", true));
    EXPECT_EQ(ERROR_SUCCESS, key.WriteBool("no", false));
    // The largest DWORD has its top bit set, so passing it through a signed or narrower type on
    // the way would show.
    EXPECT_EQ(ERROR_SUCCESS, key.WriteDword("big", 0xFFFFFFFFu));
    const struct {
        const char* name;
        DWORD value;
    } cases[] = {{"yes", 1}, {"no", 0}, {"big", 0xFFFFFFFFu}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RawValue raw = TestHive::Read(kKey, c.name);
        ASSERT_TRUE(raw.exists);
        EXPECT_EQ(static_cast<DWORD>(REG_DWORD), raw.type);
        // Fatal on purpose: the memcpy below reads four bytes and must not run on shorter data.
        ASSERT_EQ(4u, raw.data.size());
        DWORD stored = 0;
        std::memcpy(&stored, raw.data.data(), 4);
        EXPECT_EQ(c.value, stored);
    }
}

// The size decides and the registry type is ignored. Shorter data fills the low bytes and the rest
// become zero: 34 12 gives 0x1234, and the string bytes 61 62 00 give 0x6261. Eight bytes fail
// instead of being cut to four.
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
        // The "missing" row is not planted, which keeps it apart from "no bytes", a value that
        // exists with no data and reads as 0.
        if (std::strcmp(c.name, "missing") != 0) {
            TestHive::SetBytes(kKey, c.name, c.type, c.data.data(),
                               static_cast<DWORD>(c.data.size()));
        }
    }
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The filler tells two things apart: a failed read must leave it whole, and a short read
        // must clear it. Two bytes copied over it without clearing would give 0xBDBD1234 instead
        // of 0x1234.
        DWORD out = 0xBDBDBDBD;
        EXPECT_EQ(c.ok, key.ReadDword(c.name, out) == ERROR_SUCCESS);
        EXPECT_EQ(c.ok ? c.value : 0xBDBDBDBDu, out);
    }
}

// The value 2 rules out a comparison with 1.
TEST_F(KRegistryTest, ReadBoolIsTrueForAnyNonZeroDword) {
    kbx::KRegistry key = Key();
    TestHive::SetDword(kKey, "two", 2);
    TestHive::SetDword(kKey, "zero", 0);
    bool out = false;
    EXPECT_EQ(ERROR_SUCCESS, key.ReadBool("two", out));
    EXPECT_TRUE(out);
    EXPECT_EQ(ERROR_SUCCESS, key.ReadBool("zero", out));
    EXPECT_FALSE(out);
    // Set to true before the failing read, because the false left by the previous read would hide
    // a reset to false.
    out = true;
    EXPECT_NE(ERROR_SUCCESS, key.ReadBool("missing", out));
    EXPECT_TRUE(out);
}

// WriteText takes UTF-8 and stores UTF-16 units. For example, the bytes C5 81 carry the bits 00101
// and 000001, which join to U+0141. Going through an ANSI code page without that letter would lose
// it.
TEST_F(KRegistryTest, WriteTextStoresEveryCharacterAsAWideString) {
    kbx::KRegistry key = Key();
    const struct {
        const char* name;
        std::string value;
        std::u16string stored;
    } cases[] = {
        {"text", "C:\\Macros\\tidy.jsee", u"C:\\Macros\\tidy.jsee"},
        {"japanese", "\xE3\x83\x9E\xE3\x82\xAF\xE3\x83\xAD", u"\u30DE\u30AF\u30ED"},  // マクロ
        {"in no ANSI code page of ours", "\xC5\x81ukasz", u"\u0141ukasz"},
        {"empty", "", u""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ERROR_SUCCESS, key.WriteText(c.name, c.value));
        RawValue raw = TestHive::Read(kKey, c.name);
        ASSERT_TRUE(raw.exists);
        EXPECT_EQ(static_cast<DWORD>(REG_SZ), raw.type);
        EXPECT_EQ(c.stored, TestHive::ReadWideString(kKey, c.name));
        // An empty text stays zero bytes.
        if (c.value.empty()) {
            EXPECT_TRUE(raw.data.empty());
        }
    }
}

TEST_F(KRegistryTest, ReadTextReturnsTheTextUpToItsFirstZero) {
    kbx::KRegistry key = Key();
    TestHive::SetString(kKey, "unterminated", "abc");
    // A length of 4 includes the literal's own terminator in the stored data; the row above stores
    // three characters without one.
    TestHive::SetString(kKey, "terminated", std::string("abc", 4));
    // The explicit length keeps the bytes after the inner zero, where a plain literal would
    // already end at "ab".
    TestHive::SetString(kKey, "inner zero", std::string("ab\0cd", 5));
    TestHive::SetWideString(kKey, "japanese", u"\u8868\u793A");  // 表示, whose Shift-JIS trail byte is 0x5C
    // Stored as 41 00 00 00, so reading it as text gives "A" up to the first zero; the value's
    // type does not stop ReadText.
    TestHive::SetDword(kKey, "dword", 0x41);
    const struct {
        const char* name;
        const char* text;
        bool exact;
    } cases[] = {
        {"unterminated", "abc", true}, {"terminated", "abc", true}, {"inner zero", "ab", true},
        {"japanese", "\xE8\xA1\xA8\xE7\xA4\xBA", true}, {"dword", "A", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string out = "sentinel";
        // Starts as the opposite of the expected answer, so a call that does not set the flag
        // fails the check.
        bool exact = !c.exact;
        EXPECT_EQ(ERROR_SUCCESS, key.ReadText(c.name, out, &exact));
        EXPECT_EQ(c.text, out);
        EXPECT_EQ(c.exact, exact);
    }
}

// Empty and missing values both fail but have different codes. A caller that stored "" with
// WriteText therefore gets ERROR_INVALID_DATA from ReadText, not an empty string, and must handle
// that case itself.
TEST_F(KRegistryTest, ReadTextOfEmptyOrMissingValueFailsAndKeepsOut) {
    kbx::KRegistry key = Key();
    ASSERT_EQ(ERROR_SUCCESS, key.WriteText("empty", ""));
    TestHive::SetBytes(kKey, "binary empty", REG_BINARY, nullptr, 0);
    const struct {
        const char* name;
        LSTATUS status;
    } cases[] = {{"empty", ERROR_INVALID_DATA}, {"binary empty", ERROR_INVALID_DATA}, {"missing", ERROR_FILE_NOT_FOUND}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string out = "sentinel";
        EXPECT_EQ(c.status, key.ReadText(c.name, out));
        EXPECT_EQ("sentinel", out);
    }
}

// A key that is not there is an ordinary state: nothing throws for it.
TEST_F(KRegistryTest, ValueOperationsWithoutKeyFailWithAnInvalidHandleAndTouchNothing) {
    kbx::KRegistry none(nullptr);
    ASSERT_FALSE(none.IsOpen());
    DWORD dword = 0xBDBDBDBD;
    bool flag = true;
    std::string text = "sentinel";
    std::vector<std::string> names = {"sentinel"};
    DWORD type = 0xBDBDBDBD;
    DWORD size = 0xBDBDBDBD;
    FILETIME written = {0xBDBDBDBD, 0xBDBDBDBD};
    const struct {
        const char* name;
        // Wrapping the calls lets one loop check them all. The lambdas capture by reference, so
        // the sentinels can be checked together after the loop.
        std::function<LSTATUS()> call;
    } cases[] = {
        {"WriteDword", [&] { return none.WriteDword("v", 1); }},
        {"ReadDword", [&] { return none.ReadDword("v", dword); }},
        {"WriteBool", [&] { return none.WriteBool("v", true); }},
        {"ReadBool", [&] { return none.ReadBool("v", flag); }},
        {"WriteText", [&] { return none.WriteText("v", "x"); }},
        {"ReadText", [&] { return none.ReadText("v", text); }},
        {"DeleteValue", [&] { return none.DeleteValue("v"); }},
        {"QueryValue", [&] { return none.QueryValue("v", type, nullptr, size); }},
        {"ValueNames", [&] { return none.ValueNames(names); }},
        {"QueryLastWriteTime", [&] { return none.QueryLastWriteTime(written); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts as success, so a call that throws also fails the status check.
        LSTATUS status = ERROR_SUCCESS;
        EXPECT_NO_THROW(status = c.call());
        EXPECT_EQ(ERROR_INVALID_HANDLE, status);
    }
    EXPECT_EQ(0xBDBDBDBDu, dword);
    EXPECT_TRUE(flag);
    EXPECT_EQ("sentinel", text);
    EXPECT_EQ(std::vector<std::string>{"sentinel"}, names);
    EXPECT_EQ(0xBDBDBDBDu, type);
    EXPECT_EQ(0xBDBDBDBDu, size);
    EXPECT_EQ(0xBDBDBDBDu, written.dwLowDateTime);
}

// The open and create calls return a wrapper, not a status, so their failure shows in IsOpen().
TEST_F(KRegistryTest, SubkeyOperationsWithoutKeyFailQuietly) {
    kbx::KRegistry none(nullptr);
    EXPECT_NE(ERROR_SUCCESS, none.DeleteSubKey("x"));
    EXPECT_FALSE(none.OpenSubKey("x", KEY_READ).IsOpen());
    EXPECT_FALSE(none.CreateSubKey("x", KEY_WRITE).IsOpen());
}

TEST_F(KRegistryTest, CreateSubKeyMakesEveryMissingLevel) {
    const kbx::KRegistry root = kbx::KRegistry::Root(HKEY_CURRENT_USER);
    {
        // The block closes this handle before the key is opened again. KEY_WRITE gives no right to
        // query, so the value is read back through the second wrapper.
        kbx::KRegistry deep = root.CreateSubKey("Software\\KRegistryTest\\a\\b\\c", KEY_WRITE);
        ASSERT_TRUE(deep.IsOpen());
        EXPECT_EQ(ERROR_SUCCESS, deep.WriteDword("v", 7));
    }
    // Names compare without regard to letter case.
    kbx::KRegistry again = root.OpenSubKey("SOFTWARE\\kregistrytest\\A\\b\\C", KEY_READ);
    ASSERT_TRUE(again.IsOpen());
    DWORD value = 0;
    EXPECT_EQ(ERROR_SUCCESS, again.ReadDword("V", value));
    EXPECT_EQ(7u, value);
    EXPECT_TRUE(root.CreateSubKey("Software\\KRegistryTest\\a", KEY_WRITE).IsOpen());  // existing key
}

// The order matters: the parent is refused while the child exists, the child then goes by a path
// of two levels, and after that the parent can go too. Its name in capitals shows that case is
// ignored, and a last delete of the now missing key must fail.
TEST_F(KRegistryTest, DeleteSubKeyRefusesKeyWithSubkeys) {
    TestHive::CreateKey("Software\\KRegistryTest\\parent\\child");
    kbx::KRegistry key = Key();
    EXPECT_NE(ERROR_SUCCESS, key.DeleteSubKey("parent"));
    EXPECT_TRUE(TestHive::KeyExists("Software\\KRegistryTest\\parent"));
    EXPECT_EQ(ERROR_SUCCESS, key.DeleteSubKey("parent\\child"));
    EXPECT_EQ(ERROR_SUCCESS, key.DeleteSubKey("PARENT"));
    EXPECT_FALSE(TestHive::KeyExists("Software\\KRegistryTest\\parent"));
    EXPECT_NE(ERROR_SUCCESS, key.DeleteSubKey("parent"));
}

TEST_F(KRegistryTest, MissingSubkeyGivesWrapperWithoutKey) {
    kbx::KRegistry key = Key();
#ifndef _WIN32
    // Reset after Key(), whose own calls would otherwise be counted.
    standin::ResetRegistryCallCount();
#endif
    {
        LSTATUS status = ERROR_SUCCESS;
        kbx::KRegistry missing = key.OpenSubKey("missing", KEY_READ, &status);
        EXPECT_FALSE(missing.IsOpen());
        EXPECT_EQ(status, ERROR_FILE_NOT_FOUND);
    }
#ifndef _WIN32
    // Checked after the block so that the destructor has run. A close attempted on the missing key
    // would make the count 2.
    EXPECT_EQ(1u, standin::RegistryCallCount()) << "only the open, no RegCloseKey";
#endif
}

// Each open asks for the access it names, and the registry holds the handle
// to it: a key opened to be read cannot be written through.
TEST_F(KRegistryTest, AKeyOpenedToBeReadCannotBeWritten) {
    // The temporary wrapper has full access and closes at the end of this statement, so the opens
    // below get handles of their own.
    Key().WriteDword("v", 5);
    const kbx::KRegistry root = kbx::KRegistry::Root(HKEY_CURRENT_USER);
    kbx::KRegistry reading = root.OpenSubKey(kKey, KEY_READ);
    ASSERT_TRUE(reading.IsOpen());
    DWORD value = 0;
    EXPECT_EQ(ERROR_SUCCESS, reading.ReadDword("v", value));
    EXPECT_EQ(5u, value);
    std::vector<std::string> names;
    EXPECT_EQ(ERROR_SUCCESS, reading.ValueNames(names));
    FILETIME written = {};
    EXPECT_EQ(ERROR_SUCCESS, reading.QueryLastWriteTime(written));
    // KEY_READ (0x20019) lacks the KEY_SET_VALUE bit 0x0002, so the registry refuses the write,
    // and the status must reach the caller unchanged.
    EXPECT_EQ(ERROR_ACCESS_DENIED, reading.WriteDword("v", 6));
    EXPECT_EQ(ERROR_ACCESS_DENIED, reading.WriteText("s", "x"));
    // The key exists, so this opens it with the rights named. KEY_WRITE (0x20006) has the 0x0002
    // bit but not KEY_QUERY_VALUE (0x0001), so writing works and reading is denied.
    kbx::KRegistry writing = root.CreateSubKey(kKey, KEY_WRITE);
    ASSERT_TRUE(writing.IsOpen());
    EXPECT_EQ(ERROR_SUCCESS, writing.WriteDword("v", 6));
    EXPECT_EQ(ERROR_ACCESS_DENIED, writing.ReadDword("v", value));
    // The older handle sees the new value, since both handles are open on the same key.
    EXPECT_EQ(ERROR_SUCCESS, reading.ReadDword("v", value));
    EXPECT_EQ(6u, value);
}

#ifndef _WIN32
// A predefined root is used but never closed; a key the wrapper opened is.
TEST_F(KRegistryTest, ARootIsNeverClosedAndAnOpenedKeyIsClosedOnce) {
    Key();
    // Taken as a baseline because other handles may be open at this point; the test asks that none
    // be added, not that the list be empty.
    const std::vector<std::string> before = standin::OpenKeys();
    standin::ResetRegistryCallCount();
    { const kbx::KRegistry root = kbx::KRegistry::Root(HKEY_CURRENT_USER); }
    EXPECT_EQ(0u, standin::RegistryCallCount()) << "no RegCloseKey for the root";
    {
        kbx::KRegistry root = kbx::KRegistry::Root(HKEY_CURRENT_USER);
        // The move must also carry over that this is a root. If the new wrapper closed it, the
        // count below would be 3 instead of 2.
        kbx::KRegistry moved = std::move(root);
        kbx::KRegistry opened = moved.OpenSubKey(kKey, KEY_READ);
        ASSERT_TRUE(opened.IsOpen());
    }
    EXPECT_EQ(2u, standin::RegistryCallCount()) << "the open and its one RegCloseKey";
    EXPECT_EQ(before, standin::OpenKeys());
}
#endif

// After a move the source holds no key, which keeps two destructors from closing one handle. Both
// construction and assignment from a moved wrapper are covered.
TEST_F(KRegistryTest, MovedWrapperHandsOverItsKey) {
    kbx::KRegistry key = Key();
    kbx::KRegistry moved(std::move(key));
    EXPECT_FALSE(key.IsOpen());  // NOLINT(bugprone-use-after-move): the contract under test
    ASSERT_TRUE(moved.IsOpen());
    EXPECT_EQ(ERROR_SUCCESS, moved.WriteDword("v", 1));
    kbx::KRegistry target;
    target = std::move(moved);
    EXPECT_TRUE(target.IsOpen());
    EXPECT_FALSE(moved.IsOpen());  // NOLINT(bugprone-use-after-move)
}

TEST_F(KRegistryTest, ValueNamesListsEveryValue) {
    kbx::KRegistry key = Key();
    key.WriteDword("Number", 1);
    key.WriteText("Macro1", "x");
    key.WriteDword("Macro1.num", 0);
    std::vector<std::string> names;
    ASSERT_EQ(ERROR_SUCCESS, key.ValueNames(names));
    // Sorted because the registry promises no order of enumeration. By bytes, "Macro1" comes
    // before the longer "Macro1.num", and both before "Number".
    std::sort(names.begin(), names.end());
    EXPECT_EQ((std::vector<std::string>{"Macro1", "Macro1.num", "Number"}), names);
}

}  // namespace
