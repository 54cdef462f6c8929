// The stand-in's text: UTF-8 in a std::string everywhere inside (script
// lines, report lines, paths, document names), UTF-16 for the wide API, and
// the ANSI code page only where the plug-in or a file speaks it (the A
// requests, the A string loads, a log written in it) and on a report written
// for a console of that code page.
#pragma once

#include <string>

namespace editor {

// UTF-8 as UTF-16, and back (Kestubase's one conversion: bytes that are no
// UTF-8 become U+FFFD, a lone surrogate '?').
std::wstring Widen(const std::string& utf8);
std::string Narrow(const std::wstring& wide);

// `bytes` without the UTF-8 byte-order mark they may start with.
void DropUtf8Bom(std::string& bytes);

// Whether `bytes` are UTF-8 through and through.
bool IsUtf8(const std::string& bytes);

// Text of the ANSI code page as UTF-8, and UTF-8 in the ANSI code page
// ('?' for each character the code page lacks).
std::string FromAnsi(const std::string& ansi);
std::string ToAnsi(const std::string& utf8);
std::wstring WideFromAnsi(const std::string& ansi);
std::string AnsiFromWide(const std::wstring& wide);

// The whole file at `path` (UTF-8, read through the wide API); false when it
// cannot be read. And a file written whole with `bytes`.
bool ReadFileBytes(const std::string& path, std::string& bytes);
bool WriteFileBytes(const std::string& path, const std::string& bytes);

}  // namespace editor
