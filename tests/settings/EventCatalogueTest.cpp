/*
 * Checks the table of events in three ways: fixed values for the rows that stored settings rely
 * on, rules that hold for a table of any length, and the set of events an editor of a given
 * version sends. The rules tie the table to SettingsOrder and to the lookup by flag, so a new row
 * has to fit all of them. The Japanese texts are written here in UTF-8 and converted to code page
 * 932 for comparison, and the last test checks that converter against bytes spelled out by hand.
 */
#include "EventCatalogue.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include "Cp932.h"

using testing_support::Cp932;
using testing_support::Utf8FromCp932;

namespace {

// The row named `name`, or nullptr.
const EventInfo* Named(const char* name) {
    // The count leaves out the terminating row, so its empty name is never compared.
    for (std::size_t i = 0; i < kEventCount; ++i) {
        if (std::strcmp(EventCatalogue[i].name, name) == 0) return &EventCatalogue[i];
    }
    return nullptr;
}

// The rows of the first design, each found by its name: what the registry,
// the log, both faces and the first match already depend on. A row appended
// after them needs no line here; the test below holds for it too.
TEST(EventCatalogue, RowsOfTheFirstDesignKeepTheirValuesAndTexts) {
    const struct {
        const char* name;
        std::uint32_t flag;
        std::uint32_t attributes;
        std::uint32_t firstVersion;
        std::uint32_t position;   // in the settings order
        const char* description;  // UTF-8; the catalogue holds its code page 932 bytes
        const char* english;      // the English face's
    } rows[] = {
        {"EVENT_CARET_MOVED", 0x20, 0x10, 0, 0, "カーソル位置が移動した時", "When the cursor position has moved"},
        {"EVENT_CHAR", 0x4000, 0x10, 0, 1, "文字が挿入された時", "When a character has been inserted"},
        {"EVENT_CHANGE", 0x200, 0x10, 0, 2, "テキストの内容が変更された時",
         "When the content of the text has changed"},
        {"EVENT_SCROLL", 0x80, 0x10, 0, 3, "スクロールバーの位置が変更された時",
         "When the position of the scroll bar has changed"},
        {"EVENT_SEL_CHANGED", 0x10, 0x10, 0, 4, "テキストの選択状態が変更された時",
         "When the selection of the text has changed"},
        {"EVENT_MODIFIED", 0x40, 0x10, 0, 5, "更新状態が変更された時", "When the modified state has changed"},
        {"EVENT_KILL_FOCUS", 0x1000, 0, 0, 6, "フォーカスを失った時", "When the focus is lost"},
        {"EVENT_SET_FOCUS", 0x2000, 0, 0, 7, "フォーカスを取得した時", "When the focus is gained"},
        {"EVENT_CONFIG_CHANGED", 0x100, 0, 0, 8, "現在の設定のプロパティが変更された時",
         "When the properties of the current configuration have changed"},
        {"EVENT_CLOSE", 0x800, 0, 0, 9, "EmEditor が終了する直前とプラグインが開放された時",
         "Just before EmEditor exits, and when the plug-in is released"},
        {"EVENT_CREATE", 0x400, 0, 0, 10, "EmEditor が起動した直後とプラグインを追加した時",
         "Right after EmEditor has started, and when the plug-in is added"},
        {"EVENT_FILE_OPENED", 0x8000, 0, 0, 11, "ファイルを開いた直後", "Right after a file has been opened"},
        {"EVENT_SAVING", 0x04000000, 0x20, 8000, 12, "ファイルを保存する直前", "Just before a file is saved"},
        {"EVENT_DOC_SEL_CHANGED", 0x00040000, 0, 5000, 13, "アクティブな文書が切り替わった時",
         "When the active document has changed"},
        {"EVENT_DOC_CLOSE", 0x00100000, 0x20, 5000, 14, "文書を閉じる直前", "Just before a document closes"},
    };
    for (const auto& want : rows) {
        SCOPED_TRACE(want.name);
        const EventInfo* row = Named(want.name);
        // ASSERT, not EXPECT: a missing row ends the test here, before the lines below would read
        // through a null pointer.
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(want.flag, row->flag);
        EXPECT_EQ(want.attributes, row->attributes);
        EXPECT_EQ(want.firstVersion, row->firstVersion);
        // These rows hold places 0 to 14, and no two rows may share a place, so an appended row
        // has to take one from 15 on.
        EXPECT_EQ(want.position, row->position);
        EXPECT_EQ(Cp932(want.description), row->description);
        EXPECT_STREQ(want.english, row->englishDescription);
    }
}

// True for a text of at least one character, all from 0x20 to 0x7E. A byte above 0x7F fails
// whether char is signed or not: as a negative number it is below 0x20, otherwise it is above
// 0x7E.
bool PrintableAscii(const char* text) {
    if (*text == '\0') return false;
    for (; *text; ++text) {
        if (*text < 0x20 || *text > 0x7E) return false;
    }
    return true;
}

// What every row must hold, however many there are.
TEST(EventCatalogue, EveryRowHasOneBitAUniqueNameAPlaceAndTextsOfBothFaces) {
    // With an empty table the loop below would check nothing and still pass.
    ASSERT_GT(kEventCount, 0u);
    std::uint32_t flags = 0;
    std::set<std::string> names;
    std::set<std::uint32_t> places;
    const std::uint32_t knownAttributes = EventAttributes::frequent | EventAttributes::activeDocumentOnly;
    for (std::size_t i = 0; i < kEventCount; ++i) {
        const EventInfo& row = EventCatalogue[i];
        SCOPED_TRACE(row.name);
        EXPECT_NE(row.flag, 0u);
        // Taking away 1 flips the lowest set bit and the zeros below it, so only a single bit
        // leaves nothing: 0x8000 & 0x7FFF is 0, but 0xC000 & 0xBFFF is 0x8000. Zero would pass as
        // well, hence the check before this one.
        EXPECT_EQ(row.flag & (row.flag - 1), 0u) << "one bit per flag";
        EXPECT_EQ(flags & row.flag, 0u) << "a bit of its own";
        // Added only after the row's own check, or each row would clash with itself.
        flags |= row.flag;
        EXPECT_EQ(row.attributes & ~knownAttributes, 0u);
        EXPECT_TRUE(names.insert(row.name).second) << "a name of its own (its registry subkey)";
        EXPECT_EQ(std::string(row.name).rfind("EVENT_", 0), 0u);
        EXPECT_TRUE(PrintableAscii(row.name));
        EXPECT_LT(row.position, kEventCount);
        // Unique places that are all below the count fill 0 to kEventCount - 1 without a gap, so
        // SettingsOrder names each event exactly once.
        EXPECT_TRUE(places.insert(row.position).second) << "a place of its own in the settings order";
        EXPECT_EQ(SettingsOrder[row.position], row.flag);
        std::string utf8;
        EXPECT_TRUE(*row.description != '\0' && Utf8FromCp932(row.description, utf8))
            << "the Japanese text is valid in code page 932";
        EXPECT_TRUE(PrintableAscii(row.englishDescription)) << row.englishDescription;
        // Compares addresses: the lookup has to return the row in the table itself, not a copy
        // with equal values.
        EXPECT_EQ(&EventRow(row.flag), &row);
    }
    const EventInfo& end = EventCatalogue[kEventCount];
    EXPECT_EQ(0u, end.flag);
    EXPECT_EQ(0u, end.attributes);
    EXPECT_STREQ("", end.name);
    EXPECT_STREQ("", end.description);
    EXPECT_STREQ("", end.englishDescription);
    // No event, two events, a bit of no row: the terminating row.
    const std::uint32_t lowestFreeBit = (flags + 1) & ~flags;
    for (const std::uint32_t flag : {0u, EventCatalogue[0].flag | EventCatalogue[1].flag, lowestFreeBit}) {
        SCOPED_TRACE(flag);
        EXPECT_EQ(&EventRow(flag), &end);
    }
}

// Both encodings of EE_GET_VERSION: x1000 up to v25.1, x10000 from v25.2.
TEST(EventCatalogue, EventsSentByAnEditorFollowTheirFirstVersions) {
    // Bits 4 to 15, the events that have no first version and so come from every editor, even one
    // that gives no answer.
    const std::uint32_t twelve = 0xFFF0;
    const std::uint32_t documents = 0x00040000 | 0x00100000;
    const std::uint32_t saving = 0x04000000;
    // Values on both sides of the first versions 5000 and 8000, and of the step from five digits
    // to six.
    const UINT versions[] = {0, 4999, 5000, 7999, 8000, 16999, 251907, 99999, 100000};
    const struct {
        UINT version;
        std::uint32_t events;  // of the first design's
    } cases[] = {
        {0, twelve},                           // no answer
        {4999, twelve},          {5000, twelve | documents},
        {7999, twelve | documents}, {8000, twelve | documents | saving},
        {16999, twelve | documents | saving}, {251907, twelve | documents | saving},
        {99999, twelve | documents | saving}, {100000, twelve | documents | saving},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version);
        // The mask drops the events of rows appended later, so that these fixed sets stay right as
        // the table grows.
        EXPECT_EQ(c.events, EventsSentBy(c.version) & (twelve | documents | saving));
    }
    // Any row: sent by every editor, or from its first version on.
    for (std::size_t i = 0; i < kEventCount; ++i) {
        const EventInfo& row = EventCatalogue[i];
        for (UINT version : versions) {
            SCOPED_TRACE(std::string(row.name) + " in " + std::to_string(version));
            // First version 0 needs a case of its own: IsAtLeast(0, 0) is false, yet an editor
            // that gives no version still sends these events.
            const bool sent = row.firstVersion == 0 || IsAtLeast(version, row.firstVersion);
            EXPECT_EQ(sent, (EventsSentBy(version) & row.flag) != 0);
        }
    }
    // The two arguments may be in different encodings: 252000 is 25.2 x 10000 and 25200 is 25.2 x
    // 1000. A plain comparison of the numbers would put 251907 after 25200.
    EXPECT_TRUE(IsAtLeast(252000, 25200));
    EXPECT_FALSE(IsAtLeast(251907, 25200)) << "v25.1.907 is before v25.2";
    EXPECT_TRUE(IsAtLeast(25100, 25100));
    EXPECT_FALSE(IsAtLeast(0, 0)) << "no answer is no version";
}

// Twelve characters of two bytes each. The second byte of the third one is 0x5C, the same value as
// an ASCII backslash.
TEST(EventCatalogue, ShiftJisBytesOfOneDescriptionAsStated) {
    // カーソル位置が移動した時, spelled out so that the converter itself is checked too.
    EXPECT_EQ("\x83\x4A\x81\x5B\x83\x5C\x83\x8B\x88\xCA\x92\x75\x82\xAA\x88\xDA\x93\xAE\x82\xB5"
              "\x82\xBD\x8E\x9E",
              Cp932("カーソル位置が移動した時"));
    std::string utf8;
    // The check of every row's Japanese text relies on this failure: a converter that accepted
    // broken bytes would let a damaged description pass.
    EXPECT_FALSE(Utf8FromCp932("\x83", utf8)) << "a lead byte alone is no Shift-JIS";
}

}  // namespace
