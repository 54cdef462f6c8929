#include "RunMacroFile.h"

#include <memory>

bool RunMacroFile(HWND editor, const std::string& path, SendMessageFn send) {
    if (path.empty()) return false;
    const int size = static_cast<int>(path.size()) + 1;
    const int length = MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, path.c_str(), size, nullptr, 0);
    if (length <= 0) return false;
    const std::unique_ptr<wchar_t[]> wide = std::make_unique<wchar_t[]>(static_cast<std::size_t>(length));
    if (MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, path.c_str(), size, wide.get(), length) != length) {
        return false;
    }
    RunMacroInfo info = {};
    info.cbSize = sizeof info;
    info.pszMacroFile = wide.get();
    info.nFlags = kRunFile;
    info.nDefMacroLang = kMacroLangUnknown | kMacroSyncOnly;
    info.ptErrorPos = {-1, -1};
    send(editor, kMsgRunMacro, 0, reinterpret_cast<LPARAM>(&info));
    if (info.hstrResult) GlobalFree(info.hstrResult);
    return true;
}
