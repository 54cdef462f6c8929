// The text requests' buffer logic with any text, any buffer size and a
// missing buffer, copying as lstrcpynA does. The buffer is exactly as large as
// needed to hold what may be written, between guard bytes, so that any byte
// written beyond `size` characters (or beyond the text) is found.
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "FuzzInput.h"
#include "FuzzSupport.h"
#include "TextAnswer.h"

namespace {

using fuzz::Check;

constexpr unsigned char kGuard = 0xBD;
constexpr std::size_t kGuardSize = 16;

// lstrcpynA as Windows documents it: the count is taken unsigned, so only a
// count held to int range keeps the copy inside the buffer.
LPSTR WINAPI CopyAsLstrcpynA(LPSTR to, LPCSTR from, int count) {
    std::uint32_t left = static_cast<std::uint32_t>(count);
    char* out = to;
    while (left > 1 && *from) {
        *out++ = *from++;
        --left;
    }
    if (left) *out = '\0';
    return to;
}

}  // namespace

// Input layout: eight bytes of size (WPARAM), a byte (bit 0: no buffer;
// bit 1: the size taken modulo 256, so that small sizes come often), then the
// text up to its NUL.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::FuzzInput in(data, size);
    WPARAM bufferSize = static_cast<WPARAM>(in.Qword());
    const std::uint8_t how = in.Byte();
    if (how & 2) bufferSize %= 256;
    const std::string text = in.Text(4096);

    // What may be written: min(size, length + 1) bytes.
    const std::size_t room = static_cast<std::size_t>(
        std::min<std::uint64_t>(bufferSize, text.size() + 1));
    std::vector<unsigned char> bytes(kGuardSize + room + kGuardSize, kGuard);
    char* buffer = reinterpret_cast<char*>(bytes.data() + kGuardSize);
    const LPARAM address = (how & 1) ? 0 : reinterpret_cast<LPARAM>(buffer);

    const LRESULT result = CopyTextAnswer(text.c_str(), bufferSize, address, &CopyAsLstrcpynA);

    Check(result == static_cast<LRESULT>(text.size()) + 1, "the result is not the length plus 1");
    for (std::size_t i = 0; i < kGuardSize; ++i) {
        Check(bytes[i] == kGuard && bytes[kGuardSize + room + i] == kGuard,
              "a byte written outside the buffer");
    }
    if (!address || bufferSize == 0) {
        for (std::size_t i = 0; i < room; ++i) Check(bytes[kGuardSize + i] == kGuard, "a byte written");
        return 0;
    }
    const std::size_t copied = room - 1;
    Check(std::memcmp(buffer, text.data(), copied) == 0, "the copy is not the text's beginning");
    Check(buffer[copied] == '\0', "the copy is not terminated within the buffer");
    return 0;
}
