/*
 * Exercises the settings model in memory: an EventAssociation built from a catalogue row, the
 * reordering of its macros, and PluginSettings as constructed, copied and assigned. No test here
 * loads or saves. Events are compared by address, so an association has to point into
 * EventCatalogue and not at a copy of the row. Rows are walked in catalogue order while
 * associations follows the settings order, and row.position leads from one to the other.
 */
#include "PluginSettings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EventCatalogue.h"

namespace {

TEST(EventAssociation, PointsAtItsRowAndBindsNothing) {
    for (std::size_t i = 0; i < kEventCount; ++i) {
        const EventInfo& row = EventCatalogue[i];
        SCOPED_TRACE(row.name);
        const EventAssociation association(row);
        EXPECT_EQ(&row, association.event);
        EXPECT_FALSE(association.enabled);
        EXPECT_TRUE(association.macros.empty());
        const EventAssociation copy(association);
        EXPECT_EQ(&row, copy.event) << "a copy points at the same row";
    }
}

// Up swaps an entry with the one before it, down with the one after: index 1 up turns a, b, c into
// b, a, c. Both the index and its neighbour must be in range. Index 3 up and -1 down each have a
// valid neighbour, 2 and 0, yet must change nothing.
TEST(EventAssociation, MoveMacroSwapsWithTheNeighbourOrDoesNothing) {
    struct Case {
        int index;
        bool up;
        std::vector<std::string> order;
    } cases[] = {
        {1, true, {"b", "a", "c"}},  {0, false, {"b", "a", "c"}}, {2, false, {"a", "b", "c"}},
        {0, true, {"a", "b", "c"}},  {3, true, {"a", "b", "c"}},  {-1, true, {"a", "b", "c"}},
        {-1, false, {"a", "b", "c"}}, {2, true, {"a", "c", "b"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.index) + (c.up ? " up" : " down"));
        EventAssociation association(EventRow(EVENT_CARET_MOVED));
        association.macros = {{"a", 1}, {"b", 2}, {"c", 3}};
        association.MoveMacro(c.index, c.up);
        std::vector<std::string> order;
        for (const MacroRef& m : association.macros) {
            order.push_back(m.path);
            // Each number starts as its letter's place, 'b' - 'a' + 1 = 2, so a swap of paths
            // alone would show here.
            EXPECT_EQ(m.number, m.path[0] - 'a' + 1) << "path and number move together";
        }
        EXPECT_EQ(order, c.order);
    }
    EventAssociation empty(EventRow(EVENT_CARET_MOVED));
    empty.MoveMacro(0, false);
    EXPECT_TRUE(empty.macros.empty());
}

// Each row once, at its place in the settings order; both switches off.
TEST(PluginSettings, ConstructedInTheSettingsOrderAllOff) {
    const PluginSettings settings;
    ASSERT_EQ(kEventCount, settings.associations.size());
    for (std::size_t i = 0; i < kEventCount; ++i) {
        const EventInfo& row = EventCatalogue[i];
        SCOPED_TRACE(row.name);
        // Finding each row's own address at its position also proves that no two rows share a
        // position.
        const EventAssociation& a = settings.associations[row.position];
        EXPECT_EQ(&row, a.event);
        EXPECT_EQ(SettingsOrder[row.position], row.flag);
        EXPECT_FALSE(a.enabled);
        EXPECT_TRUE(a.macros.empty());
    }
    EXPECT_FALSE(settings.Disable);
    EXPECT_FALSE(settings.LoggingExec);
}

// g_settings is shared by the whole process, so this holds only while no test run before it has
// changed the object.
TEST(PluginSettings, GlobalInstanceStartsAsConstructed) {
    const PluginSettings constructed;
    ASSERT_EQ(constructed.associations.size(), g_settings.associations.size());
    for (std::size_t i = 0; i < constructed.associations.size(); ++i) {
        SCOPED_TRACE(constructed.associations[i].event->name);
        EXPECT_EQ(constructed.associations[i].event, g_settings.associations[i].event);
        EXPECT_FALSE(g_settings.associations[i].enabled);
        EXPECT_TRUE(g_settings.associations[i].macros.empty());
    }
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

    // The target already holds one macro and the copy two, so the sizes match only if assignment
    // replaces the list instead of adding to it.
    original = copy;
    ASSERT_EQ(kEventCount, original.associations.size());
    for (std::size_t i = 0; i < kEventCount; ++i) {
        SCOPED_TRACE(original.associations[i].event->name);
        const EventAssociation& a = original.associations[i];
        const EventAssociation& b = copy.associations[i];
        EXPECT_EQ(b.event, a.event);
        EXPECT_EQ(b.enabled, a.enabled);
        ASSERT_EQ(b.macros.size(), a.macros.size());
        for (std::size_t m = 0; m < a.macros.size(); ++m) {
            EXPECT_EQ(b.macros[m].path, a.macros[m].path);
            EXPECT_EQ(b.macros[m].number, a.macros[m].number);
        }
    }
    EXPECT_TRUE(original.Disable);
    EXPECT_TRUE(original.LoggingExec);
    // Clearing the copy must leave the target's two macros in place, which it would not if
    // assignment shared the list.
    copy.associations[11].macros.clear();
    EXPECT_EQ(2u, original.associations[11].macros.size());
}

}  // namespace
