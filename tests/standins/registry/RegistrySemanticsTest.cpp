// Behaviours of the Win32 registry that the core relies on. These run both
// against the native stand-in and under Wine, where the real registry is
// the judge.
#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "TestHive.h"

using testing_support::TestHive;

namespace {

// Gives each test its own hive and an open handle to Software\Semantics in it. GoogleTest builds a
// new fixture object per test, so values set by one test do not reach the next through this
// object.
class RegistrySemantics : public ::testing::Test {
protected:
    // Constructed before SetUp runs and destroyed after TearDown, so the key is both opened and
    // closed while the hive exists.
    TestHive hive;
    HKEY key = nullptr;

    void SetUp() override {
        // The class parameter is a non-const char pointer, which a string literal cannot be passed
        // to, hence a writable array.
        char emptyClass[] = "";
        ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\Semantics", 0,
                                                 emptyClass, 0, KEY_ALL_ACCESS, nullptr, &key,
                                                 nullptr));
    }
    void TearDown() override { RegCloseKey(key); }

    // Reads a value in two calls, first for its size and then for its bytes, and returns just the
    // bytes the registry counts as stored. Failures are recorded without stopping the test, and
    // type is filled only when the caller asks for it.
    std::vector<BYTE> Stored(const char* name, DWORD* type = nullptr) {
        DWORD size = 0;
        DWORD t = 0;
        EXPECT_EQ(ERROR_SUCCESS, RegQueryValueExA(key, name, nullptr, &t, nullptr, &size));
        // The eight spare bytes keep data() non-null for an empty value, since a null pointer
        // would turn the second call into another size query. They also leave room for a
        // terminator that the query may append.
        std::vector<BYTE> data(size + 8, 0xbd);
        DWORD room = static_cast<DWORD>(data.size());
        EXPECT_EQ(ERROR_SUCCESS, RegQueryValueExA(key, name, nullptr, &t, data.data(), &room));
        // An appended terminator must not be counted: three stored bytes come back as size 3 even
        // though the buffer holds 11.
        EXPECT_EQ(size, room);
        data.resize(room);
        if (type) *type = t;
        return data;
    }
};

TEST_F(RegistrySemantics, StringSizeJustShortOfTheZeroGetsItAdded) {
    // With size 3 the byte just past the given data is the zero at index 3, so a string is stored
    // with 4 bytes. The 0xbd after it would show up in the result if more than that one byte were
    // taken.
    const BYTE text[] = {'a', 'b', 'c', 0, 0xbd};
    // Here the byte past the first three is 0x01, so nothing is added and the string stays
    // unterminated at 3 bytes.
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
        // The stored bytes are compared whole, so the length is checked too. Binary data of size 3
        // must stay at 3 although a zero follows it, because only the string types get the
        // addition.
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
    // The value takes 11 bytes, ten digits and the zero, so 4 cannot hold it. The call fails but
    // still overwrites size with 11 and fills in the type, which lets a caller allocate and retry.
    DWORD size = 4;
    DWORD type = 0;
    EXPECT_EQ(ERROR_MORE_DATA, RegQueryValueExA(key, "v", nullptr, &type, buffer, &size));
    EXPECT_EQ(11u, size);
    EXPECT_EQ(static_cast<DWORD>(REG_SZ), type);
    size = 0;
    // A null data pointer asks for the size alone and succeeds, even though size says there is no
    // room at all.
    EXPECT_EQ(ERROR_SUCCESS, RegQueryValueExA(key, "v", nullptr, nullptr, nullptr, &size));
    EXPECT_EQ(11u, size);
}

TEST_F(RegistrySemantics, UnterminatedStringIsTerminatedWhenTheBufferHasRoom) {
    const BYTE guarded[] = {'a', 'b', 0x01};
    // The 0x01 after the two letters keeps the setter from storing a terminator, so the value
    // really is two bytes long.
    ASSERT_EQ(ERROR_SUCCESS, RegSetValueExA(key, "v", 0, REG_SZ, guarded, 2));
    BYTE buffer[6];
    std::memset(buffer, 0xbd, sizeof buffer);
    DWORD size = sizeof buffer;
    ASSERT_EQ(ERROR_SUCCESS, RegQueryValueExA(key, "v", nullptr, nullptr, buffer, &size));
    // The query writes a zero at index 2 as a courtesy but reports the stored 2 bytes. A caller
    // that relies on size alone therefore cannot tell that the terminator was added.
    EXPECT_EQ(2u, size);
    EXPECT_EQ('a', buffer[0]);
    EXPECT_EQ('b', buffer[1]);
    EXPECT_EQ(0, buffer[2]);
    // Exactly one zero is appended; the rest of the buffer keeps its fill.
    EXPECT_EQ(0xbd, buffer[3]);
}

