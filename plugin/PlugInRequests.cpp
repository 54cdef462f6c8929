/*
 * Answers the editor's numbered requests: name and version texts, bitmap ids, the properties
 * dialog and uninstall. HandlePlugInRequest chooses by number, and an unknown number gets 0. Both
 * forms of a text start from the same wide resource string, and the ANSI form is narrowed
 * afterwards. Uninstall asks first, then removes, deletes the run's context and adopts the
 * settings still in memory.
 */
#include "PlugInRequests.h"

#include "AfxModuleState.h"
#include "AfxString.h"
#include "AfxWString.h"
#include "ConfigSequence.h"
#include "EditorLink.h"
#include "EditorInterface.h"
#include "FaceLanguage.h"
#include "PluginApp.h"
#include "PluginResources.h"
#include "PluginSettings.h"
#include "RunContext.h"
#include "SettingsAdoption.h"
#include "TextAnswer.h"
#include "Uninstall.h"

namespace {

constexpr int kTextBufferSize = 80;

LRESULT AskUninstall(HWND editor) {
    // Set before the load below, so that the question is taken in the face's language.
    AfxSetResourceLanguage(FaceLanguage());
    const AfxWString text = AfxLoadString(kUninstallQueryId);
    // No, or a box that could not be shown (0), leaves everything installed.
    if (MessageBoxW(editor, text.c_str(), L"EmEditor", MB_YESNO | MB_ICONQUESTION) != IDYES) return 0;
    UninstallPlugin();
    // The run's context lives in the editor's store, reached through its window.
    DeleteRunContext(g_editorLink, editor, g_dispatchState.editorVersion, g_dispatchState.context);
    // What the loaded plug-in holds stays in force.
    AdoptSettings(g_settings);
    return 1;
}

}  // namespace

LRESULT AnswerText(UINT id, WPARAM size, LPARAM buffer) {
    wchar_t wide[kTextBufferSize] = L"";
    // Takes at most 79 units and the zero; a missing string leaves the buffer empty.
    LoadStringW(g_resourceInstance, id, wide, kTextBufferSize);
    // The ANSI requests are answered in the editor's ANSI code page.
    const std::string text = AfxNarrow(wide, CP_ACP);
    return CopyTextAnswer(text.c_str(), size, buffer, lstrcpynA);
}

LRESULT AnswerWideText(UINT id, WPARAM size, LPARAM buffer) {
    wchar_t wide[kTextBufferSize] = L"";
    LoadStringW(g_resourceInstance, id, wide, kTextBufferSize);
    // Counts the terminating zero and ignores `size`: a text of 5 units gives 6, even with a null
    // buffer or one too small for it.
    const LRESULT result = lstrlenW(wide) + 1;
    if (buffer) lstrcpynW(reinterpret_cast<wchar_t*>(buffer), wide, CopyCount(size));
    return result;
}

LRESULT HandlePlugInRequest(HWND editor, UINT number, WPARAM wParam, LPARAM lParam) {
    switch (number) {
    case kRequestQueryProperties:
    case kRequestQueryUninstall:
        return 1;
    case kRequestProperties:
        RunConfigSequence(ConfigStart::properties);
        return 1;
    case kRequestName:
        return AnswerText(kPluginNameId, wParam, lParam);
    case kRequestNameW:
        return AnswerWideText(kPluginNameId, wParam, lParam);
    case kRequestVersion:
        return AnswerText(kVersionTextId, wParam, lParam);
    case kRequestVersionW:
        return AnswerWideText(kVersionTextId, wParam, lParam);
    case kRequestUninstall:
        return AskUninstall(editor);
    case kRequestBitmap:
        return (wParam & 1) ? kLargeBitmapId : kSmallBitmapId;
    case kRequestInfo:
        return wParam == kPluginInfoSupportsPro ? TRUE : 0;
    default:
        return 0;
    }
}
