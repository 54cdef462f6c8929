// The application object base: one per module, started from the DLL's entry point.
#pragma once

#include <windows.h>

#include "AfxModuleState.h"
#include "AfxMsgMap.h"
#include "AfxWString.h"

class CWinApp {
public:
    // A null name: the title becomes the module's file name without its
    // extension, however long the module's path.
    explicit CWinApp(const wchar_t* appName = nullptr);
    virtual ~CWinApp();
    CWinApp(const CWinApp&) = delete;
    CWinApp& operator=(const CWinApp&) = delete;

    // Runs once the module is attached; false fails the load of the DLL.
    virtual BOOL InitInstance();

    // The root of the application's message maps; it handles nothing.
    static const AFX_MSGMAP* GetThisMessageMap();
    virtual const AFX_MSGMAP* GetMessageMap() const;

    HINSTANCE _hInstance = nullptr;
    AfxWString _appName;
};

// The module's application object; null before one is constructed.
CWinApp* AfxGetApp();

// To be called from the DLL's entry point: records the module handle in the
// module state, fixes the application title and runs InitInstance.
BOOL AfxDllProcessAttach(HINSTANCE module);
