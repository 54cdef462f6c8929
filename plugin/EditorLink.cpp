#include "EditorLink.h"

#include "EditorMyMacros.h"
#include "PluginSettings.h"

namespace {

// Constant-initialised: none of these waits for a constructor.
EditorMyMacros g_editorMyMacros(::SendMessageW);
bool g_versionAsked = false;
bool g_todaysEditor = false;
UINT g_version = 0;
HWND g_window = nullptr;

}  // namespace

void NoteEditorWindow(HWND window) {
    if (!window || !::IsWindow(window)) return;
    g_editorMyMacros.SetWindow(window);
    g_window = window;
    if (g_versionAsked) return;
    g_versionAsked = true;
    const UINT version = static_cast<UINT>(::SendMessageW(window, kMsgGetVersion, 0, 0));
    g_version = version;
    if (version < kTodaysEditorVersion) return;
    g_todaysEditor = true;
    UseMyMacrosSource(&g_editorMyMacros);
    // The numbers loaded at start-up came from the old key, which today's
    // editor no longer keeps: none of them may be sent.
    g_settings.RenewMacroNumbers();
}

LANGID FaceLanguage() {
    if (g_version < kLanguageVersion || !::IsWindow(g_window)) return kJapaneseFace;
    const auto language = static_cast<LANGID>(::SendMessageW(g_window, kMsgInfo, kInfoGetLanguage, 0));
    // No answer (0) is no language told.
    if (language == 0 || PRIMARYLANGID(language) == LANG_JAPANESE) return kJapaneseFace;
    return kEnglishFace;
}

bool IsTodaysEditor() { return g_todaysEditor; }

void RenewNumbersInTodaysEditor() {
    if (g_todaysEditor) g_settings.RenewMacroNumbers();
}
