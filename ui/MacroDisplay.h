// What the configuration dialog's list shows for bound macros.
#pragma once

#include <string>

#include "AfxWString.h"

class CListBox;
struct EventAssociation;
struct MacroRef;
class MyMacrosSnapshot;

// A path as the settings and My Macros hold it (UTF-8), as the wide API shows it.
AfxWString WidePath(const std::string& path);
// The macro's file name, marked "* " when the reading of My Macros has no such
// path, or 異常 (abnormal; Abnormal in the English face) when the path names a
// directory; the marks come from the string table in the resource language.
AfxWString MacroDisplayName(const MacroRef& macro, const MyMacrosSnapshot& myMacros);
// What follows a macro's name in the list where conditions are shown: its
// file patterns and then its configurations in brackets, after a dash
// (" — *.py;*.pyw", " — *.md [Markdown]", " — [Text]"); empty for a
// macro without one.
AfxWString ConditionText(const MacroRef& macro);
// Shows the association's macros in `list`, in run order, marked from one
// reading of My Macros, each with its ConditionText when `showConditions`,
// and selects the first.
void FillMacroList(CListBox& list, const EventAssociation& association, bool showConditions = false);
