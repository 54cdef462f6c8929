/*
 * Exercises the trip of the plug-in's settings between memory and the registry. A test seeds keys
 * through TestHive or by saving, runs the load, save or removal, then compares the objects in
 * memory or the raw stored values with what it expects. The fixture's settings and any second
 * PluginSettings meet only in the key at kPluginKeyPath, so seeding or saving has to come before
 * loading. Below that key an event has a subkey with Related, Number and the numbered Macro
 * values. For malformed subkeys LoadByName works out the expected result, and LoadFrom has to
 * agree with it.
 */
#include "SettingsStore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>
#include <tuple>
#include <vector>

#include "EditorInterface.h"
#include "EventCatalogue.h"
#include "KBXRegistry.h"
#include "MacroLookup.h"
#include "PluginSettings.h"
#include "RegistryPaths.h"
#include "TestHive.h"
#ifndef _WIN32
#include "RegistryStandin.h"
#endif

using testing_support::RawValue;
using testing_support::TestHive;

namespace {

const std::string kPlugin = kPluginKeyPath;

std::string Event(const char* name) { return kPlugin + "\\" + name; }

DWORD DwordOf(const RawValue& raw) {
    // Data of any size but four bytes leaves this filler. No test expects it, so a value of the
    // wrong size cannot pass for a stored 0.
    DWORD value = 0xBDBDBDBD;
    if (raw.data.size() == 4) std::memcpy(&value, raw.data.data(), 4);
    return value;
}

class SettingsStore : public ::testing::Test {
protected:
    // Declared before settings, so it is constructed first and destroyed last: the settings object
    // never outlives the hive.
    TestHive hive;
    PluginSettings settings;

    // Looks the event up by its flag, not by its row, and returns a reference into settings, so
    // what a test assigns through it is what the next Save writes. A flag without a row throws,
    // which ends the test as a failure.
    EventAssociation& Association(std::uint32_t flag) {
        for (EventAssociation& a : settings.associations) {
            if (a.event->flag == flag) return a;
        }
        throw std::logic_error("no association");
    }
    void Load() { settings.Load(kPluginKeyPath); }

