// Running one macro file through EE_RUN_MACRO. The two platform parts (the
// path's conversion, the output's release) are kept apart so that the
// portable core builds natively without the Win32 text and memory functions.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "EventDispatch.h"

// Sends kMsgRunMacro for the macro file at `path` (ANSI, as the settings hold
// it, converted to UTF-16 exactly) with kRunFile and kMacroLangUnknown |
// kMacroSyncOnly, so that it has finished when the send returns, and frees
// the output the editor may hand back. False, sending nothing, for a path
// that has no exact UTF-16 form.
bool RunMacroFile(HWND editor, const std::string& path, SendMessageFn send);

// Platform parts. `path` in UTF-16 with its terminator, false when it has no
// exact form; and the release of an output handle the editor handed back.
bool WidenPathExactly(const std::string& path, std::vector<wchar_t>& wide);
void FreeMacroOutput(void* output);
