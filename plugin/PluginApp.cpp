/*
 * Defines the module-wide state and fills it at start-up: resource handle, face, log paths and
 * then settings, all before the framework's own InitInstance.
 */
#include "PluginApp.h"

#include "FaceLanguage.h"
#include "ExecutionLog.h"
#include "PluginSettings.h"
#include "SettingsAdoption.h"

HINSTANCE g_resourceInstance = nullptr;
DispatchState g_dispatchState;

BEGIN_MESSAGE_MAP(CPluginApp, CWinApp)
END_MESSAGE_MAP()

BOOL CPluginApp::InitInstance() {
    g_resourceInstance = _hInstance;
    // Until the editor tells its language, the Japanese face.
    AfxSetResourceLanguage(kJapaneseFace);
    InitLogPath(_hInstance);
    AdoptSettings(ReloadedSettings());
    return CWinApp::InitInstance();
}
