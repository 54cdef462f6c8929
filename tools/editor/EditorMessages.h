// What the stand-in editor knows beyond the plug-in's own table of the
// editor's interface (EditorInterface.h, whose names it uses for everything
// the plug-in sends): what it answers, and the command id it gives its plug-in.
#pragma once

#include <windows.h>

#include "EditorInterface.h"

namespace editor {

// The product type EE_GET_VERSION reports.
constexpr UINT kProductPro = 2;

// The command id this editor gives its one plug-in. The editor hands it to
// the plug-in in the low word of EVENT_CREATE's parameter.
constexpr WORD kPluginCommandId = 0x7D00;

// RUN_MACRO_INFO's languages, below its flags.
constexpr int kMacroLangMask = 0xFF;

}  // namespace editor
