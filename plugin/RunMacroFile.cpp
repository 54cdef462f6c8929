/*
 * Runs one macro file by sending the editor a request structure that lives on this stack.
 */
#include "RunMacroFile.h"

#include "KBXUtf8.h"

bool RunMacroFile(HWND editor, const std::string& path, SendMessageFn send) {
    // Must outlive the send, since info holds a bare pointer into it.
    std::vector<wchar_t> wide;
    if (path.empty() || !kbx::Utf8ToUtf16(path, wide)) return false;
    RunMacroInfo info = {};
    info.cbSize = sizeof info;
    info.pszMacroFile = wide.data();
    info.nFlags = kRunFile;
    info.nDefMacroLang = kMacroLangUnknown | kMacroSyncOnly;
    info.ptErrorPos = {-1, -1};
    send(editor, kMsgRunMacro, 0, reinterpret_cast<LPARAM>(&info));
    if (info.hstrResult) FreeMacroOutput(info.hstrResult);
    return true;
}
