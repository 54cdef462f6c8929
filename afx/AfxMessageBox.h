// A message box captioned with the application title and owned by this
// thread's active window (see AfxGetSafeOwner).
#pragma once

#include <windows.h>

// The button chosen (IDOK, IDYES, ...), 0 when the box cannot be shown.
int AfxMessageBox(const wchar_t* text, UINT type = MB_OK);
