#include "ExecutionLog.h"

#include <cstring>
#include <string>

#include "AnsiCodePage.h"
#include "AppendFile.h"

char g_logPath[MAX_PATH] = "";
char g_userLogPath[MAX_PATH] = "";

namespace {

// Null until the log's place is decided; then g_logPath or g_userLogPath.
const char* g_logPlace = nullptr;

bool IsLeadByte(unsigned char c) {
#ifdef _WIN32
    return IsDBCSLeadByte(c) != FALSE;
#else
    return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);  // code page 932
#endif
}

// Where the extension of the last path component starts (the string's end
// when it has none), as the shell's PathFindExtensionA finds it: a blank or
// a backslash after the last dot means there is no extension.
std::size_t ExtensionStart(const char* path, std::size_t length) {
    std::size_t dot = length;
    for (std::size_t i = 0; i < length; ++i) {
        const unsigned char c = static_cast<unsigned char>(path[i]);
        if (c == '\\' || c == ' ') {
            dot = length;
        } else if (c == '.') {
            dot = i;
        } else if (IsLeadByte(c) && i + 1 < length) {
            ++i;
        }
    }
    return dot;
}

// Where the last path component starts: after the last slash or backslash
// that is not the trail byte of a double-byte character.
std::size_t FileNameStart(const char* path, std::size_t length) {
    std::size_t start = 0;
    for (std::size_t i = 0; i < length; ++i) {
        const unsigned char c = static_cast<unsigned char>(path[i]);
        if (c == '\\' || c == '/') {
            start = i + 1;
        } else if (IsLeadByte(c) && i + 1 < length) {
            ++i;
        }
    }
    return start;
}

void CopyPath(const char* from, char (&to)[MAX_PATH]) {
    to[0] = '\0';
    if (!from) return;
    const std::size_t length = std::strlen(from);
    if (length >= MAX_PATH) return;
    std::memcpy(to, from, length + 1);
}

// The user's own log, its folder created when missing; null when there is
// none or its folder cannot be made.
const char* UserLog() {
    const std::size_t length = std::strlen(g_userLogPath);
    const std::size_t name = FileNameStart(g_userLogPath, length);
    if (length == 0 || name < 2) return nullptr;
    const std::string folder(g_userLogPath, name - 1);
    return CreateFolder(folder.c_str()) ? g_userLogPath : nullptr;
}

}  // namespace

void UseLogPaths(const char* besideDll, const char* userFolder) {
    CopyPath(besideDll, g_logPath);
    CopyPath(userFolder, g_userLogPath);
    g_logPlace = nullptr;
}

const char* ExecutionLogPath() {
    if (g_logPlace) return g_logPlace;
    // Decided once: every later line costs one open, one write and one close.
    g_logPlace = g_logPath;
    try {
        if (g_logPath[0] != '\0' && !MayAppendTo(g_logPath)) {
            if (const char* user = UserLog()) g_logPlace = user;
        }
    } catch (...) {
        // The folder's name could not be made: the log stays beside the DLL.
    }
    return g_logPlace;
}

void MakeLogPath(const char* modulePath, std::size_t length, char (&logPath)[MAX_PATH]) {
    static const char kExtension[] = ".log";
    logPath[0] = '\0';
    // A truncated module path would give a log beside some other file.
    if (!modulePath || length == 0 || length >= MAX_PATH) return;
    const std::size_t stem = ExtensionStart(modulePath, length);
    if (stem + sizeof kExtension > MAX_PATH) return;
    std::memcpy(logPath, modulePath, stem);
    std::memcpy(logPath + stem, kExtension, sizeof kExtension);
}

void LogMacroExecution(const char* eventName, const char* macroPath, std::uint32_t number) {
    try {
        const char* path = ExecutionLogPath();
        if (path[0] == '\0') return;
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
