// The editor's dark mode as the stand-in plays it (v20.5 on): EE_INFO
// EI_IS_VERY_DARK tells whether the theme is dark, and a dark theme answers
// EI_WM_CTLCOLOR with its own brush, the device context's colours set, as
// the editor does for the dialogs of plug-ins that pass it their messages.
#pragma once

#include <windows.h>

#include <string>

namespace editor {

class DarkTheme {
public:
    DarkTheme() = default;
    ~DarkTheme();
    DarkTheme(const DarkTheme&) = delete;
    DarkTheme& operator=(const DarkTheme&) = delete;

    void SetDark(bool dark) { _dark = dark; }
    bool IsDark() const { return _dark; }

    // Whether `request` is one of dark mode's, which an editor of `version`
    // answers; then `answer` is its answer and `what` names it for a report
    // (empty for the colouring of each control, which comes with every paint).
    bool Answer(UINT version, WPARAM request, LPARAM param, LRESULT& answer, std::string& what);

    // The colours of the dark theme.
    static constexpr COLORREF kBackground = RGB(32, 32, 32);
    static constexpr COLORREF kText = RGB(224, 224, 224);

private:
    bool _dark = false;
    HBRUSH _brush = nullptr;
};

}  // namespace editor
