#include "ExecutionLog.h"

#include <string>

#include "AnsiCodePage.h"
#include "AppendFile.h"

namespace {

LogPath g_logPath;
LogPath g_userLogPath;

// Null until the log's place is decided; then LogPathBesideDll() or UserLogPath().
const wchar_t* g_logPlace = nullptr;

const wchar_t* Named(const LogPath& path) { return path.empty() ? L"" : path.data(); }

bool IsSeparator(wchar_t c) { return c == L'\\' || c == L'/'; }

// Where the extension of the last path component starts (the end when it has
// none), as the shell's PathFindExtensionW finds it: a blank or a separator
// after the last dot means there is no extension.
std::size_t ExtensionStart(const wchar_t* path, std::size_t length) {
    std::size_t dot = length;
    for (std::size_t i = 0; i < length; ++i) {
        if (IsSeparator(path[i]) || path[i] == L' ') {
            dot = length;
        } else if (path[i] == L'.') {
            dot = i;
        }
    }
    return dot;
}

// Where the last path component starts: after the last separator.
std::size_t FileNameStart(const LogPath& path) {
    std::size_t start = 0;
    for (std::size_t i = 0; i + 1 < path.size(); ++i) {
        if (IsSeparator(path[i])) start = i + 1;
    }
    return start;
}

void CopyPath(const wchar_t* from, LogPath& to) {
    to.clear();
    if (!from || !from[0]) return;
    std::size_t length = 0;
    while (from[length]) ++length;
    to.assign(from, from + length + 1);
}

// The user's own log, its folder created when missing; null when there is
// none or its folder cannot be made.
const wchar_t* UserLog() {
    const std::size_t name = FileNameStart(g_userLogPath);
    if (g_userLogPath.empty() || name < 2) return nullptr;
    LogPath folder(g_userLogPath.begin(), g_userLogPath.begin() + static_cast<std::ptrdiff_t>(name) - 1);
    folder.push_back(L'\0');
    return CreateFolder(folder.data()) ? g_userLogPath.data() : nullptr;
}

}  // namespace

const wchar_t* LogPathBesideDll() { return Named(g_logPath); }

const wchar_t* UserLogPath() { return Named(g_userLogPath); }

void UseLogPaths(const wchar_t* besideDll, const wchar_t* userFolder) {
    CopyPath(besideDll, g_logPath);
    CopyPath(userFolder, g_userLogPath);
    g_logPlace = nullptr;
}

const wchar_t* DecideLogFile() {
    if (g_logPlace) return g_logPlace;
    // Decided once: every later line costs one open, one write and one close.
    g_logPlace = LogPathBesideDll();
    try {
        if (!g_logPath.empty() && !MayAppendTo(g_logPath.data())) {
            if (const wchar_t* user = UserLog()) g_logPlace = user;
        }
    } catch (...) {
        // The folder's name could not be made: the log stays beside the DLL.
    }
    return g_logPlace;
}

void MakeLogPath(const wchar_t* modulePath, std::size_t length, LogPath& logPath) {
    static const wchar_t kExtension[] = L".log";
    logPath.clear();
    if (!modulePath || length == 0) return;
    const std::size_t stem = ExtensionStart(modulePath, length);
    logPath.assign(modulePath, modulePath + stem);
    logPath.insert(logPath.end(), kExtension, kExtension + sizeof kExtension / sizeof kExtension[0]);
}

void LogMacroExecution(const char* eventName, const char* macroPath, std::uint32_t number) {
    try {
        const wchar_t* path = DecideLogFile();
        if (path[0] == L'\0') return;
        // One write of the whole line, with an explicit CR LF: the same bytes on
        // every platform, and never half a line in the file.
        std::string line = eventName ? eventName : "";
        line += ": ";
        line += std::to_string(number);
        line += ": ";
        // In the ANSI code page, as the log always was; '?' for what it lacks.
        if (macroPath) line += ToAnsiMarked(macroPath);
        line += "\r\n";
        AppendToFile(path, line.data(), line.size());
    } catch (...) {
        // A lost line is all that logging may cost.
    }
}
