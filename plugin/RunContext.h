// The run's context: before each run, in an editor that runs a macro to its
// end by EE_RUN_MACRO (v9.00 on), the plug-in writes through EE_REG_SET_VALUE,
// in the plug-ins' own store (kRegKeyPlugins) under the section
// kContextSection, the REG_SZ values Event (the event's name), File (the
// active document's full path, "" when untitled) and Configuration (its
// configuration's name). A macro reads them with
// editor.GetProfileString(eeRegEmEditorPlugins, "Bramblehook", "Event", "").
// The settings' own key is never touched.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

class ActiveDocument;
class EditorLink;

constexpr wchar_t kContextSection[] = L"Bramblehook";
constexpr wchar_t kContextEvent[] = L"Event";
constexpr wchar_t kContextFile[] = L"File";
constexpr wchar_t kContextConfiguration[] = L"Configuration";

// What the plug-in last wrote of each value (nullopt: nothing it knows of),
// so that a value is written only when it differs.
struct RunContextWritten {
    std::optional<std::wstring> event;
    std::optional<std::wstring> file;
    std::optional<std::wstring> configuration;
};

// Writes the values that differ from `written`, in the order Event, File,
// Configuration, and keeps what the editor took; a value it refused is
// written again next time. False when the window went before the editor
// answered: the macro cannot run then.
bool WriteRunContext(const EditorLink& link, HWND editor, const char* event, ActiveDocument& document,
                     RunContextWritten& written);

// At uninstall: deletes the whole section in an editor of `version` that
// has EE_REG_SET_VALUE (v7.00 on), and forgets what was written.
void DeleteRunContext(const EditorLink& link, HWND editor, UINT version, RunContextWritten& written);
