#include "Uninstall.h"

#include <windows.h>

#include <shlwapi.h>

#include "ExecutionLog.h"
#include "SettingsStore.h"

void UninstallPlugin() {
    RemoveSettings();
    // The user's own log, and its folder once nothing else is in it: the
    // folder may hold the logs of other copies of the DLL.
    if (g_userLogPath[0] != '\0') {
        DeleteFileA(g_userLogPath);
        char folder[MAX_PATH];
        lstrcpynA(folder, g_userLogPath, MAX_PATH);
        if (PathRemoveFileSpecA(folder)) RemoveDirectoryA(folder);
    }
    // An empty log path means the DLL's path did not fit: there is then no
    // file of ours to name, and deriving ".txt" from nothing would delete a
    // file of that name in whatever the current directory happens to be.
    if (g_logPath[0] == '\0') return;
    DeleteFileA(g_logPath);
    char textPath[MAX_PATH];
    lstrcpynA(textPath, g_logPath, MAX_PATH);
    PathRemoveExtensionA(textPath);
    // The log path ends in ".log", so ".txt" in its place always fits.
    lstrcatA(textPath, ".txt");
    DeleteFileA(textPath);
}
