// The window mode's font shows the underscores of event names.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "PaneFont.h"

namespace editor {
namespace {

// Tests the font from CreatePaneFont with InkWithinLine, first showing that this measure tells
// drawn text from blank or empty text, then relying on it to judge the underscore. LineHeight and
// FaceOf read a font's height and description back from GDI, so the chosen font can be compared
// with the system's message font.
LONG LineHeight(HFONT font) {
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, font);
    TEXTMETRICA metrics = {};
    GetTextMetricsA(dc, &metrics);
    // GDI can't delete a font while it is selected into a DC, so the old object goes back before
    // the DC is deleted.
    SelectObject(dc, old);
    DeleteDC(dc);
    return metrics.tmHeight;
}

LOGFONTA FaceOf(HFONT font) {
    LOGFONTA face = {};
    GetObjectA(font, sizeof face, &face);
    return face;
}

TEST(PaneFontTest, TheMeasureSeesInkAndItsAbsence) {
    const Font font = CreatePaneFont();
    ASSERT_NE(font.Get(), nullptr);
    struct Case {
        const char* text;
        bool ink;
    };
    const Case cases[] = {{"_", true}, {"X", true}, {"EVENT_CREATE", true}, {" ", false}, {"", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.text + "\"");
        EXPECT_EQ(InkWithinLine(font.Get(), c.text), c.ink);
    }
}

TEST(PaneFontTest, IsTheMessageFontGrownOnlyUntilTheUnderscoreShows) {
    NONCLIENTMETRICSA metrics = {};
    metrics.cbSize = sizeof metrics;
    ASSERT_TRUE(SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0));
    const LOGFONTA message = metrics.lfMessageFont;
    const Font font = CreatePaneFont();
    ASSERT_NE(font.Get(), nullptr);
    const LOGFONTA chosen = FaceOf(font.Get());
    EXPECT_STREQ(chosen.lfFaceName, message.lfFaceName);
    EXPECT_TRUE(InkWithinLine(font.Get(), "_"));

    Font original(CreateFontIndirectA(&message));
    ASSERT_NE(original.Get(), nullptr);
    EXPECT_GE(LineHeight(font.Get()), LineHeight(original.Get()));
    // At equal heights nothing was grown, so there is no smaller step to try.
    if (chosen.lfHeight == message.lfHeight) return;
    // Grown: one pixel less would lose the underscore.
    LOGFONTA smaller = chosen;
    // The sign of lfHeight only selects character or cell height, so one pixel less is a step
    // towards zero: -12 becomes -11, 16 becomes 15.
    smaller.lfHeight += chosen.lfHeight < 0 ? 1 : -1;
    Font less(CreateFontIndirectA(&smaller));
    ASSERT_NE(less.Get(), nullptr);
    EXPECT_FALSE(InkWithinLine(less.Get(), "_"));
}

}  // namespace
}  // namespace editor