    // Compares paths and numbers in order, but not the conditions in files and configs; a test
    // about those has to compare them itself. The ASSERT on the size leaves only this helper,
    // which keeps the indexing below in range while the calling test goes on.
    static void ExpectMacros(const std::vector<MacroRef>& expected, const EventAssociation& a) {
        ASSERT_EQ(expected.size(), a.macros.size()) << a.event->name;
        for (std::size_t i = 0; i < expected.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(expected[i].path, a.macros[i].path);
            EXPECT_EQ(expected[i].number, a.macros[i].number);
        }
    }
};

TEST_F(SettingsStore, LoadWithoutKeyLeavesTheSettingsAsConstructed) {
    Load();
    // With no key to read, the load must neither switch an event on nor invent a macro, so the
    // state checked here is that of a new object.
    for (const EventAssociation& a : settings.associations) {
        SCOPED_TRACE(a.event->name);
        EXPECT_FALSE(a.enabled);
        EXPECT_TRUE(a.macros.empty());
    }
    EXPECT_FALSE(settings.Disable);
    EXPECT_FALSE(settings.LoggingExec);
}

TEST_F(SettingsStore, SaveWritesTheWholeLayout) {
    settings.LoggingExec = true;
    Association(EVENT_FILE_OPENED).enabled = true;
    // Held in UTF-8; 表 has a trail byte 0x5C ('\\') in code page 932.
    Association(EVENT_FILE_OPENED).macros = {{"C:\\m\\a.jsee", 3}, {"C:\\m\\表.jsee", 5}, {"C:\\m\\café 𠮷.jsee", 6}};
    settings.Save();

    EXPECT_EQ(1u, DwordOf(TestHive::Read(kPlugin, "LoggingExec")));
    EXPECT_EQ(0u, DwordOf(TestHive::Read(kPlugin, "Disable")));
    // Events without macros are part of the layout too: their subkeys exist, with Related and
    // Number stored as 0 instead of being left out.
    for (const EventAssociation& a : settings.associations) {
        SCOPED_TRACE(a.event->name);
        const std::string key = Event(a.event->name);
        ASSERT_TRUE(TestHive::KeyExists(key));
        const RawValue related = TestHive::Read(key, "Related");
        EXPECT_EQ(static_cast<DWORD>(REG_DWORD), related.type);
        EXPECT_EQ(a.enabled ? 1u : 0u, DwordOf(related));
        EXPECT_EQ(a.macros.size(), DwordOf(TestHive::Read(key, "Number")));
    }
    const std::string opened = Event("EVENT_FILE_OPENED");
    const struct {
        const char* name;
        DWORD type;
        std::string data;
    } values[] = {
        {"Macro1", REG_SZ, std::string("C:\\m\\a.jsee", 12)},  // the registry adds the zero
    };
    for (const auto& v : values) {
        SCOPED_TRACE(v.name);
        const RawValue raw = TestHive::Read(opened, v.name);
        EXPECT_EQ(v.type, raw.type);
        // The path has 11 characters and the expected string 12, so the comparison covers the
        // terminating zero as well as the text.
        EXPECT_EQ(v.data, std::string(raw.data.begin(), raw.data.end()));
    }
    // Every path a REG_SZ that a Unicode reader reads back exactly.
    EXPECT_EQ(static_cast<DWORD>(REG_SZ), TestHive::Read(opened, "Macro2").type);
    EXPECT_EQ(static_cast<DWORD>(REG_SZ), TestHive::Read(opened, "Macro3").type);
    EXPECT_EQ(u"C:\\m\\表.jsee", TestHive::ReadWideString(opened, "Macro2"));
    EXPECT_EQ(u"C:\\m\\café 𠮷.jsee", TestHive::ReadWideString(opened, "Macro3"));
    EXPECT_EQ(3u, DwordOf(TestHive::Read(opened, "Macro1.num")));
    EXPECT_EQ(5u, DwordOf(TestHive::Read(opened, "Macro2.num")));
    EXPECT_EQ(6u, DwordOf(TestHive::Read(opened, "Macro3.num")));
#ifdef _WIN32
    // And an old ANSI reader reads the one its code page holds as it always did.
    if (GetACP() == 932) {
        const RawValue ansi = TestHive::Read(opened, "Macro2");
        // Thirteen bytes: five for C:\m\, two for 表 (0x95 0x5C), five for .jsee and one for the
        // terminator.
        EXPECT_EQ(std::string("C:\\m\\\x95\x5C.jsee", 13), std::string(ansi.data.begin(), ansi.data.end()));
    }
#endif

    // Loading into a second object proves that the values came from the registry and not from what
    // settings still holds in memory.
    PluginSettings loaded;
    loaded.Load(kPluginKeyPath);
    EXPECT_TRUE(loaded.LoggingExec);
    // The literal index ties this check to the order of the associations, with EVENT_FILE_OPENED
    // at 11. Inserting a row before it would make these lines look at another event.
    EXPECT_TRUE(loaded.associations[11].enabled);
    ExpectMacros(Association(EVENT_FILE_OPENED).macros, loaded.associations[11]);
}

TEST_F(SettingsStore, LoadClosesGapsAndFillsMissingNumbersFromMyMacros) {
    // My Macros numbers start at 1, so zero.jsee is number 1 and one.jsee is number 2.
    TestHive::SetMyMacros({"C:\\m\\zero.jsee", "C:\\m\\one.jsee"});
    const std::string key = Event("EVENT_CHAR");
    TestHive::SetDword(key, "Related", 1);
    // Number is the highest position to look at, not the count of macros present: of positions 1
    // to 5, position 2 is absent and position 4 is empty, so three macros are loaded.
    TestHive::SetDword(key, "Number", 5);
    TestHive::SetString(key, "Macro1", "C:\\m\\one.jsee");  // no .num: looked up
    TestHive::SetString(key, "Macro3", "C:\\m\\gone.jsee");
    TestHive::SetDword(key, "Macro3.num", 0);                // 0: looked up, not there
    TestHive::SetString(key, "Macro4", "");                  // zero bytes: skipped
    TestHive::SetDword(key, "Macro4.num", 4);
    TestHive::SetString(key, "Macro5", "C:\\m\\zero.jsee");
    TestHive::SetDword(key, "Macro5.num", 9);                // taken as stored
    TestHive::SetString(key, "Macro6", "C:\\m\\beyond.jsee");  // above Number: ignored
    Load();
    EXPECT_TRUE(Association(EVENT_CHAR).enabled);
    // The survivors move together in the order of their positions. The first gets 2 from My
    // Macros, the second stays 0 because the lookup finds nothing, and the third keeps its stored
    // 9 although a lookup would have given 1.
    ExpectMacros({{"C:\\m\\one.jsee", 2}, {"C:\\m\\gone.jsee", 0}, {"C:\\m\\zero.jsee", 9}},
                 Association(EVENT_CHAR));
}

TEST_F(SettingsStore, NumberOfZeroOrBelowLoadsAnEmptyListButReadsRelated) {
    // The count is taken as a signed number: 0xFFFFFFFF is -1 and 0x80000000 is -2147483648, so
    // both fall under the same rule as 0.
    for (DWORD number : {0u, 0xFFFFFFFFu, 0x80000000u}) {
        SCOPED_TRACE(number);
        const std::string key = Event("EVENT_CLOSE");
        TestHive::SetDword(key, "Related", 1);
        TestHive::SetDword(key, "Number", number);
        TestHive::SetString(key, "Macro1", "C:\\m\\a.jsee");
        // Starts each round with a new association. Otherwise the enabled flag set by the round
        // before would hide a load that failed to read Related.
        Association(EVENT_CLOSE) = EventAssociation(EventRow(EVENT_CLOSE));
        // Gives the load something to clear: a count of zero or below has to replace the list in
        // memory with an empty one, not leave it alone.
        Association(EVENT_CLOSE).macros = {{"in memory", 1}};
        Load();
        EXPECT_TRUE(Association(EVENT_CLOSE).enabled);
        EXPECT_TRUE(Association(EVENT_CLOSE).macros.empty());
    }
}

TEST_F(SettingsStore, HugeNumberLoadsOnlyThePositionsThatExist) {
    // A hand-edited count must not walk two thousand million absent positions.
    const std::string key = Event("EVENT_CREATE");
    // The largest positive 32-bit signed count. Position 2147483647 is therefore still inside the
    // list, while 2147483648 lies one above it and must be dropped without wrapping round.
    TestHive::SetDword(key, "Number", 0x7FFFFFFF);
    TestHive::SetString(key, "Macro2147483647", "C:\\m\\last.jsee");
    TestHive::SetDword(key, "Macro2147483647.num", 3);
    TestHive::SetString(key, "Macro10", "C:\\m\\ten.jsee");
    TestHive::SetDword(key, "Macro10.num", 2);
    TestHive::SetString(key, "MACRO9", "C:\\m\\nine.jsee");  // names ignore letter case
    TestHive::SetDword(key, "macro9.NUM", 1);
    // A leading zero, a sign or no digits at all disqualifies a name. Were Macro09 read as 9, it
    // would compete with MACRO9 for the same position.
    TestHive::SetString(key, "Macro09", "C:\\m\\not-a-position.jsee");
    TestHive::SetString(key, "Macro-1", "C:\\m\\not-a-position.jsee");
    TestHive::SetString(key, "Macro2147483648", "C:\\m\\beyond.jsee");
    TestHive::SetString(key, "Macro", "C:\\m\\not-a-position.jsee");
    Load();
    // The order is that of the numbers, neither that of writing (last, ten, nine) nor that of the
    // names as text, where Macro10 would come before MACRO9.
    ExpectMacros({{"C:\\m\\nine.jsee", 1}, {"C:\\m\\ten.jsee", 2}, {"C:\\m\\last.jsee", 3}},
                 Association(EVENT_CREATE));
}

TEST_F(SettingsStore, ShorterSaveLeavesTheOldValuesAndLoadsShort) {
    Association(EVENT_SCROLL).macros = {{"a", 1}, {"b", 2}, {"c", 3}};
    settings.Save();
    Association(EVENT_SCROLL).macros = {{"z", 4}};
    settings.Save();
    const std::string key = Event("EVENT_SCROLL");
    // Number alone shortens the list. Positions 2 and 3 remain in the key with their old data, and
    // the load does not take them because they lie above the count of 1.
    EXPECT_EQ(1u, DwordOf(TestHive::Read(key, "Number")));
    for (const char* name : {"Macro2", "Macro2.num", "Macro3", "Macro3.num"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(TestHive::Read(key, name).exists);
    }
    PluginSettings loaded;
    loaded.Load(kPluginKeyPath);
    ExpectMacros({{"z", 4}}, loaded.associations[3]);
}

TEST_F(SettingsStore, EmptyPathIsSavedAsZeroBytesAndSkippedOnLoad) {
    // The empty path still takes up position 1 when saved, so "b" is written as Macro2; only the
    // load closes the gap.
    Association(EVENT_CHANGE).macros = {{"", 2}, {"b", 3}};
    settings.Save();
    const RawValue raw = TestHive::Read(Event("EVENT_CHANGE"), "Macro1");
    ASSERT_TRUE(raw.exists);
    EXPECT_EQ(static_cast<DWORD>(REG_SZ), raw.type);
    // Zero bytes means not even a terminator, and that is what the load recognises as an entry to
    // skip.
    EXPECT_TRUE(raw.data.empty());
    PluginSettings loaded;
    loaded.Load(kPluginKeyPath);
    ExpectMacros({{"b", 3}}, loaded.associations[2]);
}

TEST_F(SettingsStore, ReloadKeepsWhatTheRegistryNoLongerHolds) {
    Association(EVENT_SET_FOCUS).enabled = true;
    Association(EVENT_SET_FOCUS).macros = {{"focus", 1}};
    Association(EVENT_KILL_FOCUS).enabled = true;
    Association(EVENT_KILL_FOCUS).macros = {{"kill", 2}};
    settings.Disable = true;
    settings.Save();
    // Two kinds of loss are set up: one event loses its whole subkey, the other only its Related
    // value while its Number stays readable as 0.
    TestHive::DeleteTree(Event("EVENT_SET_FOCUS"));
    TestHive::DeleteValue(Event("EVENT_KILL_FOCUS"), "Related");
    TestHive::SetDword(Event("EVENT_KILL_FOCUS"), "Number", 0);
    TestHive::DeleteValue(kPlugin, "Disable");
    // Added after the save, so memory and registry differ. A load that finds no subkey has to keep
    // this entry along with the saved one.
    Association(EVENT_SET_FOCUS).macros.push_back({"memory", 5});
    Load();
    EXPECT_TRUE(settings.Disable) << "a missing value leaves its flag";
    EXPECT_TRUE(Association(EVENT_SET_FOCUS).enabled);
    ExpectMacros({{"focus", 1}, {"memory", 5}}, Association(EVENT_SET_FOCUS));
    EXPECT_TRUE(Association(EVENT_KILL_FOCUS).enabled) << "missing Related keeps memory's flag";
    EXPECT_TRUE(Association(EVENT_KILL_FOCUS).macros.empty()) << "but the list is replaced";
}

// An editor that sends only the events of every editor gets only their subkeys written; a
// later event's subkey, written in another editor, keeps what it holds.
TEST_F(SettingsStore, SaveWritesTheSubkeysOfTheEventsGivenOnly) {
    Association(EVENT_SAVING).enabled = true;
    Association(EVENT_SAVING).macros = {{"C:\\m\\trim.jsee", 2}};
    Association(EVENT_DOC_CLOSE).macros = {{"C:\\m\\note.jsee", 1}};
    settings.Save(EventsSentBy(0));
    // Checks both directions: a subkey exists for an event in the mask, and none was created for
    // an event outside it.
    for (const EventAssociation& a : settings.associations) {
        SCOPED_TRACE(a.event->name);
        EXPECT_EQ(TestHive::KeyExists(Event(a.event->name)), (a.event->flag & EventsSentBy(0)) != 0);
    }
    const auto dword = [](const std::string& key, const char* name) {
        const testing_support::RawValue value = TestHive::Read(key, name);
        // The filler differs from the 7, 1 and 2 expected below, so a missing value cannot satisfy
        // any of those checks.
        DWORD number = 0xFFFFFFFF;
        if (value.exists && value.data.size() == 4) std::memcpy(&number, value.data.data(), 4);
        return number;
    };
    // Memory holds one macro for this event, so a stored 7 shows whether a save touched the
    // subkey: it stays 7 if skipped and becomes 1 if written.
    TestHive::SetDword(Event("EVENT_DOC_CLOSE"), "Number", 7);
    settings.Save(EventsSentBy(4999));
    EXPECT_EQ(7u, dword(Event("EVENT_DOC_CLOSE"), "Number")) << "kept in an editor that does not send it";
    // 4999 and 5000 sit on either side of the point where EVENT_DOC_CLOSE joins the mask.
    // EVENT_SAVING is still outside it at 5000 and inside at 8000.
    settings.Save(EventsSentBy(5000));
    EXPECT_EQ(1u, dword(Event("EVENT_DOC_CLOSE"), "Number")) << "written in an editor that sends it";
    EXPECT_FALSE(TestHive::KeyExists(Event("EVENT_SAVING")));
    settings.Save(EventsSentBy(8000));
    EXPECT_EQ(1u, dword(Event("EVENT_SAVING"), "Related"));
    EXPECT_EQ(2u, dword(Event("EVENT_SAVING"), "Macro1.num"));
}

TEST_F(SettingsStore, RemoveSettingsDeletesThePluginKeyOnly) {
    settings.Save();
    // A sibling under the maker key, which the removal must leave in place together with the maker
    // key itself.
    TestHive::CreateKey(std::string(kMakerKeyPath) + "\\OtherPlugin");
    RemoveSettings();
    EXPECT_FALSE(TestHive::KeyExists(kPlugin));
    EXPECT_TRUE(TestHive::KeyExists(kMakerKeyPath));
    EXPECT_TRUE(TestHive::KeyExists(std::string(kMakerKeyPath) + "\\OtherPlugin"));

    settings.Save();  // recreates the whole layout
    for (const EventAssociation& a : settings.associations) {
        SCOPED_TRACE(a.event->name);
        EXPECT_TRUE(TestHive::Read(Event(a.event->name), "Number").exists);
    }
    EXPECT_TRUE(TestHive::Read(kPlugin, "LoggingExec").exists);
}

TEST_F(SettingsStore, RemoveSettingsWithForeignSubkeyKeepsThePluginKey) {
    settings.Save();
    TestHive::CreateKey(kPlugin + "\\Foreign");
    // The event subkeys go even though the plug-in key has to stay: a subkey that the settings do
    // not know keeps its parent alive, and is not deleted with it.
    RemoveSettings();
    EXPECT_TRUE(TestHive::KeyExists(kPlugin));
    EXPECT_TRUE(TestHive::KeyExists(kPlugin + "\\Foreign"));
    for (const EventAssociation& a : settings.associations) {
        SCOPED_TRACE(a.event->name);
        EXPECT_FALSE(TestHive::KeyExists(Event(a.event->name)));
    }
}

TEST_F(SettingsStore, RemoveSettingsWithoutMakerKeyIsQuiet) {
    TestHive::CreateKey("Software\\EmSoft\\EmEditorPlugIns");
    RemoveSettings();
    EXPECT_TRUE(TestHive::KeyExists("Software\\EmSoft\\EmEditorPlugIns"));
    // Looking for something to remove must not create the maker key on the way.
    EXPECT_FALSE(TestHive::KeyExists(kMakerKeyPath));
}

// The load as it was built before it enumerated the data: the switch and the
// count by name, the positions from a name-only enumeration, then three
// reads by name per position. The load must build exactly what this builds.
std::vector<MacroRef> LoadByName(const kbx::KRegistry& key, bool& enabled) {
    std::vector<MacroRef> macros;
    // Read ahead of the count, because a missing or non-positive count returns early and the
    // switch has to be taken over even then.
    key.ReadBool("Related", enabled);
    DWORD stored = 0;
    if (key.ReadDword("Number", stored) != ERROR_SUCCESS) return macros;
    const std::int32_t count = static_cast<std::int32_t>(stored);
    if (count <= 0) return macros;
    std::vector<std::string> names;
    EXPECT_EQ(key.ValueNames(names), ERROR_SUCCESS);
    std::vector<std::int64_t> positions;
    // Going through the positions on the outside puts them in ascending order whatever order the
    // names were enumerated in. The scan ends at 64, so a table case may only use positions up to
    // there, apart from 2147483647, which is added separately below.
    for (std::int64_t p = 1; p <= count && p <= 64; ++p) {
        for (const std::string& name : names) {
            std::string lower;
            for (char ch : name) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
            if (lower == "macro" + std::to_string(p)) positions.push_back(p);
        }
    }
    for (const std::string& name : names) {
        if (name == "Macro2147483647" && count == 0x7FFFFFFF) positions.push_back(0x7FFFFFFF);
    }
    for (std::int64_t p : positions) {
        MacroRef macro;
        const std::string name = "Macro" + std::to_string(p);
        if (key.ReadText(name.c_str(), macro.path) != ERROR_SUCCESS) continue;
        DWORD number = 0;
        // The result is not checked: number starts at 0, and 0 is what sends the path to the My
        // Macros lookup, just as a stored 0 does.
        key.ReadDword((name + ".num").c_str(), number);
        macro.number = static_cast<std::int32_t>(number);
        if (macro.number == 0) macro.number = MyMacrosSnapshot::Read().Find(macro.path);
        macros.push_back(macro);
    }
    return macros;
}

// Stores the bytes exactly as given: the size comes from the string, so inner zeros are kept and
// no terminator is added, and the type need not suit the data.
void SetRaw(const std::string& key, const char* name, DWORD type, const std::string& bytes) {
    TestHive::SetBytes(key, name, type, reinterpret_cast<const BYTE*>(bytes.data()),
                       static_cast<DWORD>(bytes.size()));
}

// The first bytes of the value as it lies in memory, so on a little-endian machine Le(3, 2) is 03
// 00. At most 4 may be asked for, the size of a DWORD.
std::string Le(DWORD value, std::size_t bytes) { return std::string(reinterpret_cast<const char*>(&value), bytes); }

TEST_F(SettingsStore, HostileSubkeysLoadAsTheReadsByNameDo) {
    // These get the numbers 1 to 4, so a lookup that succeeds gives a number other than 0. A path
    // that reads as "A", for example, becomes 2.
    TestHive::SetMyMacros({"C:\\m\\zero.jsee", "A", "abc", std::string(5000, 'x')});
    const std::string longPath(5000, 'x');  // larger than the enumeration's buffer
    // A case is the whole content of one event subkey and states no expected result, since
    // LoadByName supplies that. Data with inner or trailing zeros is built with an explicit
    // length, because a plain literal would end at its first zero.
    const struct {
        const char* what;
        std::vector<std::tuple<const char*, DWORD, std::string>> values;
    } cases[] = {
        {"switch and count of wrong types",
         {{"Related", REG_SZ, std::string("ab\0", 3)}, {"Number", REG_BINARY, Le(3, 2)},
          {"Macro1", REG_SZ, "C:\\m\\zero.jsee"}, {"Macro3", REG_SZ, "abc"}}},
        {"switch too long for a DWORD, count as a string",
         {{"Related", REG_BINARY, std::string(8, '\1')}, {"Number", REG_SZ, std::string("\2", 1)},
          {"Macro1", REG_SZ, "C:\\m\\zero.jsee"}, {"Macro2", REG_SZ, "abc"}}},
        {"count of zero bytes", {{"Number", REG_BINARY, ""}, {"Macro1", REG_SZ, "abc"}}},
        {"count too long", {{"Number", REG_BINARY, Le(2, 4) + "xx"}, {"Macro1", REG_SZ, "abc"}}},
        {"paths of every shape",
         {{"Related", REG_DWORD, Le(7, 4)}, {"Number", REG_DWORD, Le(9, 4)},
          {"Macro1", REG_DWORD, Le(0x41, 4)},             // "A"
          {"Macro2", REG_SZ, "abc"},                      // no terminator
          {"Macro3", REG_SZ, std::string("ab\0cd", 5)},   // inner zero
          {"Macro4", REG_BINARY, ""},                     // zero bytes: skipped
          {"Macro5", REG_EXPAND_SZ, "\x95\x5C\x8E\xA6"},  // 表示
          {"Macro6", REG_SZ, longPath},
          {"Macro7", REG_MULTI_SZ, std::string("one\0two\0\0", 9)},
          {"Macro10", REG_SZ, "above the count"}}},
        {"stored numbers of every shape",
         {{"Number", REG_DWORD, Le(6, 4)},
          {"Macro1", REG_SZ, "abc"}, {"Macro1.num", REG_BINARY, Le(5, 2)},
          {"Macro2", REG_SZ, "abc"}, {"Macro2.num", REG_BINARY, Le(5, 4) + "zz"},  // too long: looked up
          {"Macro3", REG_SZ, "A"}, {"Macro3.num", REG_SZ, std::string("\x07", 1)},
          {"Macro4", REG_SZ, "abc"}, {"Macro4.num", REG_BINARY, ""},
          {"Macro5", REG_SZ, "A"}, {"Macro5.num", REG_DWORD, Le(0, 4)},
          {"Macro6.num", REG_DWORD, Le(3, 4)}}},               // a number without its path
        {"letter case and names that are no positions",
         {{"RELATED", REG_DWORD, Le(1, 4)}, {"nUmBeR", REG_DWORD, Le(12, 4)},
          {"MACRO2", REG_SZ, "abc"}, {"macro2.NUM", REG_DWORD, Le(8, 4)},
          {"mAcRo1", REG_SZ, "A"}, {"Macro01", REG_SZ, "not a position"},
          {"Macro+3", REG_SZ, "not a position"}, {"Macro 4", REG_SZ, "not a position"},
          {"Macro5.num.num", REG_DWORD, Le(1, 4)}, {"Macro5", REG_SZ, "C:\\m\\zero.jsee"},
          {"Macro12", REG_SZ, "last"}, {"Macro13", REG_SZ, "above"}}},
        {"huge count",
         {{"Number", REG_DWORD, Le(0x7FFFFFFF, 4)}, {"Macro2147483647", REG_SZ, "abc"},
          {"Macro3", REG_SZ, "A"}, {"Macro2147483648", REG_SZ, "beyond"}}},
    };
    // An event of every editor and one of later editors.
    for (const std::uint32_t flag : {EVENT_CHAR, EVENT_SAVING}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.what);
            const std::string key = Event(EventRow(flag).name);
            SCOPED_TRACE(key);
            // Clears what the previous case left, since the cases use the same value names and a
            // leftover would become part of the next one.
            TestHive::DeleteTree(key);
            for (const auto& [name, type, bytes] : c.values) SetRaw(key, name, type, bytes);
            const kbx::KRegistry root = kbx::KRegistry::Root(HKEY_CURRENT_USER);
            kbx::KRegistry event = root.OpenSubKey(key, KEY_READ);
            ASSERT_TRUE(event.IsOpen());
            // A switch that cannot be read leaves the flag as it was. Trying both starting values
            // tells that apart from a load that sets a fixed default.
            for (bool before : {false, true}) {
                EventAssociation expected(EventRow(flag));
                expected.enabled = before;
                expected.macros = LoadByName(event, expected.enabled);
                EventAssociation loaded(EventRow(flag));
                loaded.enabled = before;
                // No expected list contains this entry, so it shows up as a failure if the load
                // appends to the old list or keeps it.
                loaded.macros = {{"in memory", 1}};
                loaded.LoadFrom(event);
                EXPECT_EQ(expected.enabled, loaded.enabled) << "enabled before: " << before;
                ExpectMacros(expected.macros, loaded);
            }
        }
    }
}

