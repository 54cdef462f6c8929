// The editor's requests through PlugInProc, told apart by number.
#pragma once

#include <windows.h>

// The answer to request `number`; 0 for a number the plug-in does not handle.
LRESULT HandlePlugInRequest(HWND editor, UINT number, WPARAM wParam, LPARAM lParam);

// A text answer: string `id` of the plug-in, copied into the editor's buffer
// at `buffer` (when not 0) of `size` characters, always NUL-terminated within
// it. The result is the whole text's length plus 1, however much was copied.
LRESULT AnswerText(UINT id, WPARAM size, LPARAM buffer);

// The same text for the editor's Unicode requests: string `id` as the string
// table holds it, in UTF-16, copied into the UTF-16 buffer at `buffer` of
// `size` wide characters by the same rules; the result counts wide
// characters.
LRESULT AnswerWideText(UINT id, WPARAM size, LPARAM buffer);
