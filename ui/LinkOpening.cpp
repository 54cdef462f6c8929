#include "LinkOpening.h"

#include <shlwapi.h>

AfxWString OpenErrorText(int code) {
    const wchar_t* message = nullptr;
    switch (code) {
    case 0: message = L"The operating system is out\nof memory or resources."; break;
    case 2: message = L"The specified file was not found."; break;
    case 3: message = L"The specified path was not found."; break;
    case 5: message = L"The operating system denied\naccess to the specified file."; break;
    case 8: message = L"There was not enough memory to complete the operation."; break;
    case 11: message = L"The .EXE file is invalid\n(non-Win32 .EXE or error in .EXE image)."; break;
    case 26: message = L"A sharing violation occurred. "; break;
    case 27: message = L"The filename association is\nincomplete or invalid."; break;
    case 28: message = L"The DDE transaction could not\nbe completed because the request timed out."; break;
    case 29: message = L"The DDE transaction failed."; break;
    case 30:
        message = L"The DDE transaction could not\nbe completed because other DDE transactions\nwere being processed.";
        break;
    case 31: message = L"There is no application associated\nwith the given filename extension."; break;
    case 32: message = L"The specified dynamic-link library was not found."; break;
    default: break;
    }
    AfxWString text = L"Unable to open hyperlink:\n\n";
    if (message) return text + message;
    wchar_t unknown[64];
    // The system's formatter: the C library's would bring its own printf into the DLL.
    ::wnsprintfW(unknown, sizeof unknown / sizeof unknown[0], L"Unknown Error (%d) occurred.", code);
    return text + unknown;
}

AfxWString HtmlOpenCommandLine(const AfxWString& openCommand, const AfxWString& url) {
    std::size_t placeholder = openCommand.find(L"\"%1\"");
    if (placeholder == AfxWString::npos) placeholder = openCommand.find(L"%1");
    const AfxWString line = placeholder == AfxWString::npos ? openCommand : openCommand.substr(0, placeholder);
    return line + L" " + url;
}
