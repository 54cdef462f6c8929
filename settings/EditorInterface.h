// The editor's plug-in interface as Bramblehook speaks it, each number under
// one name: the event bits OnEvents brings, the messages the plug-in sends to
// the editor's window, the EE_INFO requests it makes, the My Macros command
// range, the editor versions the plug-in tells apart, and RUN_MACRO_INFO.
// Portable: the core builds natively over standins/registry/windows.h.
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>

// Event bits. Several may come ORed together in one call.
constexpr std::uint32_t EVENT_SEL_CHANGED = 0x10;
constexpr std::uint32_t EVENT_CARET_MOVED = 0x20;
constexpr std::uint32_t EVENT_MODIFIED = 0x40;
constexpr std::uint32_t EVENT_SCROLL = 0x80;
constexpr std::uint32_t EVENT_CONFIG_CHANGED = 0x100;
constexpr std::uint32_t EVENT_CHANGE = 0x200;
constexpr std::uint32_t EVENT_CREATE = 0x400;
constexpr std::uint32_t EVENT_CLOSE = 0x800;
constexpr std::uint32_t EVENT_KILL_FOCUS = 0x1000;
constexpr std::uint32_t EVENT_SET_FOCUS = 0x2000;
constexpr std::uint32_t EVENT_CHAR = 0x4000;
constexpr std::uint32_t EVENT_FILE_OPENED = 0x8000;
constexpr std::uint32_t EVENT_DOC_SEL_CHANGED = 0x00040000;  // lParam: unused
constexpr std::uint32_t EVENT_DOC_CLOSE = 0x00100000;        // lParam: the document about to close
constexpr std::uint32_t EVENT_SAVING = 0x04000000;           // lParam: the document being saved
// Never bindable, and sent very often: they must cost the idle path nothing.
constexpr std::uint32_t EVENT_IDLE = 0x00200000;
constexpr std::uint32_t EVENT_HISTORY = 0x20000000;

// Messages to the editor's window.
// wParam: a plug-in's command id (the saved EVENT_CREATE parameter); the
// editor renews that command's toolbar button.
constexpr UINT kMsgUpdateToolbar = 0x802;
// wParam: a command id, such as MacroCommand(n); the editor carries it out.
constexpr UINT kMsgExecCommand = 0x816;
// wParam: 0 or a pointer to a UINT for the product type; returns the version
// (see InThousandths), or 0 from an editor that does not know the message.
constexpr UINT kMsgGetVersion = 0x828;
// The editor's requests to the plug-in, through its PlugInProc.
constexpr UINT kRequestQueryProperties = 0x900;  // TRUE when the plug-in has properties
constexpr UINT kRequestProperties = 0x901;       // show them; TRUE when shown
// wParam: the buffer's size in characters, lParam: the buffer (ANSI, or
// UTF-16 for the W forms); returns the size the whole text needs.
constexpr UINT kRequestName = 0x902;
constexpr UINT kRequestNameW = 0x903;
constexpr UINT kRequestVersion = 0x904;
constexpr UINT kRequestVersionW = 0x905;
constexpr UINT kRequestQueryUninstall = 0x906;   // TRUE when the plug-in can be uninstalled
constexpr UINT kRequestUninstall = 0x907;        // uninstall; 1: the editor deletes the DLL
constexpr UINT kRequestBitmap = 0x908;           // wParam bit 0: the large bitmap; 0: GetBitmapID's
constexpr UINT kRequestInfo = 0x90A;             // wParam: one of the kPluginInfo questions
constexpr WPARAM kPluginInfoSupportsPro = 4;     // whether EmEditor Professional is supported

// wParam: one of the kInfo requests below; lParam: the request's argument.
constexpr UINT kMsgInfo = 0x83A;
// wParam: a command id (high word 0: the long title); lParam: a MAX_PATH
// UTF-16 buffer for its text. Nonzero for a valid command id.
constexpr UINT kMsgQueryString = 0x857;
// wParam: 0; lParam: a RunMacroInfo. Returns an HRESULT.
constexpr UINT kMsgRunMacro = 0x85F;
// wParam: 0 (the active document) or MAKEWPARAM(0, index + 1); lParam: a
// UTF-16 buffer of kConfigNameSize characters for the document's
// configuration name ("Text", "Python"). Returns nothing of use.
constexpr UINT kMsgGetConfigW = 0x832;
constexpr std::size_t kConfigNameSize = 260;
// wParam: the buffer's size in characters (0: asks the size); lParam: a
// UTF-16 buffer for every configuration's name, each ended by a zero and the
// list by another. Returns the characters the whole list needs.
constexpr UINT kMsgEnumConfig = 0x850;

