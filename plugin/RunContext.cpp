#include "RunContext.h"

#include "ActiveDocument.h"
#include "EditorInterface.h"
#include "EditorLink.h"

namespace {

// One value, written unless `written` holds it already; false when the window went.
bool WriteValue(const EditorLink& link, HWND editor, const wchar_t* name, const std::wstring& value,
                std::optional<std::wstring>& written) {
    if (written && *written == value) return true;
    const RegSetValueInfo info{sizeof(RegSetValueInfo),
                               kRegKeyPlugins,
                               kContextSection,
                               name,
                               REG_SZ,
                               reinterpret_cast<const BYTE*>(value.c_str()),
                               static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)),
                               0};
    const std::optional<LRESULT> answer = link.RegSetValue(editor, info);
    if (!answer) return false;
    if (*answer == ERROR_SUCCESS) {
        written = value;
    } else {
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
    written = RunContextWritten{};
    if (!IsAtLeast(version, kVersionEditorSettings)) return;
    const RegSetValueInfo info{sizeof(RegSetValueInfo), kRegKeyPlugins, kContextSection, nullptr, REG_SZ, nullptr, 0, 0};
    link.RegSetValue(editor, info);
}
