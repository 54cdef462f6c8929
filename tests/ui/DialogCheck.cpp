#include "DialogCheck.h"

#include "ControlName.h"
#include "ModalDriver.h"

namespace testing_support {

namespace {

std::string Utf8(const std::wstring& text) {
    if (text.empty()) return std::string();
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0,
                                         nullptr, nullptr);
    std::string out(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), &out[0], size, nullptr, nullptr);
    return out;
}

std::wstring TextOf(HWND window) {
    const int length = GetWindowTextLengthW(window);
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(window, &text[0], length + 1)));
    return text;
}

std::wstring ClassOf(HWND window) {
    wchar_t name[64] = L"";
    GetClassNameW(window, name, 64);
    return name;
}

std::string Name(HWND control) {
    const int id = GetDlgCtrlID(control);
    const std::string text = Utf8(TextOf(control));
    return id == -1 || id == 0xFFFF ? "\"" + text + "\"" : ui_tests::ControlName(id);
}

// The size the text of `control` needs in its font: wrapped at `width` for
// a multi-line static, on one line otherwise.
SIZE Needed(HWND control, const std::wstring& text, bool wraps, LONG width) {
    HDC dc = GetDC(control);
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)));
    RECT rect = {0, 0, width, 0};
    UINT format = DT_CALCRECT | DT_EXPANDTABS | (wraps ? DT_WORDBREAK : DT_SINGLELINE);
    if (GetWindowLongW(control, GWL_STYLE) & SS_NOPREFIX) format |= DT_NOPREFIX;
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &rect, format);
    SelectObject(dc, old);
    ReleaseDC(control, dc);
    return {rect.right - rect.left, rect.bottom - rect.top};
}

LONG FontHeight(HWND control) {
    HDC dc = GetDC(control);
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)));
    TEXTMETRICW metrics = {};
    GetTextMetricsW(dc, &metrics);
    SelectObject(dc, old);
    ReleaseDC(control, dc);
    return metrics.tmHeight;
}

void CheckFits(HWND control, std::vector<std::string>& findings) {
    const std::wstring text = TextOf(control);
    const std::wstring kind = ClassOf(control);
    const LONG style = GetWindowLongW(control, GWL_STYLE);
    RECT client;
    GetClientRect(control, &client);
    const LONG width = client.right, height = client.bottom;
    LONG room = width;
    bool wraps = false;
    if (_wcsicmp(kind.c_str(), L"Static") == 0) {
        if ((style & SS_TYPEMASK) == SS_ICON || text.empty()) return;
        wraps = (style & SS_TYPEMASK) == SS_LEFT && height >= 2 * FontHeight(control);
    } else if (_wcsicmp(kind.c_str(), L"Button") == 0) {
        const LONG type = style & BS_TYPEMASK;
        if (type == BS_AUTOCHECKBOX || type == BS_CHECKBOX) {
            // The box and the gap after it.
            room -= GetSystemMetrics(SM_CXMENUCHECK) + GetSystemMetrics(SM_CXEDGE) * 2;
        } else {
            // The button's edge on both sides.
            room -= GetSystemMetrics(SM_CXEDGE) * 4;
        }
    } else {
        return;
    }
    const SIZE needed = Needed(control, text, wraps, room);
    if (needed.cx > room || needed.cy > height) {
        findings.push_back(Name(control) + ": its text needs " + std::to_string(needed.cx) + "x" +
                           std::to_string(needed.cy) + " pixels, it has " + std::to_string(room) + "x" +
                           std::to_string(height));
    }
}

// An icon control shows its icon at the size for the DPI: 32 pixels at 96.
void CheckIconSize(HWND control, UINT dpi, std::vector<std::string>& findings) {
    if (_wcsicmp(ClassOf(control).c_str(), L"Static") != 0) return;
    if ((GetWindowLongW(control, GWL_STYLE) & SS_TYPEMASK) != SS_ICON) return;
    ICONINFO info = {};
    const HICON icon = reinterpret_cast<HICON>(SendMessageW(control, STM_GETICON, 0, 0));
    BITMAP bitmap = {};
    if (!icon || !GetIconInfo(icon, &info) || !GetObjectW(info.hbmMask, sizeof bitmap, &bitmap)) {
        findings.push_back(Name(control) + ": shows no icon");
        return;
    }
    if (info.hbmColor) DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    const LONG meant = MulDiv(32, static_cast<int>(dpi), 96);
    if (bitmap.bmWidth != meant) {
        findings.push_back(Name(control) + ": its icon is " + std::to_string(bitmap.bmWidth) + " pixels wide at " +
                           std::to_string(dpi) + " DPI, meant " + std::to_string(meant));
    }
}

void CheckItemHeight(HWND control, std::vector<std::string>& findings) {
    const std::wstring kind = ClassOf(control);
    UINT message = 0;
    if (_wcsicmp(kind.c_str(), L"ListBox") == 0) message = LB_GETITEMHEIGHT;
    if (_wcsicmp(kind.c_str(), L"ComboBox") == 0) message = CB_GETITEMHEIGHT;
    if (!message) return;
    const LONG item = static_cast<LONG>(SendMessageW(control, message, 0, 0));
    const LONG font = FontHeight(control);
    if (item < font) {
        findings.push_back(Name(control) + ": its items are " + std::to_string(item) + " pixels high, its font " +
                           std::to_string(font));
    }
}

}  // namespace

void CheckListTexts(HWND dialog, int id, const std::vector<std::wstring>& meant, std::vector<std::string>& findings) {
    const std::vector<std::wstring> shown = ModalDriver::WideListItems(dialog, id);
    if (shown == meant) return;
    std::string line = ui_tests::ControlName(id) + " shows";
    for (const std::wstring& text : shown) line += " \"" + Utf8(text) + "\"";
    line += ", meant";
    for (const std::wstring& text : meant) line += " \"" + Utf8(text) + "\"";
    findings.push_back(line);
}

void CheckLayout(HWND dialog, std::vector<std::string>& findings) {
    std::vector<HWND> controls;
    for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if (IsWindowVisible(child)) controls.push_back(child);
    }
    RECT dialogClient;
    GetClientRect(dialog, &dialogClient);
    HDC screen = GetDC(dialog);
    const UINT dpi = static_cast<UINT>(GetDeviceCaps(screen, LOGPIXELSY));
    ReleaseDC(dialog, screen);
    for (std::size_t i = 0; i < controls.size(); ++i) {
        CheckFits(controls[i], findings);
        CheckItemHeight(controls[i], findings);
        CheckIconSize(controls[i], dpi, findings);
        RECT a;
        GetWindowRect(controls[i], &a);
        MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&a), 2);
        RECT inside;
        if (!IntersectRect(&inside, &a, &dialogClient) || !EqualRect(&inside, &a)) {
            findings.push_back(Name(controls[i]) + ": reaches past the dialog's edge");
        }
        for (std::size_t j = i + 1; j < controls.size(); ++j) {
            RECT b, both;
            GetWindowRect(controls[j], &b);
            MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&b), 2);
            if (IntersectRect(&both, &a, &b)) {
                findings.push_back(Name(controls[i]) + " and " + Name(controls[j]) + " overlap");
            }
        }
    }
}

}  // namespace testing_support
