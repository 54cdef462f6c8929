// How bound macros are shown in the configuration dialog's list.
#include <shlwapi.h>

#include <vector>

#include "MacroDisplay.h"

#include "AfxControls.h"
#include "AfxString.h"
#include "KBXUtf8.h"
#include "MacroLookup.h"
#include "PluginSettings.h"
#include "resource.h"

AfxWString WidePath(const std::string& path) {
    std::vector<wchar_t> wide;
    kbx::Utf8ToUtf16(path, wide);
    return AfxWString(wide.data());
}

namespace {

// The path's file name, IDS_MARK_NOT_IN_MY_MACROS ("* ") in front when
// `listed` is false; IDS_MARK_FOLDER (異常, Abnormal) for a folder.
AfxWString Shown(const std::string& path, bool listed) {
    const AfxWString wide = WidePath(path);
    if (::PathIsDirectoryW(wide.c_str())) return AfxLoadString(IDS_MARK_FOLDER);
    const AfxWString fileName = ::PathFindFileNameW(wide.c_str());
    return listed ? fileName : AfxLoadString(IDS_MARK_NOT_IN_MY_MACROS) + fileName;
}

}  // namespace

AfxWString MacroDisplayName(const MacroRef& macro, const MyMacrosSnapshot& myMacros) {
    return Shown(macro.path, myMacros.Find(macro.path) != 0);
}

AfxWString ConditionText(const MacroRef& macro) {
    if (macro.files.empty() && macro.configs.empty()) return AfxWString();
    AfxWString text = L" \x2014 " + WidePath(macro.files);
    if (!macro.configs.empty()) {
        if (!macro.files.empty()) text += L' ';
        text += L'[' + WidePath(macro.configs) + L']';
    }
    return text;
}

void FillMacroList(CListBox& list, const EventAssociation& association, bool showConditions) {
    list.ResetContent();
    // One reading of My Macros marks the whole list.
    const MyMacrosSnapshot myMacros = MyMacrosSnapshot::Read();
    for (const MacroRef& macro : association.macros) {
        AfxWString shown = MacroDisplayName(macro, myMacros);
        if (showConditions) shown += ConditionText(macro);
        list.AddString(shown.c_str());
    }
    list.SetCurSel(0);
}
