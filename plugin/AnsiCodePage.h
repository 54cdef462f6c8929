// Text in the ANSI code page, which the settings, the log and the ANSI file
// functions use, converted from UTF-16 without best-fit guessing: a path
// that comes out as a look-alike (a plain e for an e with acute accent)
// names another file.
#pragma once

#include <cstddef>
#include <string>

// The `size` characters at `wide` in the ANSI code page, and whether they are
// held exactly: false when a character has no equal there (it becomes '?'), or
// they cannot be converted. (No std::wstring: its library instantiation alone
// would add a tenth to the DLL.)
bool ToAnsiExactly(const wchar_t* wide, std::size_t size, std::string& out);

// `utf8` (a path as the settings hold it) in the ANSI code page, each
// character it cannot hold written as '?', never as a look-alike: the bytes
// of the ANSI form wherever the code page holds the whole text.
std::string ToAnsiMarked(const std::string& utf8);
