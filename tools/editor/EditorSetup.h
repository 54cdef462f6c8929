// How the editor is played from its start, as the command line asks: the
// same in script and window mode, set on the host before anything else.
#pragma once

#include <windows.h>

#include "EditorHost.h"

namespace editor {

struct EditorSetup {
    UINT todaysVersion = 0;  // 0: the old editor
    LANGID language = 0;     // 0: EI_GET_LANGUAGE not answered
    bool dark = false;       // the theme (DarkTheme)

    void ApplyTo(EditorHost& host) const {
        if (todaysVersion) host.PlayTodaysEditor(todaysVersion);
        host.SetLanguage(language);
        host.Theme().SetDark(dark);
    }
};

}  // namespace editor
