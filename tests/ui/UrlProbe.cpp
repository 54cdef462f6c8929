// A harmless stand-in for a browser: appends its command line, as it was
// given, to the file that BRAMBLEHOOK_PROBE_OUT names, and exits.
#include <windows.h>

#include <cstdio>

int main() {
    char path[MAX_PATH];
    const DWORD length = GetEnvironmentVariableA("BRAMBLEHOOK_PROBE_OUT", path, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) return 2;
    const char* line = GetCommandLineA();
    // Written whole under a temporary name, then renamed, so that a reader never sees half a line.
    char partial[MAX_PATH + 8];
    std::snprintf(partial, sizeof partial, "%s.part", path);
    FILE* out = std::fopen(partial, "wb");
    if (!out) return 3;
    std::fputs(line, out);
    std::fclose(out);
    return MoveFileA(partial, path) ? 0 : 4;
}
