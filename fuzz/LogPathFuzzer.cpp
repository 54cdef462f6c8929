// MakeLogPath with any module path of any length up to and past MAX_PATH,
// read from a buffer of exactly that length (no terminating NUL: a truncated
// GetModuleFileNameA result has none), written into a MAX_PATH buffer between
// guard bytes.
#include <windows.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "ExecutionLog.h"
#include "FuzzInput.h"
#include "FuzzSupport.h"

namespace {

using fuzz::Check;

constexpr unsigned char kGuard = 0xBD;

struct Guarded {
    unsigned char before[16];
    char logPath[MAX_PATH];
    unsigned char after[16];
};

}  // namespace

// Input layout: two bytes of length (taken modulo 1024), then the path's
// bytes (a NUL in them taken as 'a': a module path holds none), repeated to
// fill the length.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::FuzzInput in(data, size);
    const std::size_t length = (in.Byte() | (std::size_t{in.Byte()} << 8)) % 1024;
    std::string pattern = in.Text(4096);
    while (!in.AtEnd()) pattern += 'a' + static_cast<char>(in.Byte() % 26);
    if (pattern.empty()) pattern = "C:\\Bramblehook.dll";
    std::vector<char> modulePath(length);
    for (std::size_t i = 0; i < length; ++i) modulePath[i] = pattern[i % pattern.size()];

    Guarded out;
    std::memset(&out, kGuard, sizeof out);
    MakeLogPath(length ? modulePath.data() : nullptr, length, out.logPath);
    for (std::size_t i = 0; i < sizeof out.before; ++i) {
        Check(out.before[i] == kGuard && out.after[i] == kGuard, "a byte written outside the buffer");
    }
    const std::size_t written = strnlen(out.logPath, MAX_PATH);
    Check(written < MAX_PATH, "the log path is not terminated within MAX_PATH");
    if (length == 0 || length >= MAX_PATH) {
        Check(written == 0, "a log path from a missing or truncated module path");
        return 0;
    }
    if (written == 0) {
        // Only a stem too long for ".log" gives no log path.
        Check(length + 4 >= MAX_PATH, "no log path for a module path with room");
        return 0;
    }
    const std::string logPath(out.logPath, written);
    Check(logPath.size() >= 4 && logPath.compare(logPath.size() - 4, 4, ".log") == 0,
          "the log path does not end in .log: " + logPath);
    const std::size_t stem = logPath.size() - 4;
    Check(stem <= length && std::memcmp(logPath.data(), modulePath.data(), stem) == 0,
          "the log path is not the module path's stem: " + logPath);
    if (stem < length) {
        Check(modulePath[stem] == '.', "the extension cut does not start at a dot: " + logPath);
        // Character by character in code page 932: a trail byte may be a backslash.
        for (std::size_t i = stem + 1; i < length; ++i) {
            const unsigned char c = static_cast<unsigned char>(modulePath[i]);
            if (((c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC)) && i + 1 < length) {
                ++i;
                continue;
            }
            Check(c != ' ' && c != '\\', "the cut extension holds a blank or a backslash: " + logPath);
        }
    }
    return 0;
}
