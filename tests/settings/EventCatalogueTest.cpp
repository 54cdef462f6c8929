#include "EventCatalogue.h"

#include <gtest/gtest.h>

#include <string>

#include "Cp932.h"

using testing_support::Cp932;

namespace {

TEST(EventCatalogue, TwelveRowsInCatalogueOrderWithShiftJisDescriptions) {
    const struct {
        const char* name;
        std::uint32_t flag;
        std::uint32_t attributes;
        const char* description;  // UTF-8; the catalogue holds its code page 932 bytes
        const char* english;
    } rows[] = {
        {"EVENT_CHANGE", 0x200, 0x10, "テキストの内容が変更された時", "When the content of the text has changed"},
        {"EVENT_CARET_MOVED", 0x20, 0x10, "カーソル位置が移動した時", "When the cursor position has moved"},
        {"EVENT_CHAR", 0x4000, 0x10, "文字が挿入された時", "When a character has been inserted"},
        {"EVENT_CLOSE", 0x800, 0, "EmEditor が終了する直前とプラグインが開放された時",
         "Just before EmEditor exits, and when the plug-in is released"},
        {"EVENT_CONFIG_CHANGED", 0x100, 0, "現在の設定のプロパティが変更された時",
         "When the properties of the current configuration have changed"},
        {"EVENT_CREATE", 0x400, 0, "EmEditor が起動した直後とプラグインを追加した時",
         "Right after EmEditor has started, and when the plug-in is added"},
        {"EVENT_FILE_OPENED", 0x8000, 0, "ファイルを開いた直後", "Right after a file has been opened"},
        {"EVENT_KILL_FOCUS", 0x1000, 0, "フォーカスを失った時", "When the focus is lost"},
        {"EVENT_MODIFIED", 0x40, 0x10, "更新状態が変更された時", "When the modified state has changed"},
        {"EVENT_SCROLL", 0x80, 0x10, "スクロールバーの位置が変更された時", "When the position of the scroll bar has changed"},
        {"EVENT_SEL_CHANGED", 0x10, 0x10, "テキストの選択状態が変更された時", "When the selection of the text has changed"},
        {"EVENT_SET_FOCUS", 0x2000, 0, "フォーカスを取得した時", "When the focus is gained"},
    };
    for (int i = 0; i < 12; ++i) {
        SCOPED_TRACE(rows[i].name);
        EXPECT_STREQ(rows[i].name, EventCatalogue[i].name);
        EXPECT_EQ(rows[i].flag, EventCatalogue[i].flag);
        EXPECT_EQ(rows[i].attributes, EventCatalogue[i].attributes);
        EXPECT_EQ(Cp932(rows[i].description), EventCatalogue[i].description);
        EXPECT_STREQ(rows[i].english, EventCatalogue[i].englishDescription);
    }
    EXPECT_EQ(0u, EventCatalogue[12].flag);
    EXPECT_EQ(0u, EventCatalogue[12].attributes);
    EXPECT_STREQ("", EventCatalogue[12].name);
    EXPECT_STREQ("", EventCatalogue[12].description);
}

TEST(EventCatalogue, ShiftJisBytesOfOneDescriptionAsStated) {
    // カーソル位置が移動した時, spelled out so that the converter itself is checked too.
    EXPECT_EQ("\x83\x4A\x81\x5B\x83\x5C\x83\x8B\x88\xCA\x92\x75\x82\xAA\x88\xDA\x93\xAE\x82\xB5"
              "\x82\xBD\x8E\x9E",
              Cp932("カーソル位置が移動した時"));
}

}  // namespace
