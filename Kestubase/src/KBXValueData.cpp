#include "KBXValueData.h"

#include <algorithm>
#include <cstring>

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

}  // namespace kbx
