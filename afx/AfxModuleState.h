// Module state of our small framework layer: which module's resources and
// application title are current. An export makes its own module's state
// current for the length of the call with AFX_MAINTAIN_STATE2.
#pragma once

#include <windows.h>

class CWinApp;

struct AFX_MODULE_STATE {
    HINSTANCE _hInstance = nullptr;  // the module's own handle
    HINSTANCE _hResource = nullptr;  // where dialogs, strings and bitmaps are looked up
    // The language of the dialogs and strings taken from there; 0: the
    // system's choice by the thread's user-interface language.
    LANGID _resourceLanguage = 0;
    CWinApp* _app = nullptr;
};

// The state of the module this layer is linked into.
AFX_MODULE_STATE* AfxGetStaticModuleState();
// The state current on this thread; the module's own when none was set.
AFX_MODULE_STATE* AfxGetModuleState();
// Makes `state` current and returns the previous one (null when none was set).
AFX_MODULE_STATE* AfxSetModuleState(AFX_MODULE_STATE* state);

HINSTANCE AfxGetInstanceHandle();
HINSTANCE AfxGetResourceHandle();
LANGID AfxGetResourceLanguage();
// The language of the dialogs and strings from now on (see _resourceLanguage).
void AfxSetResourceLanguage(LANGID language);
// Resource `name` of `type` in the resource language of the resource module,
// in the module's other languages when it lacks that one; null when there is none.
HRSRC AfxFindResource(LPCWSTR name, LPCWSTR type);
// The application title: the module's file name without its extension.
const wchar_t* AfxGetAppName();

// Makes a module state current and restores the previous one on every exit.
class AFX_MAINTAIN_STATE2 {
public:
    explicit AFX_MAINTAIN_STATE2(AFX_MODULE_STATE* state) : _previous(AfxSetModuleState(state)) {}
    ~AFX_MAINTAIN_STATE2() { AfxSetModuleState(_previous); }
    AFX_MAINTAIN_STATE2(const AFX_MAINTAIN_STATE2&) = delete;
    AFX_MAINTAIN_STATE2& operator=(const AFX_MAINTAIN_STATE2&) = delete;

private:
    AFX_MODULE_STATE* _previous;
};
