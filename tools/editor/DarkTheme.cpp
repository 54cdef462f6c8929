#include "DarkTheme.h"

#include "EditorInterface.h"

namespace editor {

DarkTheme::~DarkTheme() {
    if (_brush) ::DeleteObject(_brush);
}

bool DarkTheme::Answer(UINT version, WPARAM request, LPARAM param, LRESULT& answer, std::string& what) {
    if (request < kInfoIsVeryDark || request > kInfoWmThemeChanged || !IsAtLeast(version, kVersionDarkMode)) {
        return false;
    }
    answer = 0;
    switch (request) {
    case kInfoIsVeryDark:
        answer = _dark ? TRUE : FALSE;
        what = _dark ? "TRUE (very dark)" : "FALSE (not very dark)";
        break;
    case kInfoWmInitDialog:
        what = "nothing (a dialog to theme)";
        break;
    case kInfoWmCtlColor:
        if (_dark) {
            if (!_brush) _brush = ::CreateSolidBrush(kBackground);
            const HDC dc = reinterpret_cast<HDC>(param);
            ::SetTextColor(dc, kText);
            ::SetBkColor(dc, kBackground);
            answer = reinterpret_cast<LRESULT>(_brush);
        }
        break;
    default:
        what = "nothing (a theme change)";
        break;
    }
    return true;
}

}  // namespace editor
