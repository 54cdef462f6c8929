// The DLL's entry point: the run-time library has built the globals when it
// calls this; the framework then starts the application object.
#include <windows.h>

#include "AfxWinApp.h"

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
    if (reason != DLL_PROCESS_ATTACH) return TRUE;
    try {
        DisableThreadLibraryCalls(instance);
        return AfxDllProcessAttach(instance);
    } catch (...) {
        return FALSE;
    }
}
