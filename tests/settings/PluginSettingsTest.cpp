/*
 * Checks how settings are built and copied in memory, before anything is loaded into them. A
 * single association is first built from a flag and compared with its catalogue texts. The
 * settings object is then checked as a row of fifteen associations in a fixed order, and
 * g_settings is checked for the same start. The last test changes a copy, looks for effects on its
 * source, then assigns it back. The order matters to callers that use plain indexes, such as 11
 * for EVENT_FILE_OPENED.
 */
#include "PluginSettings.h"

#include <gtest/gtest.h>

#include "Cp932.h"
#include "EventCatalogue.h"

using testing_support::Cp932;

namespace {

// A flag without a row still gives a valid association: it keeps the flag and has empty texts and
// no attributes. Rows are matched by equality, not by bit, so 0x8400, which joins 0x8000 and
// 0x400, finds neither of their rows.
TEST(EventAssociation, TakesItsTextsFromTheRowWithEqualFlag) {
    const struct {
        std::uint32_t flag;
        const char* name;
        const char* description;  // UTF-8
        std::uint32_t attributes;
    } cases[] = {
        {0x20, "EVENT_CARET_MOVED", "カーソル位置が移動した時", 0x10},
        {0x400, "EVENT_CREATE", "EmEditor が起動した直後とプラグインを追加した時", 0},
        {0x1, "", "", 0},
        {0, "", "", 0},
        {0x8400, "", "", 0},  // two event bits are no row's flag
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "flag 0x" << std::hex << c.flag);
        EventAssociation association(c.flag);
        EXPECT_EQ(c.flag, association.flag);
        EXPECT_EQ(c.name, association.name);
        EXPECT_EQ(Cp932(c.description), association.description);
        EXPECT_EQ(c.attributes, association.attributes);
        EXPECT_FALSE(association.enabled);
        EXPECT_TRUE(association.macros.empty());
    }
}

TEST(PluginSettings, ConstructedInTheSettingsOrderAllOff) {
    const char* const order[] = {
        "EVENT_CARET_MOVED", "EVENT_CHAR",       "EVENT_CHANGE",         "EVENT_SCROLL",
        "EVENT_SEL_CHANGED", "EVENT_MODIFIED",   "EVENT_KILL_FOCUS",     "EVENT_SET_FOCUS",
        "EVENT_CONFIG_CHANGED", "EVENT_CLOSE",   "EVENT_CREATE",         "EVENT_FILE_OPENED",
        "EVENT_SAVING",      "EVENT_DOC_SEL_CHANGED", "EVENT_DOC_CLOSE",
    };
    // Runs parallel to the names above, so both lists must change together: index 11 is
    // EVENT_FILE_OPENED with 0x8000.
    const std::uint32_t flags[] = {0x20,   0x4000, 0x200, 0x80,  0x10,  0x40,       0x1000,     0x2000,
                                   0x100,  0x800,  0x400, 0x8000, 0x04000000, 0x00040000, 0x00100000};
    const PluginSettings settings;
    ASSERT_EQ(15u, settings.associations.size());
    for (std::size_t i = 0; i < 15; ++i) {
        SCOPED_TRACE(order[i]);
        const EventAssociation& a = settings.associations[i];
        EXPECT_EQ(order[i], a.name);
        EXPECT_EQ(flags[i], a.flag);
        EXPECT_FALSE(a.enabled);
        EXPECT_TRUE(a.macros.empty());
        const EventAssociation fromCatalogue(flags[i]);
        EXPECT_EQ(fromCatalogue.description, a.description);
        EXPECT_EQ(fromCatalogue.attributes, a.attributes);
        EXPECT_FALSE(a.description.empty());
    }
    EXPECT_FALSE(settings.Disable);
    EXPECT_FALSE(settings.LoggingExec);
}

// Holds only while no other test in the same process changes g_settings, because nothing here
// resets it first.
TEST(PluginSettings, GlobalInstanceStartsAsConstructed) {
    ASSERT_EQ(15u, g_settings.associations.size());
    EXPECT_EQ("EVENT_CARET_MOVED", g_settings.associations.front().name);
    EXPECT_EQ("EVENT_DOC_CLOSE", g_settings.associations.back().name);
    EXPECT_FALSE(g_settings.Disable);
    EXPECT_FALSE(g_settings.LoggingExec);
}

TEST(PluginSettings, CopiesAreDeepAndAssignmentAdoptsTheCopy) {
    PluginSettings original;
    original.associations[11].enabled = true;
    original.associations[11].macros.push_back({"C:\\Macros\\a.jsee", 1});

    PluginSettings copy(original);
    copy.associations[11].macros.push_back({"C:\\Macros\\b.jsee", 2});
    copy.associations[11].macros[0].path = "C:\\Macros\\changed.jsee";
    copy.associations[0].enabled = true;
    copy.Disable = true;
    copy.LoggingExec = true;

    ASSERT_EQ(1u, original.associations[11].macros.size());
    EXPECT_EQ("C:\\Macros\\a.jsee", original.associations[11].macros[0].path);
    EXPECT_FALSE(original.associations[0].enabled);
    EXPECT_FALSE(original.Disable);

    original = copy;
    ASSERT_EQ(15u, original.associations.size());
    for (std::size_t i = 0; i < 15; ++i) {
        SCOPED_TRACE(original.associations[i].name);
        const EventAssociation& a = original.associations[i];
        const EventAssociation& b = copy.associations[i];
        EXPECT_EQ(b.enabled, a.enabled);
        ASSERT_EQ(b.macros.size(), a.macros.size());
        for (std::size_t m = 0; m < a.macros.size(); ++m) {
            EXPECT_EQ(b.macros[m].path, a.macros[m].path);
            EXPECT_EQ(b.macros[m].number, a.macros[m].number);
        }
    }
    EXPECT_TRUE(original.Disable);
    EXPECT_TRUE(original.LoggingExec);
    // Emptied after the assignment to show that the two lists share nothing: the assigned object
    // keeps both entries, the changed path and b.jsee.
    copy.associations[11].macros.clear();
    EXPECT_EQ(2u, original.associations[11].macros.size());
}

}  // namespace
