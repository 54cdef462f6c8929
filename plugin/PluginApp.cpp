#include "PluginApp.h"

#include "ExecutionLog.h"
#include "PluginSettings.h"
#include "RegistryPaths.h"

HINSTANCE g_resourceInstance = nullptr;
DispatchState g_dispatchState;

BOOL CPluginApp::InitInstance() {
    g_resourceInstance = _hInstance;
    InitLogPath(_hInstance);
    g_settings.Load(kPluginKeyPath);
    return CWinApp::InitInstance();
}
