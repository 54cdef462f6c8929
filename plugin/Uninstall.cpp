#include "Uninstall.h"

#include "AppendFile.h"
#include "ExecutionLog.h"
#include "SettingsStore.h"

namespace {

// The units of `path` before its last backslash, and a terminating zero.
LogPath FolderOf(const wchar_t* path) {
    LogPath folder;
    std::size_t last = 0;
    for (std::size_t i = 0; path[i]; ++i) {
        if (path[i] == L'\\') last = i;
    }
    folder.assign(path, path + last);
    folder.push_back(L'\0');
    return folder;
}

}  // namespace

void UninstallPlugin() {
    RemoveSettings();
    // The user's own log, and its folder once nothing else is in it: the
    // folder may hold the logs of other copies of the DLL.
    const wchar_t* user = UserLogPath();
    if (user[0] != L'\0') {
        DeleteFileAt(user);
        const LogPath folder = FolderOf(user);
        if (folder.size() > 1) RemoveEmptyFolder(folder.data());
    }
    // An empty log path means the DLL's path could not be told: there is then
    // no file of ours to name, and deriving ".txt" from nothing would delete a
    // file of that name in whatever the current directory happens to be.
    const wchar_t* log = LogPathBesideDll();
    if (log[0] == L'\0') return;
    DeleteFileAt(log);
    // The log path ends in ".log": the read-me is the same path with ".txt".
    LogPath textPath(log, log + lstrlenW(log) + 1);
    static const wchar_t kText[] = L"txt";
    for (std::size_t i = 0; i < 3; ++i) textPath[textPath.size() - 4 + i] = kText[i];
    DeleteFileAt(textPath.data());
}
