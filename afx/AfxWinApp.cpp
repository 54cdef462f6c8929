#include "AfxWinApp.h"

#include <shlwapi.h>

#include <vector>

namespace {

// The longest path the wide functions give, with its terminating zero.
constexpr DWORD kLongestPath = 32768;

// The module's file name without its extension; empty when it cannot be told.
std::string ModuleTitle(HMODULE module) {
    char path[MAX_PATH] = "";
    const DWORD length = GetModuleFileNameA(module, path, MAX_PATH);
    if (length > 0 && length < MAX_PATH) {
        char* name = PathFindFileNameA(path);
        PathRemoveExtensionA(name);
        return name;
    }
    // A path too long for the ANSI call: the name from the wide one.
    std::vector<wchar_t> wide(kLongestPath);
    const DWORD wideLength = GetModuleFileNameW(module, wide.data(), kLongestPath);
    if (wideLength == 0 || wideLength >= kLongestPath) return std::string();
    wchar_t* name = PathFindFileNameW(wide.data());
    PathRemoveExtensionW(name);
    // The title is only shown: a character the code page lacks may show as
    // the default character, but is never guessed.
    const DWORD flags = GetACP() == CP_UTF8 ? 0 : WC_NO_BEST_FIT_CHARS;
    const int bytes = WideCharToMultiByte(CP_ACP, flags, name, -1, nullptr, 0, nullptr, nullptr);
    if (bytes <= 1) return std::string();
    std::string title(static_cast<std::size_t>(bytes), '\0');
    WideCharToMultiByte(CP_ACP, flags, name, -1, &title[0], bytes, nullptr, nullptr);
    title.pop_back();  // the terminating zero
    return title;
}

}  // namespace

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
    if (app->_appName.empty()) app->_appName = ModuleTitle(module);
    AFX_MAINTAIN_STATE2 guard(state);
    return app->InitInstance();
}