// A bound macro's conditions beside it: written only for a macro that has
// them, as the user typed them (an entry that can match nothing and every
// character kept), deleted for a macro that has none any more and past the
// list's end; read back whole, a value too large for the enumeration's
// buffer by name.
TEST_F(SettingsStore, ConditionsRoundTripBesideTheirMacro) {
    std::string thousand;
    // Builds *.x0;*.x1 and so on up to *.x999: 3000 characters of prefixes, 2890 digits and 999
    // separators, 6889 in all.
    for (int i = 0; i < 1000; ++i) thousand += (i ? ";*.x" : "*.x") + std::to_string(i);
    const std::string key = Event("EVENT_CHAR");
    // A reference to the list inside settings, so the assignment further down changes what the
    // second save writes.
    auto& macros = Association(EVENT_CHAR).macros;
    macros = {{"C:\\m\\a.jsee", 1, "*.py;;!C:\\表\\*.py;", "Python;"},
              {"C:\\m\\b.jsee", 2},
              {"C:\\m\\c.jsee", 3, thousand, ""},
              {"C:\\m\\d.jsee", 4, "", "café 𠮷"}};
    settings.Save();
    EXPECT_EQ(u"*.py;;!C:\\表\\*.py;", TestHive::ReadWideString(key, "Macro1.files"));
    EXPECT_EQ(static_cast<DWORD>(REG_SZ), TestHive::Read(key, "Macro1.configs").type);
    // A macro without a condition gets no value at all, not an empty one.
    for (const char* none : {"Macro2.files", "Macro2.configs", "Macro3.configs", "Macro4.files"}) {
        SCOPED_TRACE(none);
        EXPECT_FALSE(TestHive::Read(key, none).exists);
    }
    PluginSettings loaded;
    loaded.Load(kPluginKeyPath);
    // The index comes from the flag, so this check does not depend on the order of the events.
    const EventAssociation& back = loaded.associations[loaded.FirstMatch(EVENT_CHAR)];
    ASSERT_EQ(macros.size(), back.macros.size());
    for (std::size_t i = 0; i < macros.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(macros[i].path, back.macros[i].path);
        EXPECT_EQ(macros[i].files, back.macros[i].files);
        EXPECT_EQ(macros[i].configs, back.macros[i].configs);
    }
    // The first loses its file condition, the second gains one, the last two go.
    macros = {{"C:\\m\\a.jsee", 1, "", "Python;"}, {"C:\\m\\b.jsee", 2, "*.md", ""}};
    settings.Save();
    EXPECT_FALSE(TestHive::Read(key, "Macro1.files").exists);
    EXPECT_TRUE(TestHive::Read(key, "Macro1.configs").exists);
    EXPECT_EQ(u"*.md", TestHive::ReadWideString(key, "Macro2.files"));
    for (const char* gone : {"Macro3.files", "Macro4.configs"}) {
        SCOPED_TRACE(gone);
        EXPECT_FALSE(TestHive::Read(key, gone).exists) << "past the end: an older DLL's next macro there would take it";
    }
    // Number already hides the old path and number from a load, so they may stay; only the
    // conditions past the end are deleted.
    EXPECT_TRUE(TestHive::Read(key, "Macro3").exists) << "the rest of a shorter save stays as it always did";
}

