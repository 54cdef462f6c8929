// The execution log: one line per macro run, appended to the file beside the
// DLL, or, where that folder cannot be written, to the one of the same name in
// the user's own folder. Both paths are held wide, in UTF-16 units (one a
// wchar_t, natively too), of any length, so that every folder the system can
// name can hold the log.
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <vector>

// A path's units and its terminating zero; empty names no file.
using LogPath = std::vector<wchar_t>;

// The DLL's path with ".log" in place of its extension; L"" when the DLL's
// path could not be told in full, in which case nothing is logged beside it.
const wchar_t* LogPathBesideDll();

// LOCALAPPDATA, \Bramblehook\ and the DLL's file name with ".log" in place of
// its extension: the log where the DLL's folder cannot be written. L"" when
// LOCALAPPDATA names no full path or the DLL's path could not be told.
const wchar_t* UserLogPath();

// Sets both paths from the DLL's own module handle and the environment,
// through UseLogPaths.
void InitLogPath(HMODULE module);

// Takes both paths (null or L"" for none) and leaves the log's place undecided.
void UseLogPaths(const wchar_t* besideDll, const wchar_t* userFolder);

// Decides, at the first call, the file the log is written to, and keeps it:
// the log beside the DLL unless a probe of the disk finds that the system
// refuses to let it be written or created there (the probe leaves no file),
// in which case the user's own one, whose folder is then created. L"" when
// nothing can be logged.
const wchar_t* DecideLogFile();

// The `length` units of `modulePath` with ".log" in place of the extension of
// its last component; empty when there are none.
void MakeLogPath(const wchar_t* modulePath, std::size_t length, LogPath& logPath);

// Appends "<name>: <number>: <path>\r\n" to DecideLogFile(), the path
// (UTF-8) in the ANSI code page with '?' for each character it cannot hold
// (ToAnsiMarked); silent on failure.
void LogMacroExecution(const char* eventName, const char* macroPath, std::uint32_t number);
