// Running one macro file through EE_RUN_MACRO. The platform part (the
// output's release) is kept apart so that the portable core builds natively
// without the Win32 memory functions.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "EventDispatch.h"

// Sends kMsgRunMacro for the macro file at `path` (UTF-8, as the settings
// hold it, in UTF-16: the exact path) with kRunFile and kMacroLangUnknown |
// kMacroSyncOnly, so that it has finished when the send returns, and frees
// the output the editor may hand back. False, sending nothing, for a path
// that is empty or no UTF-8.
bool RunMacroFile(HWND editor, const std::string& path, SendMessageFn send);

// Platform part: the release of an output handle the editor handed back.
void FreeMacroOutput(void* output);
