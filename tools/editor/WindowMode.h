// Window mode: the editor window with the plug-in's command on a menu and a
// toolbar button, one button per event, and a pane that shows what ran.
#pragma once

#include <windows.h>

#include <string>

namespace editor {

// Runs the window's message loop until it is closed; the exit code. A
// `todaysVersion` other than 0 plays today's editor with that version.
int RunWindowMode(const std::string& pluginPath, UINT todaysVersion = 0);

}  // namespace editor
