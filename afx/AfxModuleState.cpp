#include "AfxModuleState.h"

#include "AfxWinApp.h"

namespace {

// Constant-initialised, so it exists before any constructor of the module runs.
AFX_MODULE_STATE g_moduleState;
thread_local AFX_MODULE_STATE* t_current = nullptr;

}  // namespace

AFX_MODULE_STATE* AfxGetStaticModuleState() { return &g_moduleState; }

AFX_MODULE_STATE* AfxGetModuleState() { return t_current ? t_current : &g_moduleState; }

AFX_MODULE_STATE* AfxSetModuleState(AFX_MODULE_STATE* state) {
    AFX_MODULE_STATE* previous = t_current;
    t_current = state;
    return previous;
}

HINSTANCE AfxGetInstanceHandle() { return AfxGetModuleState()->_hInstance; }

HINSTANCE AfxGetResourceHandle() { return AfxGetModuleState()->_hResource; }

const char* AfxGetAppName() {
    CWinApp* app = AfxGetModuleState()->_app;
    return app ? app->_appName.c_str() : "";
}
