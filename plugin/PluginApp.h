// The plug-in's application object and the module-wide state of the frame.
#pragma once

#include <windows.h>

#include "AfxWinApp.h"
#include "EventDispatch.h"
#include "PluginSettings.h"

class CPluginApp : public CWinApp {
public:
    // No name: the framework takes the DLL's file name as the application title.
    CPluginApp() : CWinApp(nullptr) {}
    ~CPluginApp() override = default;

    // Records the resource handle, derives the log path and loads the settings.
    BOOL InitInstance() override;

    // The plug-in's settings (g_settings): built with the application
    // object, before its start-up loads into them.
    PluginSettings _settings;

    DECLARE_MESSAGE_MAP()
};

// Where the plug-in's strings and bitmaps are loaded from: the DLL itself.
extern HINSTANCE g_resourceInstance;
// What dispatch keeps between calls: the EVENT_CREATE parameter it hands back
// on EVENT_MODIFIED, the editor's version and the lists being walked.
extern DispatchState g_dispatchState;
