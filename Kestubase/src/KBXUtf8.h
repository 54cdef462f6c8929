// The one conversion between the plug-in's own text (UTF-8 in a
// std::string, as paths are held from end to end) and UTF-16, which the
// registry's W functions, the editor and the wide API speak. Each wchar_t
// holds one UTF-16 unit, natively too. Pure code, the same on every platform.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace kbx {

// The `count` units at `units` in UTF-8, and whether they are held exactly:
// a surrogate without its partner (or a unit beyond 16 bits) has no form and
// becomes '?', and the result then names no file of the user.
bool Utf16ToUtf8(const wchar_t* units, std::size_t count, std::string& out);

// `text` in UTF-16 with a terminating zero unit, and whether it was held
// exactly: bytes that are no UTF-8 become U+FFFD.
bool Utf8ToUtf16(const std::string& text, std::vector<wchar_t>& out);

}  // namespace kbx
