#include "EditorLink.h"

#include "EditorInterface.h"
#include "EditorMyMacros.h"
#include "EventMask.h"
#include "PluginApp.h"
#include "PluginSettings.h"

namespace {

// Constant-initialised: none of these waits for a constructor.
EditorMyMacros g_editorMyMacros(::SendMessageW);
bool g_versionAsked = false;
bool g_todaysEditor = false;
HWND g_window = nullptr;

}  // namespace

void NoteEditorWindow(HWND window) {
    if (!window || !::IsWindow(window)) return;
    g_editorMyMacros.SetWindow(window);
    g_window = window;
    if (g_versionAsked) return;
    g_versionAsked = true;
    const UINT version = static_cast<UINT>(::SendMessageW(window, kMsgGetVersion, 0, 0));
    // From now on the events it sends can act, and its macros run as it can run them.
    g_dispatchState.editorVersion = version;
    RecomputeEventMask(g_settings, version);
    if (!IsAtLeast(version, kVersionTodaysEditor)) return;
    g_todaysEditor = true;
    UseMyMacrosSource(&g_editorMyMacros);
    // The numbers loaded at start-up came from the old key, which today's
    // editor no longer keeps: none of them may be sent.
    g_settings.RenewMacroNumbers();
}

LANGID FaceLanguage() {
    if (!IsAtLeast(g_dispatchState.editorVersion, kVersionLanguage) || !::IsWindow(g_window)) return kJapaneseFace;
    const auto language = static_cast<LANGID>(::SendMessageW(g_window, kMsgInfo, kInfoGetLanguage, 0));
    // No answer (0) is no language told.
    if (language == 0 || PRIMARYLANGID(language) == LANG_JAPANESE) return kJapaneseFace;
    return kEnglishFace;
}

void RenewNumbersInTodaysEditor() {
    if (g_todaysEditor) g_settings.RenewMacroNumbers();
}
