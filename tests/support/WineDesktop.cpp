// Holds the Wine desktop for the length of a test session (cmake/wine-session.sh
// starts and ends it). The desktop comes up with the first call that needs it
// and stays while a program of it runs; this program writes "ready" to the
// file named by its argument once the desktop is there, then waits to be ended.
#include <windows.h>

int main(int argc, char** argv) {
    if (argc != 2 || !GetDesktopWindow()) return 1;
    HANDLE ready = CreateFileA(argv[1], GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (ready == INVALID_HANDLE_VALUE) return 1;
    DWORD written = 0;
    const BOOL wrote = WriteFile(ready, "ready\n", 6, &written, nullptr);
    CloseHandle(ready);
    if (!wrote || written != 6) return 1;
    Sleep(INFINITE);
    return 0;
}
