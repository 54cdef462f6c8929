// The file operations of the execution log, kept apart so that the portable
// core builds natively without the Win32 file functions. Paths are wide, in
// UTF-16 units with a terminating zero, of any length: on Windows the wide
// functions open them, natively they go to the C library in UTF-8.
#pragma once

#include <cstddef>

// Appends `size` bytes to the file at `path`, creating it when missing, with one
// open, one write and one close; the file is not held open afterwards, so a user
// may delete or rename it at any time. False when any of the three fails.
bool AppendToFile(const wchar_t* path, const char* data, std::size_t size);

// Whether the file at `path` may be appended to, or created when missing; the
// probe leaves no file behind. False only when the system refuses the access
// (a folder or a file the user may not write, a read-only medium): any other
// failure is left to the writes.
bool MayAppendTo(const wchar_t* path);

// Creates the folder `path` unless it exists; false when there is none afterwards.
bool CreateFolder(const wchar_t* path);

// Deletes the file at `path`; false when it could not (missing, or refused).
bool DeleteFileAt(const wchar_t* path);

// Removes the folder `path` when it is empty; a folder that holds anything stays.
bool RemoveEmptyFolder(const wchar_t* path);