TEST_F(RegistrySemantics, MissingValueOrKeyIsFileNotFound) {
    DWORD size = 0;
    // A size query for an absent value fails in the same way as opening an absent key does below,
    // so one status covers both cases.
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
    // The second handle is opened by a path in different case, which shows that key names as well
    // as value names ignore case, and that both handles reach the same values.
    HKEY same = nullptr;
    ASSERT_EQ(ERROR_SUCCESS,
              RegOpenKeyExA(HKEY_CURRENT_USER, "SOFTWARE\\semantics", 0, KEY_ALL_ACCESS, &same));
    // The size is both input and output, so it is set to the buffer's capacity again before the
    // next query.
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
    // The disposition describes the last key of the path, c, not the intermediate keys a and b
    // made on the way.
    EXPECT_EQ(static_cast<DWORD>(REG_CREATED_NEW_KEY), disposition);
    RegCloseKey(deep);
    ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExA(key, "a\\b", 0, emptyClass, 0, KEY_ALL_ACCESS,
                                             nullptr, &deep, &disposition));
    // The path a\b was never created by name, yet it is found as an existing key because making
    // a\b\c produced it.
    EXPECT_EQ(static_cast<DWORD>(REG_OPENED_EXISTING_KEY), disposition);
    RegCloseKey(deep);
    // Only the refusal is required, not a particular error code. The next check makes sure that
    // the refused call did not remove any of the subtree.
    EXPECT_NE(ERROR_SUCCESS, RegDeleteKeyA(key, "a"));
    EXPECT_TRUE(TestHive::KeyExists("Software\\Semantics\\a\\b\\c"));
    // Keys have to go from the leaf upwards, since each one can be deleted only after its child is
    // gone.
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
    // Splitting the name at the byte 0x5C would have created a key called 0x95 here, so its
    // absence shows that the two bytes were read as one character.
    EXPECT_FALSE(TestHive::KeyExists("Software\\Semantics\\\x95"));
}

TEST_F(RegistrySemantics, OverriddenCurrentUserIsPrivate) {
    // The hive of this fixture is itself an override; a write through it
    // must not appear at the same path in the real HKEY_CURRENT_USER.
    ASSERT_EQ(ERROR_SUCCESS, RegOverridePredefKey(HKEY_CURRENT_USER, nullptr));
    // Passing null above removed the override, so the lookup now goes to the user's own root,
    // where the fixture's key must not exist.
    EXPECT_FALSE(TestHive::KeyExists("Software\\Semantics"));
    // The fixture's root is put back so that the key can be seen again and the rest of the test's
    // lifetime runs inside the private hive.
    ASSERT_EQ(ERROR_SUCCESS, RegOverridePredefKey(HKEY_CURRENT_USER, hive.Root()));
    EXPECT_TRUE(TestHive::KeyExists("Software\\Semantics"));
}

