#include "AfxWinApp.h"

#include <shlwapi.h>

#include <vector>

namespace {

// The longest path the wide functions give, with its terminating zero.
constexpr DWORD kLongestPath = 32768;

// The module's file name without its extension, taken wide, however long the
// path; empty when it cannot be told.
AfxWString ModuleTitle(HMODULE module) {
    std::vector<wchar_t> path(kLongestPath);
    const DWORD length = GetModuleFileNameW(module, path.data(), kLongestPath);
    if (length == 0 || length >= kLongestPath) return AfxWString();
    wchar_t* name = PathFindFileNameW(path.data());
    PathRemoveExtensionW(name);
    return name;
}

}  // namespace

CWinApp::CWinApp(const wchar_t* appName) : _appName(appName ? appName : L"") {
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
    if (app->_appName.empty()) app->_appName = ModuleTitle(module);
    AFX_MAINTAIN_STATE2 guard(state);
    return app->InitInstance();
}
