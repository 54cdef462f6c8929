// Which of its two faces the plug-in shows: the language of the dialogs and
// strings it takes from its resources.
#pragma once

#include <windows.h>

// The languages of the plug-in's two faces, as its resources carry them.
constexpr LANGID kJapaneseFace = 0x0411;  // LANG_JAPANESE, SUBLANG_DEFAULT
constexpr LANGID kEnglishFace = 0x0409;   // LANG_ENGLISH, SUBLANG_ENGLISH_US

// The face the plug-in shows now: Japanese, unless an editor of v8.00 or
// later tells a user-interface language (kInfoGetLanguage) whose primary
// language is not Japanese: then English (a neutral answer, LANG_USER_DEFAULT
// or LANG_SYSTEM_DEFAULT, is the user's or the system's user-interface
// language). Asked anew at each call, of the last
// live editor window, so that the dialog after a change of the editor's
// language (EVENT_UI_CHANGED) follows it; before the editor's version is
// known, in older editors, and with no live window to ask, Japanese.
LANGID FaceLanguage();
