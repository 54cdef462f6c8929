// The font of the window mode's pane and buttons, which show event names
// full of underscores.
#pragma once

#include <windows.h>

#include <string>

namespace editor {

// Owner of one GDI font; deletes it. Move-only.
class Font {
public:
    Font() = default;
    explicit Font(HFONT font) : _font(font) {}
    ~Font();
    Font(Font&& other) noexcept;
    Font& operator=(Font&& other) noexcept;
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    HFONT Get() const { return _font; }

private:
    HFONT _font = nullptr;
};

// True when `text`, drawn with `font` at the top of a line, leaves ink inside
// the line's height (tmHeight, the height of a line in an edit control).
bool InkWithinLine(HFONT font, const std::string& text);

// The system's message font, made taller pixel by pixel (8 at most) until an
// underscore shows within its line: some fonts draw it below the line at
// small sizes (IPA Gothic at 12 pixels, Wine's face for Japanese), and it
// vanishes. Null when no font can be made.
Font CreatePaneFont();

}  // namespace editor
