// The execution log: one line per macro run, appended to the file beside the DLL.
#pragma once

#include <windows.h>

#include <cstdint>

// The DLL's path with ".log" in place of its extension; empty when that path
// does not fit or the ANSI code page cannot hold it exactly, in which case
// nothing is logged.
extern char g_logPath[MAX_PATH];

// Fills g_logPath from the DLL's own module handle.
void InitLogPath(HMODULE module);

// Fills `logPath` from a module path of `length` characters; empty when the
// module path is missing or truncated or the result would not fit.
void MakeLogPath(const char* modulePath, std::size_t length, char (&logPath)[MAX_PATH]);

// Appends "<name>: <number>: <path>\r\n" to g_logPath; silent on failure.
void LogMacroExecution(const char* eventName, const char* macroPath, std::uint32_t number);
