/*
 * Hands a macro its event, file and configuration through values in the editor's store.
 * WriteRunContext sends them one by one through WriteValue, and the caller's RunContextWritten
 * carries what the editor accepted from one run to the next. DeleteRunContext empties that record
 * along with the section.
 */
#include "RunContext.h"

#include "ActiveDocument.h"
#include "EditorInterface.h"
#include "EditorLink.h"

namespace {

// One value, written unless `written` holds it already; false when the window went.
bool WriteValue(const EditorLink& link, HWND editor, const wchar_t* name, const std::wstring& value,
                std::optional<std::wstring>& written) {
    if (written && *written == value) return true;
    auto info = PluginSettingsRequest<RegSetValueInfo>(kContextSection, name, REG_SZ);
    info.lpData = reinterpret_cast<const BYTE*>(value.c_str());
    // The size is in bytes and includes the terminating zero: "Text" takes (4 + 1) * 2 = 10.
    info.cbData = static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t));
    const std::optional<LRESULT> answer = link.RegSetValue(editor, info);
    if (!answer) return false;
    if (*answer == ERROR_SUCCESS) {
        written = value;
    } else {
        // The stored value is now unknown, so forgetting it makes the next run write again.
        written.reset();
    }
    return true;
}

}  // namespace

bool WriteRunContext(const EditorLink& link, HWND editor, const char* event, ActiveDocument& document,
                     RunContextWritten& written) {
    const std::wstring eventName(event, event + std::char_traits<char>::length(event));  // ASCII
    if (!WriteValue(link, editor, kContextEvent, eventName, written.event)) return false;
    const std::wstring* path = document.Path();
    if (!path || !WriteValue(link, editor, kContextFile, *path, written.file)) return false;
    const std::wstring* configuration = document.Configuration();
    return configuration && WriteValue(link, editor, kContextConfiguration, *configuration, written.configuration);
}

void DeleteRunContext(const EditorLink& link, HWND editor, UINT version, RunContextWritten& written) {
    // Cleared before the version check, so the record is emptied even when nothing is sent.
    written = RunContextWritten{};
    if (!IsAtLeast(version, kVersionEditorSettings)) return;
    link.RegSetValue(editor, PluginSettingsRequest<RegSetValueInfo>(kContextSection, nullptr, REG_SZ));
}
