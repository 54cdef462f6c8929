/*
 * Compares the event catalogue with a second copy of its rows written out here, then checks which
 * events an editor of a given version sends. Rows are paired by index, so their order is tested
 * along with their content. Descriptions are kept here in UTF-8 and pass through Cp932() before
 * the comparison; the last test holds that converter to bytes spelled out by hand. The tests only
 * read, so they can run in any order.
 */
#include "EventCatalogue.h"

#include <gtest/gtest.h>

#include <string>

#include "Cp932.h"

using testing_support::Cp932;

namespace {

// The twelve of every editor first, then those of later editors.
TEST(EventCatalogue, RowsInCatalogueOrderWithShiftJisDescriptions) {
    // Each flag is a single bit. The first twelve rows have firstVersion 0 and together fill bits
    // 4 to 15, which is the 0xFFF0 of the next test.
    const struct {
        const char* name;
        std::uint32_t flag;
        std::uint32_t attributes;
        std::uint32_t firstVersion;
        const char* description;  // UTF-8; the catalogue holds its code page 932 bytes
        const char* english;      // the English face's
    } rows[] = {
        {"EVENT_CHANGE", 0x200, 0x10, 0, "テキストの内容が変更された時",
         "When the content of the text has changed"},
        {"EVENT_CARET_MOVED", 0x20, 0x10, 0, "カーソル位置が移動した時",
         "When the cursor position has moved"},
        {"EVENT_CHAR", 0x4000, 0x10, 0, "文字が挿入された時",
         "When a character has been inserted"},
        {"EVENT_CLOSE", 0x800, 0, 0, "EmEditor が終了する直前とプラグインが開放された時",
         "Just before EmEditor exits, and when the plug-in is released"},
        {"EVENT_CONFIG_CHANGED", 0x100, 0, 0, "現在の設定のプロパティが変更された時",
         "When the properties of the current configuration have changed"},
        {"EVENT_CREATE", 0x400, 0, 0, "EmEditor が起動した直後とプラグインを追加した時",
         "Right after EmEditor has started, and when the plug-in is added"},
        {"EVENT_FILE_OPENED", 0x8000, 0, 0, "ファイルを開いた直後",
         "Right after a file has been opened"},
        {"EVENT_KILL_FOCUS", 0x1000, 0, 0, "フォーカスを失った時",
         "When the focus is lost"},
        {"EVENT_MODIFIED", 0x40, 0x10, 0, "更新状態が変更された時",
         "When the modified state has changed"},
        {"EVENT_SCROLL", 0x80, 0x10, 0, "スクロールバーの位置が変更された時",
         "When the position of the scroll bar has changed"},
        {"EVENT_SEL_CHANGED", 0x10, 0x10, 0, "テキストの選択状態が変更された時",
         "When the selection of the text has changed"},
        {"EVENT_SET_FOCUS", 0x2000, 0, 0, "フォーカスを取得した時",
         "When the focus is gained"},
        {"EVENT_SAVING", 0x04000000, 0x20, 8000, "ファイルを保存する直前",
         "Just before a file is saved"},
        {"EVENT_DOC_SEL_CHANGED", 0x00040000, 0, 5000, "アクティブな文書が切り替わった時",
         "When the active document has changed"},
        {"EVENT_DOC_CLOSE", 0x00100000, 0x20, 5000, "文書を閉じる直前",
         "Just before a document closes"},
    };
    const std::size_t count = sizeof rows / sizeof rows[0];
    // An ASSERT, because the loop and the end row below index the catalogue by this count.
    ASSERT_EQ(count, kEventCount);
    for (std::size_t i = 0; i < count; ++i) {
        SCOPED_TRACE(rows[i].name);
        EXPECT_STREQ(rows[i].name, EventCatalogue[i].name);
        EXPECT_EQ(rows[i].flag, EventCatalogue[i].flag);
        EXPECT_EQ(rows[i].attributes, EventCatalogue[i].attributes);
        EXPECT_EQ(rows[i].firstVersion, EventCatalogue[i].firstVersion);
        EXPECT_EQ(Cp932(rows[i].description), EventCatalogue[i].description);
        EXPECT_STREQ(rows[i].english, EventCatalogue[i].englishDescription);
    }
    // One more row follows the last event and marks the end: its flag is 0 and its texts are empty
    // strings, not null pointers, which EXPECT_STREQ would tell apart from "".
    EXPECT_EQ(0u, EventCatalogue[count].flag);
    EXPECT_EQ(0u, EventCatalogue[count].attributes);
    EXPECT_STREQ("", EventCatalogue[count].name);
    EXPECT_STREQ("", EventCatalogue[count].description);
    EXPECT_STREQ("", EventCatalogue[count].englishDescription);
}

// Both encodings of EE_GET_VERSION: x1000 up to v25.1, x10000 from v25.2.
TEST(EventCatalogue, EventsSentByAnEditorFollowTheirFirstVersions) {
    const std::uint32_t twelve = 0xFFF0;
    // EVENT_DOC_SEL_CHANGED and EVENT_DOC_CLOSE, both with first version 5000, hence the pair 4999
    // and 5000 below. EVENT_SAVING has 8000, hence 7999 and 8000.
    const std::uint32_t documents = 0x00040000 | 0x00100000;
    const std::uint32_t saving = 0x04000000;
    const struct {
        UINT version;
        std::uint32_t events;
    } cases[] = {
        {0, twelve},                           // no answer
        {4999, twelve},          {5000, twelve | documents},
        {7999, twelve | documents}, {8000, twelve | documents | saving},
        {16999, twelve | documents | saving}, {251907, twelve | documents | saving},
        {99999, twelve | documents | saving}, {100000, twelve | documents | saving},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version);
        // Version 0 still yields the twelve, although IsAtLeast(0, 0) is false, so a first version
        // of 0 can't be decided by IsAtLeast alone.
        EXPECT_EQ(c.events, EventsSentBy(c.version));
    }
    // The two scales must be brought together first. 252000 is ten times 25200 and so the same
    // version, while 251907 corresponds to 25190.7 and falls short, though as a plain number it is
    // far larger than 25200.
    EXPECT_TRUE(IsAtLeast(252000, 25200));
    EXPECT_FALSE(IsAtLeast(251907, 25200)) << "v25.1.907 is before v25.2";
    EXPECT_TRUE(IsAtLeast(25100, 25100));
    EXPECT_FALSE(IsAtLeast(0, 0)) << "no answer is no version";
}

// Twelve characters give 24 bytes, two each. The third ends in 0x5C, the code of a backslash,
// which must come through as an ordinary second byte.
TEST(EventCatalogue, ShiftJisBytesOfOneDescriptionAsStated) {
    // カーソル位置が移動した時, spelled out so that the converter itself is checked too.
    EXPECT_EQ("\x83\x4A\x81\x5B\x83\x5C\x83\x8B\x88\xCA\x92\x75\x82\xAA\x88\xDA\x93\xAE\x82\xB5"
              "\x82\xBD\x8E\x9E",
              Cp932("カーソル位置が移動した時"));
}

}  // namespace
