// Where the About dialog's links lead: the read-me that lies beside the DLL
// (the DLL's path with ".txt" in place of its extension, the file the
// release puts there and uninstalling deletes) and the folder holding both.
#pragma once

#include <windows.h>

#include "AboutDialog.h"

// For the DLL `module`; both empty when its path cannot be had whole.
AboutLinks AboutFiles(HMODULE module);
