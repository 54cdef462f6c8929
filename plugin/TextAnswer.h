// The buffer logic of the editor's text requests, apart from where the text
// comes from and what copies it (lstrcpynA in the DLL), so that it also runs
// natively.
#pragma once

#include <windows.h>

// lstrcpynA's contract: at most count - 1 characters of `from` and a NUL into
// `to`; nothing for a count of 0.
using CopyTextFn = LPSTR(WINAPI*)(LPSTR to, LPCSTR from, int count);

// lstrcpyn's int count for a buffer of `size` characters: a size beyond that
// range would turn negative, so it is held to the largest count the
// functions accept.
int CopyCount(WPARAM size);

// Copies `text` with `copy` into the editor's buffer at `buffer` (when not 0)
// of `size` characters. The result is the whole text's length plus 1, however
// much was copied.
LRESULT CopyTextAnswer(const char* text, WPARAM size, LPARAM buffer, CopyTextFn copy);