// Settings kept by the editor (v7.00 on), in the registry or, when it runs
// portable, in its INI files, as the editor is set; the plug-in does not
// choose. wParam: 0; lParam: a RegSetValueInfo or a RegQueryValueInfo.
// Both return a Win32 error code (ERROR_SUCCESS, 0, when done).
constexpr UINT kMsgRegSetValue = 0x855;
constexpr UINT kMsgRegQueryValue = 0x856;

// Requests of kMsgInfo.
constexpr WPARAM kInfoDocToIndex = 303;      // lParam: a document; returns its index
constexpr WPARAM kInfoGetActiveIndex = 306;  // returns the active document's index
constexpr WPARAM kInfoUseIni = 319;          // returns TRUE when the editor keeps its settings in INI files
constexpr WPARAM kInfoGetLanguage = 320;     // returns the LANGID of the editor's UI language
constexpr WPARAM kInfoGetActiveDoc = 325;    // returns the active document
// lParam: a UTF-16 buffer of MAX_PATH characters for the active document's
// full path; empty for a document that has no file yet.
constexpr WPARAM kInfoGetFileNameW = 280;
// lParam: a StringBuf for the same path, which may be as long as a path of
// the file system (kLongPathSize characters with the zero).
constexpr WPARAM kInfoGetFileNameEx = 279;
constexpr WPARAM kInfoGetUntitled = 355;     // returns TRUE for a document that has no file yet
constexpr std::size_t kLongPathSize = 32768;
// The editor's dark mode, from kVersionDarkMode: its dialogs are themed by
// the editor as the dialogs pass it their messages' arguments.
constexpr WPARAM kInfoIsVeryDark = 377;      // TRUE very dark, FALSE not, kNotSupported
constexpr WPARAM kInfoWmInitDialog = 378;    // lParam: the dialog, at its WM_INITDIALOG
constexpr WPARAM kInfoWmCtlColor = 379;      // lParam: a WM_CTLCOLOR*'s HDC; returns the brush
constexpr WPARAM kInfoWmThemeChanged = 380;  // lParam: the dialog, at its WM_THEMECHANGED
constexpr LRESULT kNotSupported = 2;

// My Macros are the commands kFirstMacroCommand (My Macro 1) on, kMacroCount of them.
constexpr WPARAM kFirstMacroCommand = 0x2400;
constexpr std::int32_t kMacroCount = 1024;
// The command of My Macro `number`, 1 to kMacroCount.
constexpr WPARAM MacroCommand(std::int32_t number) {
    return kFirstMacroCommand + static_cast<WPARAM>(number - 1);
}

// Versions, in thousandths of a version (v9.00 is 9000), as EE_GET_VERSION
// reports them up to v25.1. From v25.2 it reports ten-thousandths (v25.2 is
// 252000), told apart by size: no older editor reaches 100000.
constexpr std::uint32_t InThousandths(UINT reported) { return reported >= 100000 ? reported / 10 : reported; }
// Whether an editor that reported `reported` (0: no answer) is `version` or later.
constexpr bool IsAtLeast(UINT reported, std::uint32_t version) {
    return reported != 0 && InThousandths(reported) >= version;
}
// kInfoDocToIndex, kInfoGetActiveIndex, kMsgGetConfigW: a bound macro's
// conditions can be checked from here on.
constexpr std::uint32_t kVersionDocuments = 5000;
constexpr std::uint32_t kVersionEnumConfig = 6000;     // kMsgEnumConfig
constexpr std::uint32_t kVersionEditorSettings = 7000;  // kMsgRegSetValue, kMsgRegQueryValue
constexpr std::uint32_t kVersionLanguage = 8000;       // kInfoGetLanguage
constexpr std::uint32_t kVersionUseIni = 8000;         // kInfoUseIni
constexpr std::uint32_t kVersionRunMacro = 9000;       // kMsgRunMacro
constexpr std::uint32_t kVersionActiveDoc = 10000;     // kInfoGetActiveDoc
constexpr std::uint32_t kVersionUntitled = 16000;      // kInfoGetUntitled
constexpr std::uint32_t kVersionTodaysEditor = 17000;  // keeps My Macros itself, not in the registry
constexpr std::uint32_t kVersionDarkMode = 20500;      // kInfoIsVeryDark to kInfoWmThemeChanged
constexpr std::uint32_t kVersionLongPaths = 20600;     // kInfoGetFileNameEx
// Today's editor sends EVENT_CLOSE once, after the last EVENT_CLOSE_FRAME,
// without a window: its macros cannot run. Its documents say so of today's
// editor only, not since when; the plug-in claims it from the first version
// it treats as today's, which the stand-in editor plays the same way.
constexpr std::uint32_t kVersionCloseWithoutWindow = kVersionTodaysEditor;
// The bindable events that an editor that reported `reported` sends without a
// window (0: no answer, the old editor, which brings one).
constexpr std::uint32_t EventsSentWithoutWindow(UINT reported) {
    return IsAtLeast(reported, kVersionCloseWithoutWindow) ? EVENT_CLOSE : 0;
}

