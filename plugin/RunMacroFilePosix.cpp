#include "RunMacroFile.h"

#include <vector>

// Natively there is no code page: each byte stands for the character of its value.
bool RunMacroFile(HWND editor, const std::string& path, SendMessageFn send) {
    if (path.empty()) return false;
    std::vector<wchar_t> wide(path.begin(), path.end());
    for (wchar_t& c : wide) c = static_cast<wchar_t>(static_cast<unsigned char>(c));
    wide.push_back(L'\0');
    RunMacroInfo info = {};
    info.cbSize = sizeof info;
    info.pszMacroFile = wide.data();
    info.nFlags = kRunFile;
    info.nDefMacroLang = kMacroLangUnknown | kMacroSyncOnly;
    info.ptErrorPos = {-1, -1};
    send(editor, kMsgRunMacro, 0, reinterpret_cast<LPARAM>(&info));
    return true;
}