// What one RegEnumValueA with a data buffer returns: the same type, size and
// bytes as RegQueryValueExA, the string conversions included.
TEST_F(RegistrySemantics, EnumerationWithDataGivesWhatTheQueryGives) {
    // Whether 3 or 4 bytes are set, the byte that follows is 'd' or 0x01 and not a zero, so both
    // strings are stored without a terminator.
    const BYTE unterminated[] = {'a', 'b', 'c', 'd', 0x01};
    const BYTE sjis[] = {0x95, 0x5C, 0x8E, 0xA6, 0};  // 表示
    const BYTE twoBytes[] = {0x34, 0x12};
    const DWORD dword = 0x12345678;
    const struct {
        const char* name;
        DWORD type;
        const BYTE* data;
        DWORD size;
    } cases[] = {
        {"terminated", REG_SZ, reinterpret_cast<const BYTE*>("C:\\m\\a.jsee"), 12},
        {"unterminated three", REG_SZ, unterminated, 3},
        {"unterminated four", REG_SZ, unterminated, 4},
        {"empty", REG_SZ, unterminated, 0},
        {"japanese", REG_SZ, sjis, 5},
        {"expand", REG_EXPAND_SZ, unterminated, 3},
        {"dword", REG_DWORD, reinterpret_cast<const BYTE*>(&dword), 4},
        {"short binary", REG_BINARY, twoBytes, 2},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(ERROR_SUCCESS, RegSetValueExA(key, c.name, 0, c.type, c.data, c.size)) << c.name;
    }
    std::size_t seen = 0;
    // Values may come in any order, so each is recognised by the name it returns; the loop ends at
    // ERROR_NO_MORE_ITEMS.
    for (DWORD index = 0;; ++index) {
        char name[64];
        std::memset(name, 0xbd, sizeof name);
        BYTE data[64];
        std::memset(data, 0xbd, sizeof data);
        // Only half of each 64-element array is offered. The other half keeps its 0xbd fill and
        // reveals a write past the stated capacity.
        DWORD nameSize = 32;
        DWORD size = 32;
        DWORD type = 0;
        const LSTATUS status = RegEnumValueA(key, index, name, &nameSize, nullptr, &type, data, &size);
        if (status == ERROR_NO_MORE_ITEMS) break;
        ASSERT_EQ(ERROR_SUCCESS, status) << index;
        // The returned name length leaves out the terminator, so it must be below 32 for the zero
        // at that index to fit.
        ASSERT_LT(nameSize, 32u);
        const std::string got(name, nameSize);
        SCOPED_TRACE(got);
        EXPECT_EQ(0, name[nameSize]);
        EXPECT_EQ('\xbd', name[32]);
        DWORD queriedType = 0;
        // The enumerated name is fed back into a query, which makes the query's answer the
        // expected one, with no second table of expected bytes.
        const std::vector<BYTE> queried = Stored(got.c_str(), &queriedType);
        EXPECT_EQ(queriedType, type);
        EXPECT_EQ(queried, std::vector<BYTE>(data, data + size));
        for (std::size_t i = 32; i < sizeof data; ++i) EXPECT_EQ(0xbd, data[i]) << i;
        ++seen;
    }
    // The count catches a value that the enumeration skipped or gave twice, which the checks
    // inside the loop would not notice.
    EXPECT_EQ(sizeof cases / sizeof cases[0], seen);
}

