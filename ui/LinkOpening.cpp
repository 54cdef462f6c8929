/*
 * Composes the error text and the fallback command line for a link, from string table entries and
 * plain text.
 */
#include "LinkOpening.h"

#include <shlwapi.h>

#include "AfxString.h"
#include "resource.h"

AfxWString OpenErrorText(int code) {
    AfxWString message;
    // The code is an offset from IDS_LINK_ERROR, so the strings must stay in the order of the
    // codes.
    if (code >= 0 && code <= IDS_LINK_ERROR_LAST) message = AfxLoadString(IDS_LINK_ERROR + static_cast<UINT>(code));
    if (message.empty()) {
        wchar_t unknown[128];
        // The system's formatter: the C library's would bring its own printf into the DLL.
        ::wnsprintfW(unknown, sizeof unknown / sizeof unknown[0], AfxLoadString(IDS_LINK_UNKNOWN_ERROR).c_str(), code);
        message = unknown;
    }
    return AfxLoadString(IDS_LINK_CANNOT_OPEN) + message;
}

AfxWString HtmlOpenCommandLine(const AfxWString& openCommand, const AfxWString& url) {
    // The quoted form is tried first, since a bare %1 match would leave its opening quote behind.
    std::size_t placeholder = openCommand.find(L"\"%1\"");
    if (placeholder == AfxWString::npos) placeholder = openCommand.find(L"%1");
    const AfxWString line = placeholder == AfxWString::npos ? openCommand : openCommand.substr(0, placeholder);
    return line + L" " + url;
}
