// The baseline of the idle figures: a plug-in DLL whose OnEvents does nothing,
// called the same way (LoadLibrary, GetProcAddress) as Bramblehook's.
#include <windows.h>

extern "C" void WINAPI OnEvents(HWND, UINT, LPARAM) {}
