// The execution log: one line per macro run, appended to the file beside the
// DLL, or, where that folder cannot be written, to the one of the same name in
// the user's own folder.
#pragma once

#include <windows.h>

#include <cstdint>

// The DLL's path with ".log" in place of its extension; empty when that path
// does not fit or the ANSI code page cannot hold it exactly, in which case
// nothing is logged.
extern char g_logPath[MAX_PATH];

// %LOCALAPPDATA%\Bramblehook\ and the DLL's file name with ".log" in place of
// its extension: the log where the DLL's folder cannot be written. Empty when
// that path does not fit, the ANSI code page cannot hold it exactly or
// LOCALAPPDATA names no absolute folder.
extern char g_userLogPath[MAX_PATH];

// Fills g_logPath and g_userLogPath from the DLL's own module handle and the
// environment, through UseLogPaths.
void InitLogPath(HMODULE module);

// Takes both paths (null for none) and leaves the log's place undecided.
void UseLogPaths(const char* besideDll, const char* userFolder);

// The file the log is written to, decided at the first call and kept: the log
// beside the DLL unless the system refuses to let it be written or created
// there (the probe leaves no file), in which case the user's own one, whose
// folder is then created. Empty when nothing can be logged.
const char* ExecutionLogPath();

// Fills `logPath` from a module path of `length` characters; empty when the
// module path is missing or truncated or the result would not fit.
void MakeLogPath(const char* modulePath, std::size_t length, char (&logPath)[MAX_PATH]);

// Appends "<name>: <number>: <path>\r\n" to ExecutionLogPath(), the path
// (UTF-8) in the ANSI code page with '?' for each character it cannot hold
// (ToAnsiMarked); silent on failure.
void LogMacroExecution(const char* eventName, const char* macroPath, std::uint32_t number);
