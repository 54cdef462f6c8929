// The two ways into the configuration dialog: OnCommand reloads the settings
// first, the properties request (0x901) does not; OK adopts and saves,
// anything else changes nothing.
#include <windows.h>

#include <cstring>
#include <string>
#include <vector>

#include "PluginDllFixture.h"

namespace plugin_dll_tests {
namespace {

using testing_support::RawValue;
using testing_support::TestHive;

#ifdef BRAMBLEHOOK_HAS_CONFIG_DIALOG
constexpr std::size_t kDialogsShown = 1;
#else
// A build without the user interface opens no dialog: the sequence ends unconfirmed.
constexpr std::size_t kDialogsShown = 0;
#endif

const std::vector<std::string> kMyMacros = {
    "C:\\Macros\\one.jsee", "C:\\Macros\\two.jsee", "C:\\Macros\\tidy.jsee",
    "C:\\Macros\\four.jsee", "C:\\Macros\\stamp.jsee",
};

std::string StringValue(const std::string& key, const char* name) {
    const RawValue value = TestHive::Read(key, name);
    std::string text(value.data.begin(), value.data.end());
    while (!text.empty() && text.back() == '\0') text.pop_back();
    return value.exists ? text : "(missing)";
}

DWORD DwordValue(const std::string& key, const char* name) {
    const RawValue value = TestHive::Read(key, name);
    DWORD number = 0xFFFFFFFF;
    if (value.exists && value.data.size() == 4) std::memcpy(&number, value.data.data(), 4);
    return number;
}

class ConfigSequenceTest : public PluginDllTest {
protected:
    // Memory: EVENT_FILE_OPENED runs macros 3 and 5. Then the registry is
    // changed behind the plug-in's back to run macro 1 only.
    void LoadThenChangeRegistry() {
        TestHive::SetMyMacros(kMyMacros);
        BindInRegistry("EVENT_FILE_OPENED", true, {kMyMacros[2], kMyMacros[4]}, {3, 5});
        Load();
        BindInRegistry("EVENT_FILE_OPENED", true, {kMyMacros[0]}, {1});
    }

    std::vector<WPARAM> FileOpenedRuns() {
        Host().ClearReceived();
        Host().FireEvent(0x8000, 0);
        return MacroCommands();
    }

    void ExpectRegistryRunsMacroOneOnly() {
        EXPECT_EQ(DwordValue(Key("EVENT_FILE_OPENED"), "Number"), 1u);
        EXPECT_EQ(StringValue(Key("EVENT_FILE_OPENED"), "Macro1"), kMyMacros[0]);
        EXPECT_EQ(TestHive::ValueNames(Key("EVENT_FILE_OPENED")).size(), 4u);
        EXPECT_FALSE(TestHive::KeyExists(Key("EVENT_CHANGE"))) << "something was saved";
    }
};

TEST_F(ConfigSequenceTest, PropertiesCancelledLeavesMemoryAndRegistry) {
    LoadThenChangeRegistry();
    LRESULT result = -1;
    const auto answered = Answering({IDCANCEL}, [&] { result = Host().Request(0x901, 0, 0); });
    EXPECT_EQ(result, 1);
    EXPECT_EQ(answered.size(), kDialogsShown);
    EXPECT_EQ(FileOpenedRuns(), (std::vector<WPARAM>{0x2402, 0x2404})) << "no reload";
    ExpectRegistryRunsMacroOneOnly();
}

TEST_F(ConfigSequenceTest, CommandCancelledKeepsTheReloadAndWritesNothing) {
    LoadThenChangeRegistry();
    const auto answered = Answering({IDCANCEL}, [&] { Host().RunCommand(); });
    EXPECT_EQ(answered.size(), kDialogsShown);
    EXPECT_EQ(FileOpenedRuns(), (std::vector<WPARAM>{0x2400})) << "the reload stays";
    ExpectRegistryRunsMacroOneOnly();
}

TEST_F(ConfigSequenceTest, CommandWithoutThePluginKeyKeepsMemory) {
    TestHive::SetMyMacros(kMyMacros);
    BindInRegistry("EVENT_FILE_OPENED", true, {kMyMacros[2], kMyMacros[4]}, {3, 5});
    Load();
    TestHive::DeleteTree(Key(""));
    Answering({IDCANCEL}, [&] { Host().RunCommand(); });
    EXPECT_EQ(FileOpenedRuns(), (std::vector<WPARAM>{0x2402, 0x2404}));
    EXPECT_FALSE(TestHive::KeyExists(Key("")));
}

#ifdef BRAMBLEHOOK_HAS_CONFIG_DIALOG

TEST_F(ConfigSequenceTest, PropertiesConfirmedSavesTheSettingsInMemory) {
    LoadThenChangeRegistry();
    LRESULT result = -1;
    const auto answered = Answering({IDOK}, [&] { result = Host().Request(0x901, 0, 0); });
    EXPECT_EQ(result, 1);
    ASSERT_EQ(answered.size(), 1u);
    EXPECT_EQ(FileOpenedRuns(), (std::vector<WPARAM>{0x2402, 0x2404}));
    const std::string key = Key("EVENT_FILE_OPENED");
    EXPECT_EQ(DwordValue(key, "Number"), 2u);
    EXPECT_EQ(StringValue(key, "Macro1"), kMyMacros[2]);
    EXPECT_EQ(StringValue(key, "Macro2"), kMyMacros[4]);
    EXPECT_EQ(DwordValue(key, "Related"), 1u);
    EXPECT_EQ(DwordValue(Key(""), "Disable"), 0u);
    EXPECT_EQ(DwordValue(Key(""), "LoggingExec"), 0u);
    for (const char* name : {"EVENT_CHANGE", "EVENT_CREATE", "EVENT_SET_FOCUS", "EVENT_CLOSE"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(DwordValue(Key(name), "Number"), 0u);
    }
}

TEST_F(ConfigSequenceTest, CommandConfirmedWithoutThePluginKeyCreatesIt) {
    TestHive::SetMyMacros(kMyMacros);
    BindInRegistry("EVENT_FILE_OPENED", true, {kMyMacros[2], kMyMacros[4]}, {3, 5});
    TestHive::SetDword(Key(""), "LoggingExec", 1);
    Load();
    TestHive::DeleteTree(Key(""));
    const auto answered = Answering({IDOK}, [&] { Host().RunCommand(); });
    ASSERT_EQ(answered.size(), 1u);
    ASSERT_TRUE(TestHive::KeyExists(Key("")));
    EXPECT_EQ(DwordValue(Key(""), "LoggingExec"), 1u);
    EXPECT_EQ(DwordValue(Key("EVENT_FILE_OPENED"), "Number"), 2u);
    EXPECT_EQ(StringValue(Key("EVENT_FILE_OPENED"), "Macro2"), kMyMacros[4]);
}

TEST_F(ConfigSequenceTest, TheDialogIsModalInsideTheCall) {
    Load();
    const auto answered = Answering({IDCANCEL}, [&] { Host().Request(0x901, 0, 0); });
    ASSERT_EQ(answered.size(), 1u);
    EXPECT_EQ(answered[0].button, IDCANCEL);
    EXPECT_TRUE(answered[0].queued);
}

#endif

}  // namespace
}  // namespace plugin_dll_tests
