#include "KBXValueData.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "KBXUtf8.h"

namespace kbx {

LSTATUS DecodeDword(const BYTE* data, DWORD size, DWORD& out) {
    if (size > sizeof(DWORD)) return ERROR_MORE_DATA;
    DWORD value = 0;
    if (size > 0) std::memcpy(&value, data, size);
    out = value;
    return ERROR_SUCCESS;
}

LSTATUS DecodeString(const BYTE* data, DWORD size, std::string& out) {
    if (size == 0) return ERROR_INVALID_DATA;
    const char* begin = reinterpret_cast<const char*>(data);
    out.assign(begin, std::find(begin, begin + size, '\0'));
    return ERROR_SUCCESS;
}

namespace {

bool IsTextType(DWORD type) { return type == REG_SZ || type == REG_EXPAND_SZ || type == REG_MULTI_SZ; }

}  // namespace

LSTATUS DecodeText(DWORD type, const BYTE* data, DWORD size, std::string& out, bool* exact) {
    if (exact) *exact = true;
    if (size == 0) return ERROR_INVALID_DATA;
    if (!IsTextType(type)) return DecodeString(data, size, out);
    // A path's units on the stack: the focus refresh decodes a thousand of them.
    wchar_t local[2 * MAX_PATH];
    std::vector<wchar_t> heap;
    wchar_t* units = local;
    if (size / 2 > 2 * MAX_PATH) {
        heap.resize(size / 2);
        units = heap.data();
    }
    std::size_t count = 0;
    for (DWORD i = 0; i + 1 < size; i += 2) {
        const auto unit = static_cast<wchar_t>(data[i] | (data[i + 1] << 8));
        if (unit == 0) break;
        units[count++] = unit;
    }
    const bool held = Utf16ToUtf8(units, count, out);
    if (exact) *exact = held;
    return ERROR_SUCCESS;
}

LSTATUS DecodeWideDword(DWORD type, const BYTE* data, DWORD size, DWORD& out) {
    if (!IsTextType(type)) return DecodeDword(data, size, out);
    // A number is at most four bytes in any code page, so at most four units.
    if (size / 2 > sizeof(DWORD)) return ERROR_MORE_DATA;
    wchar_t units[sizeof(DWORD)] = {};
    for (DWORD i = 0; i < size / 2; ++i) units[i] = static_cast<wchar_t>(data[2 * i] | (data[2 * i + 1] << 8));
    std::string narrow;
#ifdef _WIN32
    // As the A functions convert: the ANSI code page, best fit included.
    const int count = static_cast<int>(size / 2);
    const int bytes = count ? WideCharToMultiByte(CP_ACP, 0, units, count, nullptr, 0, nullptr, nullptr) : 0;
    if (bytes > 0) {
        narrow.assign(static_cast<std::size_t>(bytes), '\0');
        WideCharToMultiByte(CP_ACP, 0, units, count, &narrow[0], bytes, nullptr, nullptr);
    }
#else
    // Natively the ANSI code page is UTF-8.
    Utf16ToUtf8(units, size / 2, narrow);
#endif
    return DecodeDword(reinterpret_cast<const BYTE*>(narrow.data()), static_cast<DWORD>(narrow.size()), out);
}

}  // namespace kbx
