// Running one macro file through EE_RUN_MACRO. The platform part (the
// output's release) is kept apart so that the portable core builds natively
// without the Win32 memory functions.
#pragma once

#include <windows.h>

#include <string>

#include "DispatchVerdict.h"

class EditorLink;

// Sends kMsgRunMacro through `link` for the macro file at `path` (UTF-8, as
// the settings hold it, in UTF-16: the exact path) with kRunFile and
// kMacroLangUnknown | kMacroSyncOnly, so that it has finished when the send
// returns, and frees the output the editor may hand back, whatever it
// answered. The editor's answer (`answer`) is the truth: ran for S_OK and for
// the macro errors S_FALSE and S_EDIT_TEMP (the macro ran and failed
// inside, which the editor shows itself), refusedByEditor for a failure code
// (E_FAIL: nothing ran); noWindow when the window was gone, noExactPath for
// a path that is empty or no UTF-8 (both sending nothing).
Outcome RunMacroFile(const EditorLink& link, HWND editor, const std::string& path, LRESULT& answer);

// Platform part: the release of an output handle the editor handed back.
void FreeMacroOutput(void* output);
