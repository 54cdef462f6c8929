#include "SettingsStore.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "EventFlags.h"
#include "KBXRegistry.h"
#include "PluginSettings.h"
#include "RegistryPaths.h"
#include "TestHive.h"

using testing_support::RawValue;
using testing_support::TestHive;

namespace {

const std::string kPlugin = kPluginKeyPath;

std::string Event(const char* name) { return kPlugin + "\\" + name; }

DWORD DwordOf(const RawValue& raw) {
    DWORD value = 0xBDBDBDBD;
    if (raw.data.size() == 4) std::memcpy(&value, raw.data.data(), 4);
    return value;
}

class SettingsStore : public ::testing::Test {
protected:
    TestHive hive;
    PluginSettings settings;

    EventAssociation& Association(std::uint32_t flag) {
        for (EventAssociation& a : settings.associations) {
            if (a.flag == flag) return a;
        }
        throw std::logic_error("no association");
    }
    void Load() { settings.Load(kPluginKeyPath); }

    static void ExpectMacros(const std::vector<MacroRef>& expected, const EventAssociation& a) {
        ASSERT_EQ(expected.size(), a.macros.size()) << a.name;
        for (std::size_t i = 0; i < expected.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(expected[i].path, a.macros[i].path);
            EXPECT_EQ(expected[i].number, a.macros[i].number);
        }
    }
};

TEST_F(SettingsStore, LoadWithoutKeyLeavesTheSettingsAsConstructed) {
    Load();
    for (const EventAssociation& a : settings.associations) {
        SCOPED_TRACE(a.name);
        EXPECT_FALSE(a.enabled);
        EXPECT_TRUE(a.macros.empty());
    }
    EXPECT_FALSE(settings.Disable);
    EXPECT_FALSE(settings.LoggingExec);
}

TEST_F(SettingsStore, SaveWritesTheWholeLayout) {
    settings.LoggingExec = true;
    Association(EVENT_FILE_OPENED).enabled = true;
    Association(EVENT_FILE_OPENED).macros = {{"C:\\m\\a.jsee", 3}, {"C:\\m\\\x95\x5C.jsee", 5}};
    settings.Save();

    EXPECT_EQ(1u, DwordOf(TestHive::Read(kPlugin, "LoggingExec")));
    EXPECT_EQ(0u, DwordOf(TestHive::Read(kPlugin, "Disable")));
    for (const EventAssociation& a : settings.associations) {
        SCOPED_TRACE(a.name);
        const std::string key = Event(a.name.c_str());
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
        {"Macro2", REG_SZ, std::string("C:\\m\\\x95\x5C.jsee", 13)},
    };
    for (const auto& v : values) {
        SCOPED_TRACE(v.name);
        const RawValue raw = TestHive::Read(opened, v.name);
        EXPECT_EQ(v.type, raw.type);
        EXPECT_EQ(v.data, std::string(raw.data.begin(), raw.data.end()));
    }
    EXPECT_EQ(3u, DwordOf(TestHive::Read(opened, "Macro1.num")));
    EXPECT_EQ(5u, DwordOf(TestHive::Read(opened, "Macro2.num")));

    PluginSettings loaded;
    loaded.Load(kPluginKeyPath);
    EXPECT_TRUE(loaded.LoggingExec);
    EXPECT_TRUE(loaded.associations[11].enabled);
    ExpectMacros(Association(EVENT_FILE_OPENED).macros, loaded.associations[11]);
}

TEST_F(SettingsStore, LoadClosesGapsAndFillsMissingNumbersFromMyMacros) {
    TestHive::SetMyMacros({"C:\\m\\zero.jsee", "C:\\m\\one.jsee"});
    const std::string key = Event("EVENT_CHAR");
    TestHive::SetDword(key, "Related", 1);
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
    ExpectMacros({{"C:\\m\\one.jsee", 2}, {"C:\\m\\gone.jsee", 0}, {"C:\\m\\zero.jsee", 9}},
                 Association(EVENT_CHAR));
}

TEST_F(SettingsStore, NumberOfZeroOrBelowLoadsAnEmptyListButReadsRelated) {
    for (DWORD number : {0u, 0xFFFFFFFFu, 0x80000000u}) {
        SCOPED_TRACE(number);
        const std::string key = Event("EVENT_CLOSE");
        TestHive::SetDword(key, "Related", 1);
        TestHive::SetDword(key, "Number", number);
        TestHive::SetString(key, "Macro1", "C:\\m\\a.jsee");
        Association(EVENT_CLOSE) = EventAssociation(EVENT_CLOSE);
        Association(EVENT_CLOSE).macros = {{"in memory", 1}};
        Load();
        EXPECT_TRUE(Association(EVENT_CLOSE).enabled);
        EXPECT_TRUE(Association(EVENT_CLOSE).macros.empty());
    }
}

TEST_F(SettingsStore, HugeNumberLoadsOnlyThePositionsThatExist) {
    // A hand-edited count must not walk two thousand million absent positions.
    const std::string key = Event("EVENT_CREATE");
    TestHive::SetDword(key, "Number", 0x7FFFFFFF);
    TestHive::SetString(key, "Macro2147483647", "C:\\m\\last.jsee");
    TestHive::SetDword(key, "Macro2147483647.num", 3);
    TestHive::SetString(key, "Macro10", "C:\\m\\ten.jsee");
    TestHive::SetDword(key, "Macro10.num", 2);
    TestHive::SetString(key, "MACRO9", "C:\\m\\nine.jsee");  // names ignore letter case
    TestHive::SetDword(key, "macro9.NUM", 1);
    TestHive::SetString(key, "Macro09", "C:\\m\\not-a-position.jsee");
    TestHive::SetString(key, "Macro-1", "C:\\m\\not-a-position.jsee");
    TestHive::SetString(key, "Macro2147483648", "C:\\m\\beyond.jsee");
    TestHive::SetString(key, "Macro", "C:\\m\\not-a-position.jsee");
    Load();
    ExpectMacros({{"C:\\m\\nine.jsee", 1}, {"C:\\m\\ten.jsee", 2}, {"C:\\m\\last.jsee", 3}},
                 Association(EVENT_CREATE));
}

TEST_F(SettingsStore, ShorterSaveLeavesTheOldValuesAndLoadsShort) {
    Association(EVENT_SCROLL).macros = {{"a", 1}, {"b", 2}, {"c", 3}};
    settings.Save();
    Association(EVENT_SCROLL).macros = {{"z", 4}};
    settings.Save();
    const std::string key = Event("EVENT_SCROLL");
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
    Association(EVENT_CHANGE).macros = {{"", 2}, {"b", 3}};
    settings.Save();
    const RawValue raw = TestHive::Read(Event("EVENT_CHANGE"), "Macro1");
    ASSERT_TRUE(raw.exists);
    EXPECT_EQ(static_cast<DWORD>(REG_SZ), raw.type);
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
    TestHive::DeleteTree(Event("EVENT_SET_FOCUS"));
    TestHive::DeleteValue(Event("EVENT_KILL_FOCUS"), "Related");
    TestHive::SetDword(Event("EVENT_KILL_FOCUS"), "Number", 0);
    TestHive::DeleteValue(kPlugin, "Disable");
    Association(EVENT_SET_FOCUS).macros.push_back({"memory", 5});
    Load();
    EXPECT_TRUE(settings.Disable) << "a missing value leaves its flag";
    EXPECT_TRUE(Association(EVENT_SET_FOCUS).enabled);
    ExpectMacros({{"focus", 1}, {"memory", 5}}, Association(EVENT_SET_FOCUS));
    EXPECT_TRUE(Association(EVENT_KILL_FOCUS).enabled) << "missing Related keeps memory's flag";
    EXPECT_TRUE(Association(EVENT_KILL_FOCUS).macros.empty()) << "but the list is replaced";
}

TEST_F(SettingsStore, RemoveSettingsDeletesThePluginKeyOnly) {
    settings.Save();
    TestHive::CreateKey(std::string(kMakerKeyPath) + "\\OtherPlugin");
    RemoveSettings();
    EXPECT_FALSE(TestHive::KeyExists(kPlugin));
    EXPECT_TRUE(TestHive::KeyExists(kMakerKeyPath));
    EXPECT_TRUE(TestHive::KeyExists(std::string(kMakerKeyPath) + "\\OtherPlugin"));

    settings.Save();  // recreates the whole layout
    for (const EventAssociation& a : settings.associations) {
        SCOPED_TRACE(a.name);
        EXPECT_TRUE(TestHive::Read(Event(a.name.c_str()), "Number").exists);
    }
    EXPECT_TRUE(TestHive::Read(kPlugin, "LoggingExec").exists);
}

TEST_F(SettingsStore, RemoveSettingsWithForeignSubkeyKeepsThePluginKey) {
    settings.Save();
    TestHive::CreateKey(kPlugin + "\\Foreign");
    RemoveSettings();
    EXPECT_TRUE(TestHive::KeyExists(kPlugin));
    EXPECT_TRUE(TestHive::KeyExists(kPlugin + "\\Foreign"));
    for (const EventAssociation& a : settings.associations) {
        SCOPED_TRACE(a.name);
        EXPECT_FALSE(TestHive::KeyExists(Event(a.name.c_str())));
    }
}

TEST_F(SettingsStore, RemoveSettingsWithoutMakerKeyIsQuiet) {
    TestHive::CreateKey("Software\\EmSoft\\EmEditorPlugIns");
    RemoveSettings();
    EXPECT_TRUE(TestHive::KeyExists("Software\\EmSoft\\EmEditorPlugIns"));
    EXPECT_FALSE(TestHive::KeyExists(kMakerKeyPath));
}

}  // namespace