// A list without conditions is saved exactly as an older DLL saves it; an
// empty value is no condition, and one of another type reads as every text
// of the layout reads (its bytes up to the first zero).
TEST_F(SettingsStore, ConditionsLeaveTheOlderLayoutAsItWas) {
    Association(EVENT_CHAR).macros = {{"C:\\m\\a.jsee", 1}, {"C:\\m\\b.jsee", 2}};
    settings.Save();
    const std::string key = Event("EVENT_CHAR");
    std::vector<std::string> names = TestHive::ValueNames(key);
    // Sorted so that the comparison does not depend on the order in which the names are
    // enumerated.
    std::sort(names.begin(), names.end());
    // Comparing the complete set of names shows that a list without conditions leaves no .files or
    // .configs value behind, not even an empty one.
    EXPECT_EQ(names, (std::vector<std::string>{"Macro1", "Macro1.num", "Macro2", "Macro2.num", "Number", "Related"}));
    // Stored as the bytes 07 00 00 00, so the text up to the first zero is the single character
    // 0x07.
    TestHive::SetDword(key, "Macro1.files", 7);
    TestHive::SetString(key, "Macro2.configs", "");
    TestHive::SetString(key, "MACRO2.FILES", "*.py");  // names are read without letter case
    PluginSettings loaded;
    loaded.Load(kPluginKeyPath);
    const EventAssociation& back = loaded.associations[loaded.FirstMatch(EVENT_CHAR)];
    ASSERT_EQ(2u, back.macros.size());
    EXPECT_EQ("\x07", back.macros[0].files);
    EXPECT_EQ("", back.macros[1].configs);
    EXPECT_EQ("*.py", back.macros[1].files);
}

