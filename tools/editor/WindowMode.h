// Window mode: the editor window with the plug-in's command on a menu and a
// toolbar button, one button per event, and a pane that shows what ran.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

namespace editor {

// The frame's commands (WM_COMMAND), also for programs that drive the window
// from outside: under Wine another process cannot read its menu.
enum : UINT {
    kMenuProperties = 0x100,
    kMenuUninstall,
    kMenuShowMacros,
    kMenuClearPane,
    kMenuExit,
    kMenuOpenDocument,
    kMenuNextDocument,
    kMenuSave,
    kMenuSaveAll,
    kMenuClose,
    kFirstEventButton = 0x200,
};

// Runs the window's message loop until it is closed; the exit code. A
// `todaysVersion` other than 0 plays today's editor with that version. Each
// line of the pane goes to `echo` too (standard output: a terminal keeps
// them, and a program that started the editor sees how far it got); the
// frame is shown right after the line "My Macros: ...". `dark`: the
// editor's theme is dark (DarkTheme).
int RunWindowMode(const std::string& pluginPath, UINT todaysVersion,
                  std::function<void(const std::string&)> echo, bool dark = false);

}  // namespace editor
