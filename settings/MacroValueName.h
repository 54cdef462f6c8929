// The numbered value names of the layouts: "Macro%d" in the plug-in's event
// subkeys (from 1) and in the editor's My Macros key (from 0).
#pragma once

#include <cstddef>
#include <cstdint>

// k when `name` is "Macro%d" formatted with k, without letter case as the
// registry compares names; -1 for any other name. "Macro03" is none: "%d"
// writes no leading zero, so a read by the name "Macro3" would not find it.
std::int64_t MacroValueIndex(const char* name, std::size_t length);

// Letter case as these names ignore it: every name compared here is ASCII, so
// folding A to Z is all it takes, without the C library's locale.
inline char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
