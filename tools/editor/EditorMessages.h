// The messages a plug-in sends to the editor's window, and the command ids
// of the editor that they carry.
#pragma once

#include <windows.h>

namespace editor {

// wParam: a command id of the editor; the editor carries the command out.
constexpr UINT kExecCommand = 0x816;
// wParam: a plug-in's command id; the editor renews that command's toolbar button.
constexpr UINT kUpdateToolbar = 0x802;

// wParam: 0 or a pointer to a UINT for the product type; returns the version.
constexpr UINT kGetVersion = 0x828;
// wParam: a command id (low word; high word nonzero: the short title); lParam:
// a MAX_PATH UTF-16 buffer for its text. TRUE for a valid command id.
constexpr UINT kQueryString = 0x857;
constexpr UINT kProductPro = 2;
// EE_INFO; with wParam kInfoGetLanguage it returns the LANGID of the
// editor's user-interface language (v8.00 and later).
constexpr UINT kInfo = 0x83A;
constexpr WPARAM kInfoGetLanguage = 320;

// Command ids of My Macros: kFirstMacroCommand runs My Macro 1.
constexpr WPARAM kFirstMacroCommand = 0x2400;
constexpr WPARAM kMacroCommandCount = 1024;

// The command id this editor gives its one plug-in. The editor hands it to
// the plug-in in the low word of EVENT_CREATE's parameter.
constexpr WORD kPluginCommandId = 0x7D00;

constexpr UINT kEventClose = 0x800;

// Requests of PlugInProc.
constexpr UINT kRequestProperties = 0x901;
constexpr UINT kRequestName = 0x902;
constexpr UINT kRequestVersion = 0x904;
constexpr UINT kRequestNameW = 0x903;
constexpr UINT kRequestVersionW = 0x905;
constexpr UINT kRequestUninstall = 0x907;
constexpr UINT kRequestBitmap = 0x908;

}  // namespace editor
