// The module's application object, and g_settings naming the settings it
// owns. The settings are a member, so they are built, with an association for
// each event of the catalogue, before the application object itself and so
// before its start-up (InitInstance, from DllMain) loads into them, whatever
// the order of the module's other globals. A reference bound to a member of a global
// object is constant-initialised: g_settings names them before any
// constructor of the module runs. So is the framework's module state.
#include "EditorLink.h"
#include "PluginApp.h"
#include "RecentRuns.h"

CPluginApp theApp;
PluginSettings& g_settings = theApp._settings;
// The one way to the editor: asks whether the window lives before each
// message, and sends every message through the wide API.
EditorLink g_editorLink(::IsWindow, ::SendMessageW);
// The last runs that the configuration dialog's "Recent runs..." shows.
RecentRuns g_recentRuns;
