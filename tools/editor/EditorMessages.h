// The messages a plug-in sends to the editor's window, and the command ids
// of the editor that they carry.
#pragma once

#include <windows.h>

#include <cstddef>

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

// Command ids of My Macros: kFirstMacroCommand runs My Macro 1.
constexpr WPARAM kFirstMacroCommand = 0x2400;
constexpr WPARAM kMacroCommandCount = 1024;

// The command id this editor gives its one plug-in. The editor hands it to
// the plug-in in the low word of EVENT_CREATE's parameter.
constexpr WORD kPluginCommandId = 0x7D00;

constexpr UINT kEventClose = 0x800;
constexpr UINT kEventDocSelChanged = 0x00040000;
constexpr UINT kEventDocClose = 0x00100000;
constexpr UINT kEventSaving = 0x04000000;

// The first versions (x1000 encoding) of what came after the old editor.
constexpr UINT kDocumentsSince = 5000;   // EVENT_DOC_SEL_CHANGED, EVENT_DOC_CLOSE, EI_ 303 and 306
constexpr UINT kSavingSince = 8000;      // EVENT_SAVING
constexpr UINT kRunMacroSince = 9000;    // EE_RUN_MACRO
constexpr UINT kActiveDocSince = 10000;  // EI_GET_ACTIVE_DOC

// wParam: one of the EI_ requests below; what it returns depends on the request.
constexpr UINT kInfo = 0x83A;
// lParam: a document handle; returns its index in the tab order (v5.00 and later).
constexpr WPARAM kInfoDocToIndex = 303;
// Returns the index of the active document (v5.00 and later).
constexpr WPARAM kInfoGetActiveIndex = 306;
// Returns the active document's handle (v10.00 and later).
constexpr WPARAM kInfoGetActiveDoc = 325;

// lParam: a RunMacroInfo; runs a macro file or text, returns an HRESULT (v9.00 and later).
constexpr UINT kRunMacro = 0x85F;
constexpr UINT kRunFile = 0;
constexpr UINT kRunText = 1;
constexpr int kMacroLangMask = 0xFF;
constexpr int kMacroLangUnknown = 0xFF;
constexpr int kMacroSyncOnly = 0x200;

// The editor's RUN_MACRO_INFO, as compiled for this platform.
struct RunMacroInfo {
    std::size_t cbSize;
    const wchar_t* pszMacroFile;
    const wchar_t* pszText;
    UINT nFlags;
    int nDefMacroLang;
    LONG_PTR ptOrgPos[2];
    LONG_PTR ptCodePos[2];
    LONG_PTR ptErrorPos[2];
    HGLOBAL hstrResult;
};

// Requests of PlugInProc.
constexpr UINT kRequestProperties = 0x901;
constexpr UINT kRequestName = 0x902;
constexpr UINT kRequestVersion = 0x904;
constexpr UINT kRequestNameW = 0x903;
constexpr UINT kRequestVersionW = 0x905;
constexpr UINT kRequestUninstall = 0x907;
constexpr UINT kRequestBitmap = 0x908;

}  // namespace editor
