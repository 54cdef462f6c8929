// What the plug-in knows of the editor that drives it: the last editor window
// that a call brought, and whether it is today's editor (v17 or later), which
// keeps My Macros itself and no longer in its old registry key.
#pragma once

#include <windows.h>

// Called by OnEvents, OnCommand and QueryStatus with their window, before
// anything else. The first window asks the editor its version (EE_GET_VERSION),
// which dispatch and the event mask then follow (g_dispatchState);
// today's editor then answers for My Macros, and the number of every bound
// macro is renewed from its list at once. An editor below 17000, or one that
// does not answer, keeps the registry key. A null window changes nothing.
void NoteEditorWindow(HWND window);

// The languages of the plug-in's two faces, as its resources carry them.
constexpr LANGID kJapaneseFace = 0x0411;  // LANG_JAPANESE, SUBLANG_DEFAULT
constexpr LANGID kEnglishFace = 0x0409;   // LANG_ENGLISH, SUBLANG_ENGLISH_US

// The face the plug-in shows now: Japanese, unless an editor of v8.00 or
// later tells a user-interface language (kInfoGetLanguage) whose primary
// language is not Japanese: then English. Asked anew at each call, so that
// the dialog after a change of the editor's language (EVENT_UI_CHANGED)
// follows it; before the editor's version is known, and in older editors,
// Japanese.
LANGID FaceLanguage();

// After a load or the dialog's OK in today's editor, renews the number of every
// bound macro from its list: numbers stored in the plug-in's key, or copied
// before the editor was recognised, may come from the old list.
void RenewNumbersInTodaysEditor();
