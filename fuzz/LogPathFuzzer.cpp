// MakeLogPath with any module path of any length up to 4,095 units, far past
// MAX_PATH (the longest the wide functions give, 32,767, is
// MakeLogPath.EveryModulePathHasItsLogPath's), read from a buffer of exactly
// that length (no terminating zero: GetModuleFileNameW's buffer has none
// where it cuts), any unit included.
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "ExecutionLog.h"
#include "FuzzInput.h"
#include "FuzzSupport.h"
#include "KBXUtf8.h"

namespace {

using fuzz::Check;

bool EndsTheExtension(wchar_t c) { return c == L'\\' || c == L'/' || c == L' '; }

}  // namespace

// Input layout: two bytes of length (taken modulo 4,096), then the path in
// UTF-8 up to a NUL (bytes that are no UTF-8 give U+FFFD), then more units
// as two bytes each, repeated to fill the length.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::FuzzInput in(data, size);
    const std::size_t length = (in.Byte() | (std::size_t{in.Byte()} << 8)) % 4096;
    std::vector<wchar_t> pattern;
    kbx::Utf8ToUtf16(in.Text(4096), pattern);
    pattern.pop_back();  // the conversion's terminator
    while (!in.AtEnd()) {
        const unsigned low = in.Byte();
        const unsigned high = in.Byte();
        pattern.push_back(static_cast<wchar_t>(low | (high << 8)));
    }
    if (pattern.empty()) pattern = {L'C', L':', L'\\', L'B', L'.', L'd', L'l', L'l'};
    // A module path holds no zero unit.
    for (wchar_t& unit : pattern) {
        if (unit == 0) unit = L'a';
    }
    std::vector<wchar_t> modulePath(length);
    for (std::size_t i = 0; i < length; ++i) modulePath[i] = pattern[i % pattern.size()];

    LogPath log(7, L'x');  // what was there before goes
    MakeLogPath(length ? modulePath.data() : nullptr, length, log);
    if (length == 0) {
        Check(log.empty(), "a log path from a missing module path");
        return 0;
    }
    Check(!log.empty() && log.back() == L'\0', "no terminated log path for a module path");
    const std::size_t written = log.size() - 1;
    static const wchar_t kExtension[] = L".log";
    Check(written >= 4 && std::equal(kExtension, kExtension + 4, log.end() - 5), "the log path does not end in .log");
    const std::size_t stem = written - 4;
    Check(stem <= length && std::equal(log.begin(), log.begin() + static_cast<std::ptrdiff_t>(stem),
                                       modulePath.begin()),
          "the log path is not the module path's stem");
    for (std::size_t i = 0; i + 1 < written; ++i) Check(log[i] != L'\0', "a zero inside the log path");
    if (stem < length) {
        Check(modulePath[stem] == L'.', "the extension cut does not start at a dot");
        for (std::size_t i = stem + 1; i < length; ++i) {
            Check(!EndsTheExtension(modulePath[i]) && modulePath[i] != L'.',
                  "the cut extension holds a blank, a separator or a later dot");
        }
    } else {
        // No extension: no dot after the last blank or separator.
        for (std::size_t i = length; i-- > 0 && !EndsTheExtension(modulePath[i]);) {
            Check(modulePath[i] != L'.', "an extension left in place");
        }
    }
    return 0;
}
