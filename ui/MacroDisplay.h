// What the configuration dialog's list shows for a bound macro.
#pragma once

#include <string>

#include "AfxWString.h"

struct MacroRef;
class MyMacrosSnapshot;

// A path as the settings and My Macros hold it (UTF-8), as the wide API shows it.
AfxWString WidePath(const std::string& path);
// The macro's file name, marked "* " when the reading of My Macros has no such
// path, or 異常 (abnormal; Abnormal in the English face) when the path names a
// directory.
AfxWString MacroDisplayName(const MacroRef& macro, const MyMacrosSnapshot& myMacros);
