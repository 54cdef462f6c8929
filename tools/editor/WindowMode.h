// Window mode: the editor window with the plug-in's command on a menu and a
// toolbar button, one button per event, and a pane that shows what ran.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

namespace editor {

// Runs the window's message loop until it is closed; the exit code. A
// `todaysVersion` other than 0 plays today's editor with that version. Each
// line of the pane goes to `echo` too (standard output: a terminal keeps
// them, and a program that started the editor sees how far it got); the
// frame is shown right after the line "My Macros: ...".
int RunWindowMode(const std::string& pluginPath, UINT todaysVersion,
                  std::function<void(const std::string&)> echo);

}  // namespace editor
