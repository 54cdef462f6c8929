#include "ExecutionLog.h"

#include <cstring>
#include <string>

#include "AppendFile.h"

char g_logPath[MAX_PATH] = "";

namespace {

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

}  // namespace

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
    if (g_logPath[0] == '\0') return;
    try {
        // One write of the whole line, with an explicit CR LF: the same bytes on
        // every platform, and never half a line in the file.
        std::string line = eventName ? eventName : "";
        line += ": ";
        line += std::to_string(number);
        line += ": ";
        line += macroPath ? macroPath : "";
        line += "\r\n";
        AppendToFile(g_logPath, line.data(), line.size());
    } catch (...) {
        // A lost line is all that logging may cost.
    }
}