#ifndef _WIN32
// One request per stored value and one for the end of the list; the numbers
// stored, so My Macros is not read.
TEST_F(SettingsStore, LoadMakesOneRequestPerStoredValue) {
    const std::string key = Event("EVENT_CHAR");
    TestHive::SetDword(key, "Related", 1);
    TestHive::SetDword(key, "Number", 20);
    for (int p = 1; p <= 20; ++p) {
        const std::string name = "Macro" + std::to_string(p);
        TestHive::SetString(key, name.c_str(), "C:\\m\\" + std::to_string(p) + ".jsee");
        TestHive::SetDword(key, (name + ".num").c_str(), static_cast<DWORD>(p));
    }
    SetRaw(key, "Macro21", REG_SZ, std::string(5000, 'x'));  // above the count: never read by name
    const kbx::KRegistry root = kbx::KRegistry::Root(HKEY_CURRENT_USER);
    kbx::KRegistry event = root.OpenSubKey(key, KEY_READ);
    EventAssociation loaded(EventRow(EVENT_CHAR));
    // Reset after the seeding and the opening of the key, so that only the requests made by
    // LoadFrom are counted.
    standin::ResetRegistryCallCount();
    loaded.LoadFrom(event);
    // Twenty paths, twenty numbers, Related, Number and Macro21 make the 43 values, and the two
    // extra requests bring the total to 45.
    EXPECT_EQ(43u + 1u + 1u, standin::RegistryCallCount()) << "43 values, the large one's name again, the end";
    EXPECT_EQ(20u, loaded.macros.size());
}
#endif

}  // namespace
