// The word syntax of the stand-in editor's scripts.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "EventCatalogue.h"
#include "ScriptWords.h"

namespace editor {
namespace {

// The bits of every event in the catalogue.
std::uint32_t EventBits() {
    // The test cases need at least one of the 32 bits to belong to no event. With all of them
    // taken, the stranger bit and the leftover number worked out from this value would both be 0.
    std::uint32_t bits = 0;
    for (std::size_t i = 0; i < kEventCount; ++i) bits |= EventCatalogue[i].flag;
    return bits;
}

// Upper-case digits without leading zeros, the form the expected names use for bits of no event.
// The longest result, 0xFFFFFFFF, takes 11 of the 16 bytes with its terminator.
std::string Hex(std::uint32_t value) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%X", static_cast<unsigned>(value));
    return text;
}

TEST(ScriptWordsTest, SplitsWordsAndKeepsTheRestOfTheLine) {
    // rests runs parallel to words: rests[i] is the line from word i to its end, with the blanks
    // inside kept and those at the end cut.
    struct Case {
        const char* line;
        std::vector<std::string> words;
        std::vector<std::string> rests;
    };
    // Quotes come off a word, but off a rest only when the quoted word is all of it: the last rest
    // of the load line is the bare path, while the reg line's third rest keeps its quotes because
    // Macro0 x follows. An empty quoted word still counts as a word, and a carriage return at the
    // end is dropped like a blank.
    const Case cases[] = {
        {"", {}, {}},
        {"   \t ", {}, {}},
        {"event EVENT_CREATE 5", {"event", "EVENT_CREATE", "5"}, {"event EVENT_CREATE 5", "EVENT_CREATE 5", "5"}},
        {"  macro 3 C:\\My Macros\\a b.jsee  ", {"macro", "3", "C:\\My", "Macros\\a", "b.jsee"},
         {"macro 3 C:\\My Macros\\a b.jsee", "3 C:\\My Macros\\a b.jsee", "C:\\My Macros\\a b.jsee",
          "Macros\\a b.jsee", "b.jsee"}},
        {"reg sz \"Software\\EmSoft\\EmEditor v3\\Macros\" Macro0 x",
         {"reg", "sz", "Software\\EmSoft\\EmEditor v3\\Macros", "Macro0", "x"},
         {"reg sz \"Software\\EmSoft\\EmEditor v3\\Macros\" Macro0 x",
          "sz \"Software\\EmSoft\\EmEditor v3\\Macros\" Macro0 x",
          "\"Software\\EmSoft\\EmEditor v3\\Macros\" Macro0 x", "Macro0 x", "x"}},
        {"load \"C:\\a b\\p.dll\"", {"load", "C:\\a b\\p.dll"}, {"load \"C:\\a b\\p.dll\"", "C:\\a b\\p.dll"}},
        {"echo \"\"", {"echo", ""}, {"echo \"\"", ""}},
        {"a\r", {"a"}, {"a"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // Both lists start filled, so the blank lines pass only if SplitWords clears what its
        // caller left there.
        std::vector<std::string> words = {"sentinel"};
        std::vector<std::string> rests = {"sentinel"};
        ASSERT_TRUE(SplitWords(c.line, words, rests));
        EXPECT_EQ(words, c.words);
        EXPECT_EQ(rests, c.rests);
    }
    std::vector<std::string> words;
    std::vector<std::string> rests;
    // A quote that is never closed fails the whole line instead of running to its end.
    EXPECT_FALSE(SplitWords("reg show \"Software\\open", words, rests));
}

TEST(ScriptWordsTest, ParsesNumbers) {
    struct Case {
        const char* text;
        bool ok;
        std::int64_t value;
    };
    // The upper limit is 32 bits unsigned: 4294967295 passes and 4294967296 does not. The 64-bit
    // result keeps -1 apart from 0xFFFFFFFF.
    const Case cases[] = {
        {"0", true, 0},           {"17", true, 17},           {"0x7D00", true, 0x7D00},
        {"-1", true, -1},         {"4294967295", true, 4294967295LL}, {"0xFFFFFFFF", true, 0xFFFFFFFFLL},
        {"4294967296", false, 0}, {"", false, 0},             {"-", false, 0},
        {"--1", false, 0},        {"+1", false, 0},           {"12x", false, 0},
        {"0x", false, 0},         {" 1", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // No case expects this value, so a parse that reports success without storing a number is
        // caught.
        std::int64_t value = 0x5A5A;
        EXPECT_EQ(ParseNumber(c.text, value), c.ok);
        if (c.ok) {
            EXPECT_EQ(value, c.value);
        }
    }
}

TEST(ScriptWordsTest, ParsesAndNamesEventFlags) {
    struct Case {
        std::string text;
        bool ok;
        std::uint32_t flags;
        std::string names;
    };
    // A bit of no event, whatever rows the catalogue has.
    const std::uint32_t stranger = (EventBits() + 1) & ~EventBits();
    // Adding 1 carries through the low set bits, so stranger is the lowest bit no event uses:
    // event bits 0xFFF0 would give 0x1. Names come out in ascending order of their bits, however
    // the text orders them: 0x8400 is EVENT_CREATE (0x400), then EVENT_FILE_OPENED (0x8000). Bits
    // without a name follow as one number, even when they are lower.
    const Case cases[] = {
        {"EVENT_FILE_OPENED", true, 0x8000, "EVENT_FILE_OPENED"},
        {"EVENT_CREATE|EVENT_FILE_OPENED", true, 0x8400, "EVENT_CREATE|EVENT_FILE_OPENED"},
        {"EVENT_FILE_OPENED|EVENT_CREATE", true, 0x8400, "EVENT_CREATE|EVENT_FILE_OPENED"},
        {"0x10", true, 0x10, "EVENT_SEL_CHANGED"},
        {"0", true, 0, "0x0"},
        {"EVENT_CHAR|" + Hex(stranger), true, 0x4000 | stranger, "EVENT_CHAR|" + Hex(stranger)},
        {"0xFFF0", true, 0xFFF0,
         "EVENT_SEL_CHANGED|EVENT_CARET_MOVED|EVENT_MODIFIED|EVENT_SCROLL|EVENT_CONFIG_CHANGED|"
         "EVENT_CHANGE|EVENT_CREATE|EVENT_CLOSE|EVENT_KILL_FOCUS|EVENT_SET_FOCUS|EVENT_CHAR|"
         "EVENT_FILE_OPENED"},
        {"0x04140000", true, 0x04140000, "EVENT_DOC_SEL_CHANGED|EVENT_DOC_CLOSE|EVENT_SAVING"},
        {"EVENT_SAVING|EVENT_DOC_CLOSE", true, 0x04100000, "EVENT_DOC_CLOSE|EVENT_SAVING"},
        {"event_create", false, 0, ""},
        {"EVENT_CREATE|", false, 0, ""},
        {"", false, 0, ""},
        {"-1", false, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::uint32_t flags = 0x5A5A;
        EXPECT_EQ(ParseEventFlags(c.text, flags), c.ok);
        if (!c.ok) continue;
        EXPECT_EQ(flags, c.flags);
        EXPECT_EQ(EventFlagNames(flags), c.names);
    }
    // Every bit: every event's name, and the bits of none as one number at the end.
    const std::string all = EventFlagNames(0xFFFFFFFF);
    // The leftover number stands last, so even the last name has a bar after it.
    for (std::size_t i = 0; i < kEventCount; ++i) {
        SCOPED_TRACE(EventCatalogue[i].name);
        EXPECT_NE(all.find(std::string(EventCatalogue[i].name) + "|"), std::string::npos) << all;
    }
    const std::string rest = "|" + Hex(~EventBits());
    EXPECT_EQ(all.compare(all.size() - rest.size(), rest.size(), rest), 0) << all;
}

TEST(ScriptWordsTest, NamesThePartThatIsNoEvent) {
    struct Case {
        const char* text;
        const char* unknown;
        const char* hint;  // its start
    };
    // A bar with nothing on one side yields an empty unknown part. -1 is refused here although
    // ParseNumber takes it, and a name wrong only in its case gets a hint of its own.
    const Case cases[] = {
        {"EVENT_NOPE", "EVENT_NOPE", "the events are EVENT_"},
        {"EVENT_CREATE|EVENT_NOPE|EVENT_CHAR", "EVENT_NOPE", "the events are "},
        {"EVENT_CREATE|", "", "the events are "},
        {"|EVENT_CREATE", "", "the events are "},
        {"event_Create", "event_Create", "names are upper case: EVENT_CREATE"},
        {"-1", "-1", "the events are "},
        {"0x10|0x1G", "0x1G", "the events are "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::uint32_t flags = 0;
        // Two cases expect an empty part, which an untouched empty string would match by accident.
        std::string unknown = "sentinel";
        EXPECT_FALSE(ParseEventFlags(c.text, flags, &unknown));
        EXPECT_EQ(unknown, c.unknown);
        EXPECT_EQ(UnknownEventHint(unknown).compare(0, std::strlen(c.hint), c.hint), 0)
            << UnknownEventHint(unknown);
    }
    // Every name is listed, and the list ends with numbers.
    const std::string list = UnknownEventHint("x");
    // Every name is listed once, in the ascending order of the events' bits.
    for (std::size_t i = 0; i < kEventCount; ++i) {
        const EventInfo& row = EventCatalogue[i];
        SCOPED_TRACE(row.name);
        // The space and the comma mark off the whole name, so EVENT_CREATE is not found inside
        // EVENT_CREATE_FRAME.
        const std::size_t at = list.find(std::string(" ") + row.name + ",");
        ASSERT_NE(at, std::string::npos) << list;
        for (std::size_t j = 0; j < kEventCount; ++j) {
            const EventInfo& other = EventCatalogue[j];
            if (other.flag <= row.flag) continue;
            // A missing other name gives npos and passes here; the assertion above catches it on
            // that name's own turn.
            EXPECT_LT(at, list.find(std::string(" ") + other.name + ",")) << other.name << " comes later";
        }
    }
    // 12 is the length of the expected ending.
    EXPECT_EQ(list.substr(list.size() - 12), ", or numbers");
    std::uint32_t flags = 0;
    std::string unknown = "kept";
    EXPECT_TRUE(ParseEventFlags("EVENT_CHAR|0x10", flags, &unknown));
    EXPECT_EQ(unknown, "kept");
}

// Blanks around a bar leave the flags one word; the words after them stay apart.
TEST(ScriptWordsTest, JoinsTheWordsAroundABar) {
    struct Case {
        std::vector<std::string> words;
        std::vector<std::string> joined;
    };
    // A bar at either edge of a word, or alone, joins its neighbours. A bar at the end and a
    // double bar stay as written, so ParseEventFlags can still refuse the empty part. An empty
    // word without a bar stays a word of its own.
    const Case cases[] = {
        {{"event", "EVENT_CHANGE", "|", "EVENT_CHAR"}, {"event", "EVENT_CHANGE|EVENT_CHAR"}},
        {{"event", "EVENT_CHANGE|", "EVENT_CHAR", "5"}, {"event", "EVENT_CHANGE|EVENT_CHAR", "5"}},
        {{"event", "EVENT_CHANGE", "|EVENT_CHAR", "|", "0x10", "7"}, {"event", "EVENT_CHANGE|EVENT_CHAR|0x10", "7"}},
        {{"event", "EVENT_CHANGE|EVENT_CHAR", "5"}, {"event", "EVENT_CHANGE|EVENT_CHAR", "5"}},
        {{"event", "EVENT_CHANGE", "|"}, {"event", "EVENT_CHANGE|"}},
        {{"event", "EVENT_CHANGE", "||", "EVENT_CHAR"}, {"event", "EVENT_CHANGE||EVENT_CHAR"}},
        {{"event", "EVENT_CHANGE", "", "5"}, {"event", "EVENT_CHANGE", "", "5"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.words));
        EXPECT_EQ(JoinBars(c.words), c.joined);
    }
}

}  // namespace
}  // namespace editor
