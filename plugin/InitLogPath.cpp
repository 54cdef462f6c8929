#include "ExecutionLog.h"

#include <shlwapi.h>

#include <vector>

namespace {

// The longest path the wide functions give, with its terminating zero.
constexpr DWORD kLongestPath = 32768;

// The user's own folder for the log, below LOCALAPPDATA.
constexpr wchar_t kUserFolder[] = L"\\Bramblehook\\";

bool IsSeparator(wchar_t c) { return c == L'\\' || c == L'/'; }

// Whether `path` names its place without the current directory: a drive and
// its root (C:\ or C:/), or a share (\\server\share, \\?\C:\). "C:folder"
// and "\folder" are as relative as "folder": the first goes from the current
// directory of its drive, the second from the root of the current drive.
bool IsFullPath(const wchar_t* path) {
    const bool drive = ((path[0] >= L'A' && path[0] <= L'Z') || (path[0] >= L'a' && path[0] <= L'z')) &&
                       path[1] == L':' && IsSeparator(path[2]);
    return drive || (IsSeparator(path[0]) && IsSeparator(path[1]));
}

// The user's log for the module path `wide`: LOCALAPPDATA, kUserFolder and the
// module's file name; empty when LOCALAPPDATA is missing or not a full path
// (the log would land wherever the current directory happens to be).
void MakeUserLogPath(const wchar_t* wide, DWORD length, LogPath& logPath) {
    logPath.clear();
    // Asked for its size first: the load pays for no more than the folder's name.
    const DWORD room = GetEnvironmentVariableW(L"LOCALAPPDATA", nullptr, 0);
    if (room <= 1 || room > kLongestPath) return;
    std::vector<wchar_t> folder(room);
    const DWORD folderLength = GetEnvironmentVariableW(L"LOCALAPPDATA", folder.data(), room);
    if (folderLength == 0 || folderLength >= room || !IsFullPath(folder.data())) return;
    DWORD end = folderLength;
    if (folder[end - 1] == L'\\') --end;  // "C:\" names the drive's root
    const wchar_t* name = PathFindFileNameW(wide);
    std::vector<wchar_t> user(folder.data(), folder.data() + end);
    user.insert(user.end(), kUserFolder, kUserFolder + lstrlenW(kUserFolder));
    user.insert(user.end(), name, wide + length);
    MakeLogPath(user.data(), user.size(), logPath);
}

}  // namespace

void InitLogPath(HMODULE module) {
    LogPath besideDll;
    LogPath userFolder;
    try {
        // The wide name: every folder the system can name, whatever the ANSI
        // code page holds, and no look-alike that best fit would make of it
        // (the log and the read-me would then be another folder's files,
        // written to and deleted at uninstall).
        std::vector<wchar_t> wide(kLongestPath);
        const DWORD length = GetModuleFileNameW(module, wide.data(), kLongestPath);
        // The whole buffer back means the name was cut short.
        if (length != 0 && length < kLongestPath) {
            MakeLogPath(wide.data(), length, besideDll);
            MakeUserLogPath(wide.data(), length, userFolder);
        }
    } catch (...) {
        // Without a log path nothing is logged, and uninstall deletes no file.
        besideDll.clear();
        userFolder.clear();
    }
    UseLogPaths(besideDll.empty() ? nullptr : besideDll.data(), userFolder.empty() ? nullptr : userFolder.data());
}
