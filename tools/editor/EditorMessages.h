// What the stand-in editor knows beyond the plug-in's own table of the
// editor's interface (EditorInterface.h, whose names it uses for everything
// the plug-in sends): what it answers, and the command id it gives its plug-in.
#pragma once

#include <windows.h>

#include <cstdint>

#include "EditorInterface.h"

namespace editor {

// The product type EE_GET_VERSION reports.
constexpr UINT kProductPro = 2;

// The command id this editor gives its one plug-in. The editor hands it to
// the plug-in in the low word of EVENT_CREATE's parameter.
constexpr WORD kPluginCommandId = 0x7D00;

// The frame events, from v5.00. They come with the view as every event does
// (the frame is its parent); EVENT_CREATE_FRAME follows EVENT_CREATE with the
// same command id in its low word, EVENT_CLOSE_FRAME goes before EVENT_CLOSE.
constexpr std::uint32_t EVENT_CREATE_FRAME = 0x00010000;
constexpr std::uint32_t EVENT_CLOSE_FRAME = 0x00020000;
constexpr std::uint32_t kVersionFrames = 5000;

// From v8.00 (as EVENT_LANGUAGE): the user changed the user-interface
// language (lParam UI_CHANGED_LANGUAGE), among other things.
constexpr std::uint32_t EVENT_UI_CHANGED = 0x10000000;
constexpr LPARAM kUiChangedLanguage = 1;

// The messages a plug-in sends to the editor: EE_FIRST to EE_LAST.
constexpr UINT kFirstEditorMessage = 0x800;
constexpr UINT kLastEditorMessage = 0x8FF;

// RUN_MACRO_INFO's languages, below its flags.
constexpr int kMacroLangMask = 0xFF;

}  // namespace editor
