#include "EventCatalogue.h"

#include <array>

// Each row: flag, attributes, name, the first editor version that sends the
// event (0: every editor), its place in the settings order, description, and
// on a line of its own the English face's description. Descriptions are
// Shift-JIS bytes, written as escapes so that no editor can re-encode them;
// the text above each row is the same string in UTF-8.
constexpr EventInfo EventCatalogue[] = {
    // テキストの内容が変更された時
    {EVENT_CHANGE, EventAttributes::frequent, "EVENT_CHANGE", 0, 2,
     "\x83\x65\x83\x4C\x83\x58\x83\x67\x82\xCC\x93\xE0\x97\x65\x82\xAA\x95\xCF\x8D\x58\x82\xB3\x82\xEA\x82\xBD\x8E\x9E",
     "When the content of the text has changed"},
    // カーソル位置が移動した時
    {EVENT_CARET_MOVED, EventAttributes::frequent, "EVENT_CARET_MOVED", 0, 0,
     "\x83\x4A\x81\x5B\x83\x5C\x83\x8B\x88\xCA\x92\x75\x82\xAA\x88\xDA\x93\xAE\x82\xB5\x82\xBD\x8E\x9E",
     "When the cursor position has moved"},
    // 文字が挿入された時
    {EVENT_CHAR, EventAttributes::frequent, "EVENT_CHAR", 0, 1,
     "\x95\xB6\x8E\x9A\x82\xAA\x91\x7D\x93\xFC\x82\xB3\x82\xEA\x82\xBD\x8E\x9E",
     "When a character has been inserted"},
    // EmEditor が終了する直前とプラグインが開放された時
    {EVENT_CLOSE, 0, "EVENT_CLOSE", 0, 9,
     "EmEditor \x82\xAA\x8F\x49\x97\xB9\x82\xB7\x82\xE9\x92\xBC\x91\x4F\x82\xC6\x83\x76\x83\x89\x83\x4F\x83\x43\x83\x93\x82\xAA\x8A\x4A\x95\xFA\x82\xB3\x82\xEA\x82\xBD\x8E\x9E",
     "Just before EmEditor exits, and when the plug-in is released"},
    // 現在の設定のプロパティが変更された時
    {EVENT_CONFIG_CHANGED, 0, "EVENT_CONFIG_CHANGED", 0, 8,
     "\x8C\xBB\x8D\xDD\x82\xCC\x90\xDD\x92\xE8\x82\xCC\x83\x76\x83\x8D\x83\x70\x83\x65\x83\x42\x82\xAA\x95\xCF\x8D\x58\x82\xB3\x82\xEA\x82\xBD\x8E\x9E",
     "When the properties of the current configuration have changed"},
    // EmEditor が起動した直後とプラグインを追加した時
    {EVENT_CREATE, 0, "EVENT_CREATE", 0, 10,
     "EmEditor \x82\xAA\x8B\x4E\x93\xAE\x82\xB5\x82\xBD\x92\xBC\x8C\xE3\x82\xC6\x83\x76\x83\x89\x83\x4F\x83\x43\x83\x93\x82\xF0\x92\xC7\x89\xC1\x82\xB5\x82\xBD\x8E\x9E",
     "Right after EmEditor has started, and when the plug-in is added"},
    // ファイルを開いた直後
    {EVENT_FILE_OPENED, 0, "EVENT_FILE_OPENED", 0, 11,
     "\x83\x74\x83\x40\x83\x43\x83\x8B\x82\xF0\x8A\x4A\x82\xA2\x82\xBD\x92\xBC\x8C\xE3",
     "Right after a file has been opened"},
    // フォーカスを失った時
    {EVENT_KILL_FOCUS, 0, "EVENT_KILL_FOCUS", 0, 6,
     "\x83\x74\x83\x48\x81\x5B\x83\x4A\x83\x58\x82\xF0\x8E\xB8\x82\xC1\x82\xBD\x8E\x9E",
     "When the focus is lost"},
    // 更新状態が変更された時
    {EVENT_MODIFIED, EventAttributes::frequent, "EVENT_MODIFIED", 0, 5,
     "\x8D\x58\x90\x56\x8F\xF3\x91\xD4\x82\xAA\x95\xCF\x8D\x58\x82\xB3\x82\xEA\x82\xBD\x8E\x9E",
     "When the modified state has changed"},
    // スクロールバーの位置が変更された時
    {EVENT_SCROLL, EventAttributes::frequent, "EVENT_SCROLL", 0, 3,
     "\x83\x58\x83\x4E\x83\x8D\x81\x5B\x83\x8B\x83\x6F\x81\x5B\x82\xCC\x88\xCA\x92\x75\x82\xAA\x95\xCF\x8D\x58\x82\xB3\x82\xEA\x82\xBD\x8E\x9E",
     "When the position of the scroll bar has changed"},
    // テキストの選択状態が変更された時
    {EVENT_SEL_CHANGED, EventAttributes::frequent, "EVENT_SEL_CHANGED", 0, 4,
     "\x83\x65\x83\x4C\x83\x58\x83\x67\x82\xCC\x91\x49\x91\xF0\x8F\xF3\x91\xD4\x82\xAA\x95\xCF\x8D\x58\x82\xB3\x82\xEA\x82\xBD\x8E\x9E",
     "When the selection of the text has changed"},
    // フォーカスを取得した時
    {EVENT_SET_FOCUS, 0, "EVENT_SET_FOCUS", 0, 7,
     "\x83\x74\x83\x48\x81\x5B\x83\x4A\x83\x58\x82\xF0\x8E\xE6\x93\xBE\x82\xB5\x82\xBD\x8E\x9E",
     "When the focus is gained"},
    // ファイルを保存する直前
    {EVENT_SAVING, EventAttributes::activeDocumentOnly, "EVENT_SAVING", 8000, 12,
     "\x83\x74\x83\x40\x83\x43\x83\x8B\x82\xF0\x95\xDB\x91\xB6\x82\xB7\x82\xE9\x92\xBC\x91\x4F",
     "Just before a file is saved"},
    // アクティブな文書が切り替わった時
    {EVENT_DOC_SEL_CHANGED, 0, "EVENT_DOC_SEL_CHANGED", 5000, 13,
     "\x83\x41\x83\x4E\x83\x65\x83\x42\x83\x75\x82\xC8\x95\xB6\x8F\x91\x82\xAA\x90\xD8\x82\xE8\x91\xD6\x82\xED\x82\xC1\x82\xBD\x8E\x9E",
     "When the active document has changed"},
    // 文書を閉じる直前
    {EVENT_DOC_CLOSE, EventAttributes::activeDocumentOnly, "EVENT_DOC_CLOSE", 5000, 14,
     "\x95\xB6\x8F\x91\x82\xF0\x95\xC2\x82\xB6\x82\xE9\x92\xBC\x91\x4F",
     "Just before a document closes"},
    {0, 0, "", 0, 0, "", ""},
};

