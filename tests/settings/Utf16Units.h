// A text as the editor hands it over: UTF-16 units, without a terminating zero.
#pragma once

#include <string>
#include <vector>

#include "KBXUtf8.h"

inline std::vector<wchar_t> Utf16Units(const std::string& utf8) {
    std::vector<wchar_t> units;
    kbx::Utf8ToUtf16(utf8, units);
    units.pop_back();
    return units;
}
