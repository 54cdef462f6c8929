// The file operations of the execution log, kept apart so that the portable
// core builds natively without the Win32 file functions.
#pragma once

#include <cstddef>

// Appends `size` bytes to the file at `path`, creating it when missing, with one
// open, one write and one close; the file is not held open afterwards, so a user
// may delete or rename it at any time. False when any of the three fails.
bool AppendToFile(const char* path, const char* data, std::size_t size);

// Whether the file at `path` may be appended to, or created when missing; the
// probe leaves no file behind. False only when the system refuses the access
// (a folder or a file the user may not write, a read-only medium): any other
// failure is left to the writes.
bool MayAppendTo(const char* path);

// Creates the folder `path` unless it exists; false when there is none afterwards.
bool CreateFolder(const char* path);
