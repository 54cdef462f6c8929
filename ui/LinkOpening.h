// The pieces of opening a hyperlink that need no window.
#pragma once

#include "AfxWString.h"

// The message box text for a failed open with `code` (a shell result or 0),
// from the string table in the resource language.
AfxWString OpenErrorText(int code);

// The command line that opens `url` with the registered open command of
// ".htm" files: the command cut where its "%1" placeholder (with or without
// its double quotes) begins, then a space and the URL.
AfxWString HtmlOpenCommandLine(const AfxWString& openCommand, const AfxWString& url);