// RUN_MACRO_INFO: runs a macro file (kRunFile) or text, as the build's own
// platform lays it out (48 bytes for x86, 88 for x64).
struct PointPtr {
    std::intptr_t x;
    std::intptr_t y;
};
struct RunMacroInfo {
    std::size_t cbSize;
    const wchar_t* pszMacroFile;
    const wchar_t* pszText;
    UINT nFlags;
    int nDefMacroLang;
    PointPtr ptOrgPos;
    PointPtr ptCodePos;
    PointPtr ptErrorPos;
    void* hstrResult;  // out: a global handle the caller frees with GlobalFree
};
static_assert(sizeof(RunMacroInfo) == (sizeof(void*) == 8 ? 88 : 48), "RUN_MACRO_INFO's layout");
// Each field where the editor reads or writes it (x86, x64): the stand-in
// editor reads the structures through these same definitions, so a size that
// holds by chance would let both sides agree on a wrong layout.
constexpr std::size_t LayoutOffset(std::size_t x86, std::size_t x64) { return sizeof(void*) == 8 ? x64 : x86; }
static_assert(offsetof(RunMacroInfo, cbSize) == LayoutOffset(0, 0), "RUN_MACRO_INFO's cbSize");
static_assert(offsetof(RunMacroInfo, pszMacroFile) == LayoutOffset(4, 8), "RUN_MACRO_INFO's pszMacroFile");
static_assert(offsetof(RunMacroInfo, pszText) == LayoutOffset(8, 16), "RUN_MACRO_INFO's pszText");
static_assert(offsetof(RunMacroInfo, nFlags) == LayoutOffset(12, 24), "RUN_MACRO_INFO's nFlags");
static_assert(offsetof(RunMacroInfo, nDefMacroLang) == LayoutOffset(16, 28), "RUN_MACRO_INFO's nDefMacroLang");
static_assert(offsetof(RunMacroInfo, ptOrgPos) == LayoutOffset(20, 32), "RUN_MACRO_INFO's ptOrgPos");
static_assert(offsetof(RunMacroInfo, ptCodePos) == LayoutOffset(28, 48), "RUN_MACRO_INFO's ptCodePos");
static_assert(offsetof(RunMacroInfo, ptErrorPos) == LayoutOffset(36, 64), "RUN_MACRO_INFO's ptErrorPos");
static_assert(offsetof(RunMacroInfo, hstrResult) == LayoutOffset(44, 80), "RUN_MACRO_INFO's hstrResult");
constexpr UINT kRunFile = 0;
constexpr int kMacroLangUnknown = 0xFF;
constexpr int kMacroSyncOnly = 0x200;  // finished before the message returns

