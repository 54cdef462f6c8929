// 32-bit DLL only. The run-time's unwinder (libgcc, win32 thread model)
// registers the DLL's frame tables when the DLL starts (__register_frame_info,
// called from crtbegin) under a mutex of its own, whose semaphore it creates
// then and never closes: every LoadLibrary/FreeLibrary cycle would leave one
// behind. The link wraps the registration, its undoing and the run-time's
// CreateSemaphoreW import (-Wl,--wrap, plugin/CMakeLists.txt): the semaphore
// made inside the registration is kept, and closed once the tables are
// deregistered, when the DLL is unloaded and no thread runs its code. Every
// other semaphore passes through untouched.
#include <windows.h>

extern "C" {

void __real___register_frame_info(const void* begin, void* object);
void* __real___deregister_frame_info(const void* begin);
// The run-time's import of CreateSemaphoreW, and the one it sees instead.
extern decltype(&CreateSemaphoreW) g_realCreateSemaphoreW asm("___real__imp__CreateSemaphoreW@16");

}  // extern "C"

namespace {

bool g_registering = false;
HANDLE g_registrySemaphore = nullptr;

HANDLE WINAPI CreateSemaphoreKept(LPSECURITY_ATTRIBUTES security, LONG initial, LONG maximum,
                                  LPCWSTR name) {
    const HANDLE semaphore = g_realCreateSemaphoreW(security, initial, maximum, name);
    if (g_registering && !g_registrySemaphore) g_registrySemaphore = semaphore;
    return semaphore;
}

}  // namespace

extern "C" {

decltype(&CreateSemaphoreW) g_keptCreateSemaphoreW asm("___wrap__imp__CreateSemaphoreW@16") =
    CreateSemaphoreKept;

void __wrap___register_frame_info(const void* begin, void* object) {
    g_registering = true;
    __real___register_frame_info(begin, object);
    g_registering = false;
}

void* __wrap___deregister_frame_info(const void* begin) {
    void* const object = __real___deregister_frame_info(begin);
    if (g_registrySemaphore) {
        CloseHandle(g_registrySemaphore);
        g_registrySemaphore = nullptr;
    }
    return object;
}

}  // extern "C"
