#include "ExecutionLog.h"

void InitLogPath(HMODULE module) {
    char modulePath[MAX_PATH] = "";
    // MAX_PATH back means the name was cut short.
    const DWORD length = GetModuleFileNameA(module, modulePath, MAX_PATH);
    MakeLogPath(modulePath, length, g_logPath);
}
