// What a user is told when a plug-in DLL does not load: in words, with what
// to do about it, rather than the bare error code of LoadLibrary.
#pragma once

#include <windows.h>

#include <string>

namespace editor {

// Why the DLL at `path` (UTF-8) did not load, given LoadLibrary's error: a missing
// file, a DLL of the other architecture (with the release zip to take
// instead), a file that is no DLL, or the system's own words for the code.
std::string WhyNotLoaded(const std::string& path, DWORD error);

// Why the editor's window could not be made: under Wine without a display,
// how to get one.
std::string WhyNoWindow();

}  // namespace editor
