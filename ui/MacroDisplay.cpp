// How bound macros are shown in and moved within the configuration dialog's list.
#include <shlwapi.h>

#include <utility>
#include <vector>

#include "MacroDisplay.h"

#include "AfxControls.h"
#include "Face.h"
#include "KBXUtf8.h"
#include "MacroLookup.h"
#include "PluginSettings.h"

AfxWString WidePath(const std::string& path) {
    std::vector<wchar_t> wide;
    kbx::Utf8ToUtf16(path, wide);
    return AfxWString(wide.data());
}

namespace {

// A bound path that names a directory.
const wchar_t kAbnormal[] = L"異常";
const wchar_t kEnglishAbnormal[] = L"Abnormal";

// The path's file name, "* " in front when `listed` is false; 異常 (Abnormal) for a directory.
AfxWString Shown(const std::string& path, bool listed) {
    const AfxWString wide = WidePath(path);
    if (::PathIsDirectoryW(wide.c_str())) return FaceText(kAbnormal, kEnglishAbnormal);
    const AfxWString fileName = ::PathFindFileNameW(wide.c_str());
    return listed ? fileName : L"* " + fileName;
}

}  // namespace

AfxWString MacroDisplayName(const MacroRef& macro, const MyMacrosSnapshot& myMacros) {
    return Shown(macro.path, myMacros.Find(macro.path) != 0);
}

void EventAssociation::FillMacroList(CListBox& list) const {
    list.ResetContent();
    // One reading of My Macros marks the whole list.
    const MyMacrosSnapshot myMacros = MyMacrosSnapshot::Read();
    for (const MacroRef& macro : macros) list.AddString(MacroDisplayName(macro, myMacros).c_str());
    list.SetCurSel(0);
}

void EventAssociation::MoveMacro(int index, bool up) {
    const std::size_t count = macros.size();
    const auto at = static_cast<std::size_t>(index);
    if (count == 0 || at >= count) return;
    if (up) {
        if (at == 0) return;
        std::swap(macros[at], macros[at - 1]);
    } else {
        if (at >= count - 1) return;
        std::swap(macros[at], macros[at + 1]);
    }
}
