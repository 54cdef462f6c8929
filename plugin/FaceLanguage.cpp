/*
 * Decides the face with one query to an editor window, falling back to Japanese wherever that
 * gives no answer.
 */
#include "FaceLanguage.h"

#include "EditorInterface.h"
#include "EditorLink.h"
#include "PluginApp.h"

LANGID FaceLanguage() {
    const HWND window = g_editorLink.LiveWindow(g_editorLink.MyMacros().Window());
    if (!IsAtLeast(g_dispatchState.editorVersion, kVersionLanguage) || !window) return kJapaneseFace;
    const auto language = static_cast<LANGID>(::SendMessageW(window, kMsgInfo, kInfoGetLanguage, 0));
    // No answer (0) is no language told.
    if (language == 0 || PRIMARYLANGID(language) == LANG_JAPANESE) return kJapaneseFace;
    // Any other primary language ends here: a German editor (0x0407) gets English.
    return kEnglishFace;
}
