#include "EventDispatch.h"
#include "EventMask.h"

#include <gtest/gtest.h>

#include <bitset>

#include "DispatchFixture.h"
#include "EditorInterface.h"
#ifndef _WIN32
#include "RegistryStandin.h"
#endif

using testing_support::DispatchTest;
using testing_support::TestHive;

namespace {

// Flattens the macro numbers in association order, so that two snapshots differ as soon as one
// number is renewed.
std::vector<std::int32_t> Numbers(const PluginSettings& settings) {
    std::vector<std::int32_t> numbers;
    for (const EventAssociation& a : settings.associations) {
        for (const MacroRef& m : a.macros) numbers.push_back(m.number);
    }
    return numbers;
}

// Every event that shares no bit with the mask must leave everything as it
// was: nothing sent, no create parameter kept, no number renewed, no line
// logged. Each value of the low sixteen bits and a few above is tried.
TEST_F(DispatchTest, EventsOutsideTheMaskActOnNothing) {
    // The list runs against the stored numbers: a is stored as 1 but stands at 2, b the other way
    // round. A renewal would therefore show up in Numbers.
    TestHive::SetMyMacros({"C:\\m\\b.jsee", "C:\\m\\a.jsee"});
    const struct {
        const char* what;
        bool disable;
        std::vector<std::uint32_t> enabled;   // with macros a (stored as 1) and b (as 2)
        std::vector<std::uint32_t> disabled;  // the same macros, association off
        std::uint32_t mask;
    } cases[] = {
        {"nothing bound", false, {}, {}, EVENT_CREATE | EVENT_MODIFIED | EVENT_SET_FOCUS},
        {"frequent events bound but switched off", false, {}, {EVENT_CHAR, EVENT_CARET_MOVED},
         EVENT_CREATE | EVENT_MODIFIED | EVENT_SET_FOCUS},
        {"one frequent event on, an earlier one off", false, {EVENT_CHAR}, {EVENT_CARET_MOVED},
         EVENT_CREATE | EVENT_MODIFIED | EVENT_SET_FOCUS | EVENT_CHAR},
        {"several on", false, {EVENT_FILE_OPENED, EVENT_SET_FOCUS, EVENT_SCROLL}, {},
         EVENT_CREATE | EVENT_MODIFIED | EVENT_SET_FOCUS | EVENT_FILE_OPENED | EVENT_SCROLL},
        {"Disable set", true, {EVENT_CHAR, EVENT_SET_FOCUS, EVENT_FILE_OPENED}, {},
         EVENT_CREATE | EVENT_MODIFIED},
    };
    settings.LoggingExec = true;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        settings = PluginSettings();
        settings.LoggingExec = true;
        settings.Disable = c.disable;
        for (std::uint32_t flag : c.enabled) Bind(flag, true, {{"C:\\m\\a.jsee", 1}, {"C:\\m\\b.jsee", 2}});
        for (std::uint32_t flag : c.disabled) Bind(flag, false, {{"C:\\m\\a.jsee", 1}, {"C:\\m\\b.jsee", 2}});
        const std::uint32_t mask = EventsThatCanAct(settings, 0);
        EXPECT_EQ(c.mask, mask);

        const std::vector<std::int32_t> numbers = Numbers(settings);
        // Fire passes 77, so a create parameter that was kept would replace this 5.
        state.savedCreateParam = 5;
        recorder.sent.clear();
#ifndef _WIN32
        standin::ResetRegistryCallCount();
#endif
        std::uint32_t tried = 0;
        for (std::uint32_t high : {0u, 0x10000u, 0x80000000u}) {
            for (std::uint32_t low = 0; low <= 0xFFFF; ++low) {
                const UINT events = high | low;
                if (events & mask) continue;
                Fire(events, 77);
                ++tried;
            }
        }
        // Each mask bit halves the low words that remain for each of the three high parts: the
        // five bits of "several on" leave 3 << 11 = 6144. The count proves that the loop did not
        // skip more than it should.
        EXPECT_EQ(3u << (16 - std::bitset<16>(mask).count()), tried);
        EXPECT_TRUE(recorder.sent.empty());
        EXPECT_EQ(5, state.savedCreateParam);
        EXPECT_EQ(numbers, Numbers(settings));
        EXPECT_EQ("", Log());
#ifndef _WIN32
        EXPECT_EQ(0u, standin::RegistryCallCount());
#endif
    }
}

TEST(EventMask, EveryBitUntilTheFirstComputationThenTheSettingsMask) {
    const std::uint32_t saved = g_eventMask;
    EXPECT_EQ(~std::uint32_t{0}, saved) << "nothing may be dropped before the settings are known";
    PluginSettings settings;
    settings.Disable = true;
    DispatchState state;
    state.versionAsked = true;
    RecomputeEventMask(settings, state);
    EXPECT_EQ(EVENT_CREATE | EVENT_MODIFIED, g_eventMask);
    g_eventMask = saved;
}

}  // namespace
