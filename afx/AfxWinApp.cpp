#include "AfxWinApp.h"

#include <shlwapi.h>

CWinApp::CWinApp(const char* appName) : _appName(appName ? appName : "") {
    AfxGetStaticModuleState()->_app = this;
}

CWinApp::~CWinApp() {
    AFX_MODULE_STATE* state = AfxGetStaticModuleState();
    if (state->_app == this) state->_app = nullptr;
}

BOOL CWinApp::InitInstance() { return TRUE; }

const AFX_MSGMAP* CWinApp::GetThisMessageMap() {
    static const AFX_MSGMAP_ENTRY entries[] = {{0, 0, 0, nullptr}};
    static const AFX_MSGMAP map = {nullptr, entries};
    return &map;
}

const AFX_MSGMAP* CWinApp::GetMessageMap() const { return GetThisMessageMap(); }

CWinApp* AfxGetApp() { return AfxGetModuleState()->_app; }

BOOL AfxDllProcessAttach(HINSTANCE module) {
    AFX_MODULE_STATE* state = AfxGetStaticModuleState();
    state->_hInstance = module;
    state->_hResource = module;
    CWinApp* app = state->_app;
    if (!app) return TRUE;
    app->_hInstance = module;
    if (app->_appName.empty()) {
        char path[MAX_PATH] = "";
        const DWORD length = GetModuleFileNameA(module, path, MAX_PATH);
        if (length > 0 && length < MAX_PATH) {
            char* name = PathFindFileNameA(path);
            PathRemoveExtensionA(name);
            app->_appName = name;
        }
    }
    AFX_MAINTAIN_STATE2 guard(state);
    return app->InitInstance();
}
