#include "ExecutionLog.h"

#include <string>
#include <vector>

#include "AnsiCodePage.h"

namespace {

// The longest path the wide functions give, with its terminating zero.
constexpr DWORD kLongestPath = 32768;

}  // namespace

void InitLogPath(HMODULE module) {
    g_logPath[0] = '\0';
    try {
        // The wide name, converted exactly or not at all: the ANSI call fits a
        // character the code page lacks by best fit, and the log and the
        // read-me would then be another folder's files, written to and
        // deleted at uninstall.
        std::vector<wchar_t> wide(kLongestPath);
        const DWORD length = GetModuleFileNameW(module, wide.data(), kLongestPath);
        // The whole buffer back means the name was cut short.
        if (length == 0 || length >= kLongestPath) return;
        std::string path;
        if (!ToAnsiExactly(wide.data(), length, path)) return;
        MakeLogPath(path.data(), path.size(), g_logPath);
    } catch (...) {
        // Without a log path nothing is logged, and uninstall deletes no file.
        g_logPath[0] = '\0';
    }
}