// The editor's settings, kMsgRegSetValue and kMsgRegQueryValue, as the
// build's own platform lays them out (32 bytes each for x86; 56 and 64 for
// x64). Names and text are UTF-16 only; a REG_SZ's data holds its
// terminator and its size is in bytes.
// dwKey for the plug-ins' own settings: the key <pszConfig> below
// HKCU\Software\EmSoft\EmEditorPlugIns in the registry, the section
// [<pszConfig>] of eePlugins.ini.
constexpr DWORD kRegKeyPlugins = 0x7fffff30;
struct RegSetValueInfo {
    std::size_t cbSize;
    DWORD dwKey;
    const wchar_t* pszConfig;  // the key below dwKey's, or the section
    const wchar_t* pszValue;   // nullptr, with REG_SZ: deletes the whole key or section
    DWORD dwType;              // REG_SZ, REG_DWORD or REG_BINARY
    const BYTE* lpData;        // nullptr: deletes the value
    DWORD cbData;
    DWORD dwFlags;
};
struct RegQueryValueInfo {
    std::size_t cbSize;
    DWORD dwKey;
    const wchar_t* pszConfig;
    const wchar_t* pszValue;
    DWORD dwType;     // the type expected
    BYTE* lpData;     // receives the data; nullptr only for REG_BINARY
    DWORD* lpcbData;  // in: the buffer's size in bytes; out: the bytes copied
    DWORD dwFlags;    // 0
};
// A RegSetValueInfo or RegQueryValueInfo for the value `name` of the plug-ins'
// section `section` (a null name: the section itself), its data still to be given.
template <typename Info>
Info PluginSettingsRequest(const wchar_t* section, const wchar_t* name, DWORD type) {
    Info info{};
    info.cbSize = sizeof info;
    info.dwKey = kRegKeyPlugins;
    info.pszConfig = section;
    info.pszValue = name;
    info.dwType = type;
    return info;
}
static_assert(sizeof(RegSetValueInfo) == (sizeof(void*) == 8 ? 56 : 32), "REG_SET_VALUE_INFO's layout");
static_assert(sizeof(RegQueryValueInfo) == (sizeof(void*) == 8 ? 64 : 32), "REG_QUERY_VALUE_INFO's layout");
static_assert(offsetof(RegSetValueInfo, dwKey) == LayoutOffset(4, 8), "REG_SET_VALUE_INFO's dwKey");
static_assert(offsetof(RegSetValueInfo, pszConfig) == LayoutOffset(8, 16), "REG_SET_VALUE_INFO's pszConfig");
static_assert(offsetof(RegSetValueInfo, pszValue) == LayoutOffset(12, 24), "REG_SET_VALUE_INFO's pszValue");
static_assert(offsetof(RegSetValueInfo, dwType) == LayoutOffset(16, 32), "REG_SET_VALUE_INFO's dwType");
static_assert(offsetof(RegSetValueInfo, lpData) == LayoutOffset(20, 40), "REG_SET_VALUE_INFO's lpData");
static_assert(offsetof(RegSetValueInfo, cbData) == LayoutOffset(24, 48), "REG_SET_VALUE_INFO's cbData");
static_assert(offsetof(RegSetValueInfo, dwFlags) == LayoutOffset(28, 52), "REG_SET_VALUE_INFO's dwFlags");
static_assert(offsetof(RegQueryValueInfo, dwKey) == LayoutOffset(4, 8), "REG_QUERY_VALUE_INFO's dwKey");
static_assert(offsetof(RegQueryValueInfo, pszConfig) == LayoutOffset(8, 16), "REG_QUERY_VALUE_INFO's pszConfig");
static_assert(offsetof(RegQueryValueInfo, pszValue) == LayoutOffset(12, 24), "REG_QUERY_VALUE_INFO's pszValue");
static_assert(offsetof(RegQueryValueInfo, dwType) == LayoutOffset(16, 32), "REG_QUERY_VALUE_INFO's dwType");
static_assert(offsetof(RegQueryValueInfo, lpData) == LayoutOffset(20, 40), "REG_QUERY_VALUE_INFO's lpData");
static_assert(offsetof(RegQueryValueInfo, lpcbData) == LayoutOffset(24, 48), "REG_QUERY_VALUE_INFO's lpcbData");
static_assert(offsetof(RegQueryValueInfo, dwFlags) == LayoutOffset(28, 56), "REG_QUERY_VALUE_INFO's dwFlags");

// STRING_BUF of kInfoGetFileNameEx (8 bytes for x86, 16 for x64).
struct StringBuf {
    wchar_t* pBuf;
    UINT cchBuf;  // in characters, the terminating zero included
};
static_assert(sizeof(StringBuf) == (sizeof(void*) == 8 ? 16 : 8), "STRING_BUF's layout");
static_assert(offsetof(StringBuf, cchBuf) == LayoutOffset(4, 8), "STRING_BUF's cchBuf");
