#include "FaceLanguage.h"

#include "EditorInterface.h"
#include "EditorLink.h"
#include "PluginApp.h"

namespace {

// A neutral answer names no language: the user's or the system's
// user-interface language, as Windows resolves it.
LANGID Resolved(LANGID language) {
    if (language == MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT)) return ::GetUserDefaultUILanguage();
    if (language == MAKELANGID(LANG_NEUTRAL, SUBLANG_SYS_DEFAULT)) return ::GetSystemDefaultUILanguage();
    return language;
}

}  // namespace

LANGID FaceLanguage() {
    if (!IsAtLeast(g_dispatchState.editorVersion, kVersionLanguage)) return kJapaneseFace;
    const auto language = static_cast<LANGID>(
        g_editorLink.Info(g_editorLink.Window(), kInfoGetLanguage, 0).value_or(0));
    // No answer (0), or no live window to ask, is no language told.
    if (language == 0 || PRIMARYLANGID(Resolved(language)) == LANG_JAPANESE) return kJapaneseFace;
    return kEnglishFace;
}