// The W functions see the same values as the A ones: text in UTF-16, two
// bytes a unit (what an A reader wrote, with its terminator, and the other
// way round), any other type as stored; sizes in bytes, ERROR_MORE_DATA with
// the size needed; the enumeration gives what the query gives.
TEST_F(RegistrySemantics, WideFunctionsSeeTheSameValuesInUtf16) {
    auto bytes = [](std::initializer_list<int> list) {
        std::vector<BYTE> out;
        for (int b : list) out.push_back(static_cast<BYTE>(b));
        return out;
    };
    const DWORD dword = 0x12345678;
    ASSERT_EQ(ERROR_SUCCESS, RegSetValueExA(key, "ansi", 0, REG_SZ, reinterpret_cast<const BYTE*>("abc"), 4));
    ASSERT_EQ(ERROR_SUCCESS, RegSetValueExA(key, "dword", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&dword), 4));
    // Six bytes are x, y and a terminator in UTF-16. The trailing 0xbd lies beyond the size passed
    // and must not end up in the value.
    const std::vector<BYTE> xy = bytes({'x', 0, 'y', 0, 0, 0, 0xbd});
    ASSERT_EQ(ERROR_SUCCESS, RegSetValueExW(key, L"wide", 0, REG_SZ, xy.data(), 6));
    ASSERT_EQ(ERROR_SUCCESS, RegSetValueExW(key, L"empty", 0, REG_SZ, xy.data(), 0));
    // 表 with its terminator: Shift-JIS under Wine's code page 932, UTF-8 natively.
    const std::vector<BYTE> kanji = bytes({0x68, 0x88, 0, 0});
    ASSERT_EQ(ERROR_SUCCESS, RegSetValueExW(key, L"kanji", 0, REG_SZ, kanji.data(), 4));

    const struct {
        const char* name;
        const wchar_t* wideName;
        std::vector<BYTE> wide;  // through the W functions
        std::vector<BYTE> ansi;  // through the A functions
    } cases[] = {
        {"ansi", L"ansi", bytes({'a', 0, 'b', 0, 'c', 0, 0, 0}), bytes({'a', 'b', 'c', 0})},
        {"dword", L"dword", bytes({0x78, 0x56, 0x34, 0x12}), bytes({0x78, 0x56, 0x34, 0x12})},
        {"wide", L"wide", bytes({'x', 0, 'y', 0, 0, 0}), bytes({'x', 'y', 0})},
        {"empty", L"empty", {}, {}},
#ifdef _WIN32
        {"kanji", L"kanji", kanji, bytes({0x95, 0x5C, 0})},
#else
        {"kanji", L"kanji", kanji, bytes({0xE8, 0xA1, 0xA8, 0})},
#endif
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Stored(c.name), c.ansi);
        DWORD size = 0;
        DWORD type = 0;
        ASSERT_EQ(ERROR_SUCCESS, RegQueryValueExW(key, c.wideName, nullptr, &type, nullptr, &size));
        EXPECT_EQ(size, c.wide.size());
        std::vector<BYTE> data(c.wide.size() + 8, 0xbd);
        if (!c.wide.empty()) {
            // One byte too few must already fail and report the full size. Empty values are left
            // out because 0 - 1 would wrap around to the largest DWORD.
            DWORD small = size - 1;
            EXPECT_EQ(ERROR_MORE_DATA, RegQueryValueExW(key, c.wideName, nullptr, &type, data.data(), &small));
            EXPECT_EQ(small, size);
        }
        // The capacity is the exact size, without the spare bytes, so the loop below can require
        // that nothing at all is written after the value.
        DWORD room = static_cast<DWORD>(c.wide.size());
        ASSERT_EQ(ERROR_SUCCESS, RegQueryValueExW(key, c.wideName, nullptr, &type, data.data(), &room));
        EXPECT_EQ(std::vector<BYTE>(data.begin(), data.begin() + room), c.wide);
        for (std::size_t i = c.wide.size(); i < data.size(); ++i) EXPECT_EQ(0xbd, data[i]) << i;
    }
    std::size_t seen = 0;
    for (DWORD index = 0;; ++index) {
        WCHAR name[64];
        BYTE data[64];
        std::memset(data, 0xbd, sizeof data);
        // The name capacity counts UTF-16 units while the data capacity counts bytes.
        DWORD nameSize = 32;
        DWORD size = 32;
        DWORD type = 0;
        const LSTATUS status = RegEnumValueW(key, index, name, &nameSize, nullptr, &type, data, &size);
        if (status == ERROR_NO_MORE_ITEMS) break;
        ASSERT_EQ(ERROR_SUCCESS, status) << index;
        ASSERT_LT(nameSize, 32u);
        EXPECT_EQ(0, name[nameSize]);
        std::string narrow;
        // The names in the table are plain ASCII, so cutting each unit down to one byte loses
        // nothing.
        for (DWORD i = 0; i < nameSize; ++i) narrow += static_cast<char>(name[i]);
        SCOPED_TRACE(narrow);
        bool found = false;
        for (const auto& c : cases) {
            if (narrow != c.name) continue;
            found = true;
            EXPECT_EQ(std::vector<BYTE>(data, data + size), c.wide);
        }
        EXPECT_TRUE(found);
        for (std::size_t i = 32; i < sizeof data; ++i) EXPECT_EQ(0xbd, data[i]) << i;
        ++seen;
    }
    EXPECT_EQ(sizeof cases / sizeof cases[0], seen);
}

