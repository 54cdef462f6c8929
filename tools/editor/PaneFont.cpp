/*
 * Finds a message font in which an underscore stays visible within one line of text.
 * CreatePaneFont begins with the system's font and makes it larger step by step, while
 * InkWithinLine judges each candidate by drawing the text into an off-screen bitmap one line high
 * and looking for a pixel that is not white. Font owns the handle of the current candidate, so a
 * rejected one is deleted as soon as the next is assigned.
 */
#include "PaneFont.h"

#include <utility>

namespace editor {

Font::~Font() {
    if (_font) DeleteObject(_font);
}

Font::Font(Font&& other) noexcept : _font(std::exchange(other._font, nullptr)) {}

Font& Font::operator=(Font&& other) noexcept {
    // Without this check a self-move would delete the font and then keep its dead handle.
    if (this != &other) {
        if (_font) DeleteObject(_font);
        _font = std::exchange(other._font, nullptr);
    }
    return *this;
}

bool InkWithinLine(HFONT font, const std::string& text) {
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    HGDIOBJ oldFont = SelectObject(dc, font);
    TEXTMETRICA metrics = {};
    SIZE extent = {};
    GetTextMetricsA(dc, &metrics);
    GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &extent);
    // The two extra columns leave room for ink that overhangs the advance width. The height is
    // exactly one line, so whatever falls below it is clipped and does not count.
    const int width = extent.cx + 2;
    const int height = metrics.tmHeight;
    // Made from the screen's DC: a new memory DC starts with a monochrome bitmap, and a bitmap
    // compatible with it would be monochrome too.
    HBITMAP bitmap = width > 0 && height > 0 ? CreateCompatibleBitmap(screen, width, height) : nullptr;
    bool ink = false;
    if (bitmap) {
        HGDIOBJ oldBitmap = SelectObject(dc, bitmap);
        RECT all = {0, 0, width, height};
        FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, RGB(0, 0, 0));
        TextOutA(dc, 0, 0, text.c_str(), static_cast<int>(text.size()));
        for (int y = 0; y < height && !ink; ++y) {
            for (int x = 0; x < width && !ink; ++x) ink = GetPixel(dc, x, y) != RGB(255, 255, 255);
        }
        // A bitmap has to leave the DC before it is deleted, and likewise the font before its
        // owner may delete it.
        SelectObject(dc, oldBitmap);
        DeleteObject(bitmap);
    }
    SelectObject(dc, oldFont);
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
    return ink;
}

Font CreatePaneFont() {
    NONCLIENTMETRICSA metrics = {};
    metrics.cbSize = sizeof metrics;
    LOGFONTA face = {};
    if (SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0)) {
        face = metrics.lfMessageFont;
    } else {
        GetObjectA(GetStockObject(DEFAULT_GUI_FONT), sizeof face, &face);
    }
    // Negative heights are character heights, positive ones cell heights;
    // either grows away from zero.
    const LONG start = face.lfHeight == 0 ? -12 : face.lfHeight;
    // A start of -12 tries -12, -13 and so on to -20; a start of 15 tries 15 to 23.
    const LONG sign = start < 0 ? -1 : 1;
    Font font;
    for (LONG grown = 0; grown <= 8; ++grown) {
        face.lfHeight = start + sign * grown;
        font = Font(CreateFontIndirectA(&face));
        if (font.Get() && InkWithinLine(font.Get(), "_")) return font;
    }
    // No size passed the test, so the last and largest attempt is returned, empty if that font
    // could not be made.
    return font;
}

}  // namespace editor
