// How bound macros are shown in and moved within the configuration dialog's list.
#include <shlwapi.h>

#include <utility>

#include "AfxControls.h"
#include "MacroLookup.h"
#include "PluginSettings.h"

namespace {

// 異常 (abnormal), in Shift-JIS.
const char kAbnormal[] = "\x88\xd9\x8f\xed";

}  // namespace

std::string MacroRef::DisplayName(const MyMacrosSnapshot& myMacros) const {
    if (::PathIsDirectoryA(path.c_str())) return kAbnormal;
    const std::string fileName = ::PathFindFileNameA(path.c_str());
    return myMacros.Find(path) == 0 ? "* " + fileName : fileName;
}

std::string MacroRef::DisplayName() const {
    if (::PathIsDirectoryA(path.c_str())) return kAbnormal;
    const std::string fileName = ::PathFindFileNameA(path.c_str());
    return FindMacroNumber(path) == 0 ? "* " + fileName : fileName;
}

void EventAssociation::FillMacroList(CListBox& list) const {
    list.ResetContent();
    // One reading of My Macros marks the whole list.
    const MyMacrosSnapshot myMacros = MyMacrosSnapshot::Read();
    for (const MacroRef& macro : macros) list.AddString(macro.DisplayName(myMacros).c_str());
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