// The subtraction leaves out the terminating row, so 16 rows give 15. This has to be a constant
// expression because it sizes the arrays below, and the terminating row has to stay last and
// single.
constexpr std::size_t kEventCount = sizeof EventCatalogue / sizeof EventCatalogue[0] - 1;

namespace {

// Row 0, EVENT_CHANGE with position 2, goes to order[2]; row 1, EVENT_CARET_MOVED with position 0,
// goes to order[0]. The array starts zeroed, so a place that no row names keeps 0, which IsOrder
// looks for.
constexpr std::array<std::uint32_t, kEventCount> InSettingsOrder() {
    std::array<std::uint32_t, kEventCount> order{};
    for (std::size_t i = 0; i < kEventCount; ++i) order[EventCatalogue[i].position] = EventCatalogue[i].flag;
    return order;
}

// Every place taken once: no flag left out, none twice.
constexpr bool IsOrder(const std::array<std::uint32_t, kEventCount>& order) {
    for (std::size_t i = 0; i < kEventCount; ++i) {
        // Two rows sharing a place overwrite each other and leave another place at 0: were
        // EVENT_CHANGE given 0 instead of 2, EVENT_CARET_MOVED would replace it and order[2] would
        // stay 0.
        if (EventCatalogue[i].position >= kEventCount || order[i] == 0) return false;
        // Every place can be filled and a flag still occur twice, as after copying a row.
        // EventAssociation looks its row up by flag and stops at the first match, so the second
        // row's name and texts would not be reached.
        for (std::size_t j = 0; j < i; ++j) {
            if (order[j] == order[i]) return false;
        }
    }
    return true;
}

constexpr std::array<std::uint32_t, kEventCount> kSettingsOrder = InSettingsOrder();
static_assert(IsOrder(kSettingsOrder), "each row needs a place of its own in the settings order");

}  // namespace

// Points at static storage and is constant-initialised, so the constructor of a global
// PluginSettings may read it. No terminator follows the flags, unlike the catalogue's rows:
// readers must stop at kEventCount.
const std::uint32_t* const SettingsOrder = kSettingsOrder.data();

const EventInfo& EventRow(std::uint32_t flag) {
    const EventInfo* row = EventCatalogue;
    while (row->flag != 0 && row->flag != flag) ++row;
    return *row;
}

std::uint32_t EventsSentBy(UINT version) {
    std::uint32_t events = 0;
    for (std::size_t i = 0; i < kEventCount; ++i) {
        const EventInfo& row = EventCatalogue[i];
        // Version 0 passes only the rows whose firstVersion is 0, giving 0xFFF0; 5000 adds
        // EVENT_DOC_SEL_CHANGED and EVENT_DOC_CLOSE for 0x14FFF0, and 8000 adds EVENT_SAVING. The
        // comparison with 0 is needed besides IsAtLeast, which is false for version 0 whatever the
        // row asks.
        if (row.firstVersion == 0 || IsAtLeast(version, row.firstVersion)) events |= row.flag;
    }
    return events;
}
