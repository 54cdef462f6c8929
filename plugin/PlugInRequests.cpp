#include "PlugInRequests.h"

#include "ConfigSequence.h"
#include "EventMask.h"
#include "PluginApp.h"
#include "PluginResources.h"
#include "PluginSettings.h"
#include "Uninstall.h"

namespace {

constexpr int kTextBufferSize = 80;

enum : UINT {
    kQueryA = 0x900,
    kProperties = 0x901,
    kName = 0x902,
    kVersion = 0x904,
    kQueryB = 0x906,
    kUninstall = 0x907,
    kBitmap = 0x908,
};

LRESULT AskUninstall(HWND editor) {
    char text[kTextBufferSize] = "";
    LoadStringA(g_resourceInstance, kUninstallQueryId, text, kTextBufferSize);
    if (MessageBoxA(editor, text, "EmEditor", MB_YESNO | MB_ICONQUESTION) != IDYES) return 0;
    UninstallPlugin();
    // What the loaded plug-in holds stays in force; the mask follows it.
    RecomputeEventMask(g_settings);
    return 1;
}

}  // namespace

LRESULT AnswerText(UINT id, WPARAM size, LPARAM buffer) {
    char text[kTextBufferSize] = "";
    LoadStringA(g_resourceInstance, id, text, kTextBufferSize);
    const LRESULT result = lstrlenA(text) + 1;
    // lstrcpynA takes an int count: a size beyond that range would turn
    // negative, so it is held to the largest count the function accepts.
    if (buffer) {
        const int count = size > 0x7FFFFFFF ? 0x7FFFFFFF : static_cast<int>(size);
        lstrcpynA(reinterpret_cast<char*>(buffer), text, count);
    }
    return result;
}

LRESULT HandlePlugInRequest(HWND editor, UINT number, WPARAM wParam, LPARAM lParam) {
    switch (number) {
    case kQueryA:
    case kQueryB:
        return 1;
    case kProperties:
        RunConfigSequence();
        return 1;
    case kName:
        return AnswerText(kPluginNameId, wParam, lParam);
    case kVersion:
        return AnswerText(kVersionTextId, wParam, lParam);
    case kUninstall:
        return AskUninstall(editor);
    case kBitmap:
        return (wParam & 1) ? kLargeBitmapId : kSmallBitmapId;
    default:
        return 0;
    }
}