TEST_F(RegistrySemantics, EnumerationIntoSmallBufferReportsTheNeededSize) {
    const char text[] = "0123456789";
    ASSERT_EQ(ERROR_SUCCESS,
              RegSetValueExA(key, "Macro0", 0, REG_SZ, reinterpret_cast<const BYTE*>(text), 11));
    char name[16];
    BYTE data[8];
    std::memset(data, 0xbd, sizeof data);
    DWORD nameSize = sizeof name;
    // Four of the eight data bytes are offered; the last four are there to show an overrun when
    // the 11-byte value does not fit.
    DWORD size = 4;
    DWORD type = 0;
    EXPECT_EQ(ERROR_MORE_DATA, RegEnumValueA(key, 0, name, &nameSize, nullptr, &type, data, &size));
    EXPECT_EQ(11u, size);
    for (std::size_t i = 4; i < sizeof data; ++i) EXPECT_EQ(0xbd, data[i]) << i;
    // Without a data buffer: the name and the size.
    nameSize = sizeof name;
    size = 0;
    ASSERT_EQ(ERROR_SUCCESS, RegEnumValueA(key, 0, name, &nameSize, nullptr, &type, nullptr, &size));
    EXPECT_EQ("Macro0", std::string(name, nameSize));
    EXPECT_EQ(11u, size);
    EXPECT_EQ(static_cast<DWORD>(REG_SZ), type);
    // The last call left the length 6 here, too small for Macro0 with its zero, so the full
    // capacity is restored before the next call.
    nameSize = sizeof name;
    EXPECT_EQ(ERROR_NO_MORE_ITEMS, RegEnumValueA(key, 1, name, &nameSize, nullptr, nullptr, nullptr, nullptr));
}

// Joins the two halves of the key's last write time into one number that can be compared: high 1
// and low 2 give 0x100000002. When a failure is expected, the result carries no time and callers
// ignore it.
std::uint64_t LastWrite(HKEY key, LSTATUS expected = ERROR_SUCCESS) {
    FILETIME time = {0xbdbdbdbd, 0xbdbdbdbd};
    EXPECT_EQ(expected, RegQueryInfoKeyA(key, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                         nullptr, nullptr, nullptr, nullptr, &time));
    return (static_cast<std::uint64_t>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
}

// Uses the same units and epoch as the key's stamp, so the two can be compared directly.
std::uint64_t Now() {
    FILETIME time;
    GetSystemTimeAsFileTime(&time);
    return (static_cast<std::uint64_t>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
}

// The stamp that tells whether a key's values changed: set and deleted values
// move it, reading does not; a key deleted under an open handle says so.
TEST_F(RegistrySemantics, LastWriteTimeFollowsValueChangesAndDeletionIsReported) {
    const DWORD one = 1;
    ASSERT_EQ(ERROR_SUCCESS, RegSetValueExA(key, "a", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&one), 4));
    const std::uint64_t created = LastWrite(key);
    EXPECT_LE(created, Now());
    // The system clock may advance in steps of several milliseconds. Without the pause, two
    // different writes could carry the same stamp, and a read that moved the stamp could go
    // unnoticed.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    DWORD size = 4;
    DWORD value = 0;
    ASSERT_EQ(ERROR_SUCCESS, RegQueryValueExA(key, "a", nullptr, nullptr, reinterpret_cast<BYTE*>(&value), &size));
    EXPECT_EQ(created, LastWrite(key)) << "a read is no write";
    ASSERT_EQ(ERROR_SUCCESS, RegSetValueExA(key, "b", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&one), 4));
    const std::uint64_t added = LastWrite(key);
    EXPECT_GT(added, created);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ASSERT_EQ(ERROR_SUCCESS, RegDeleteValueA(key, "a"));
    EXPECT_GT(LastWrite(key), added);

    // Deleted through another handle, re-created: the old handle reports the deletion.
    ASSERT_EQ(ERROR_SUCCESS, RegDeleteKeyA(HKEY_CURRENT_USER, "Software\\Semantics"));
    LastWrite(key, ERROR_KEY_DELETED);
    char name[8];
    DWORD nameSize = sizeof name;
    EXPECT_EQ(ERROR_KEY_DELETED, RegEnumValueA(key, 0, name, &nameSize, nullptr, nullptr, nullptr, nullptr));
    HKEY again = nullptr;
    char emptyClass[] = "";
    ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\Semantics", 0, emptyClass, 0,
                                             KEY_ALL_ACCESS, nullptr, &again, nullptr));
    // The new key has the same path, but the old handle stays bound to the deleted one and does
    // not switch over.
    LastWrite(key, ERROR_KEY_DELETED);
    EXPECT_NE(0u, LastWrite(again));
    RegCloseKey(again);
}

}  // namespace
