// The one file operation of the execution log, kept apart so that the portable
// core builds natively without the Win32 file functions.
#pragma once

#include <cstddef>

// Appends `size` bytes to the file at `path`, creating it when missing, with one
// open, one write and one close; the file is not held open afterwards, so a user
// may delete or rename it at any time. False when any of the three fails.
bool AppendToFile(const char* path, const char* data, std::size_t size);
