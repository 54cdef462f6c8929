// Window mode: the editor window with the plug-in's command on a menu and a
// toolbar button, one button per event, and a pane that shows what ran.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

#include "EditorSetup.h"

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
    kMenuLanguageEnglish,   // the editor's user-interface language: 1033
    kMenuLanguageJapanese,  // 1041
    kMenuLanguageNone,      // EI_GET_LANGUAGE not answered
    kFirstEventButton = 0x200,
};

// Runs the window's message loop until it is closed; the exit code. The
// editor is played as `setup` asks from the start. Each line of the pane (UTF-8) goes to `echo` too (standard output:
// a terminal keeps them, and a program that started the editor sees how far
// it got); the frame is shown right after the line "My Macros: ...".
int RunWindowMode(const std::string& pluginPath, const EditorSetup& setup,
                  std::function<void(const std::string&)> echo);

}  // namespace editor
