// What a call of OnEvents learns of the editor's active document, which a
// macro acts on: its full path and its configuration, each asked of the
// editor at most once per call and only when something needs it (a bound
// macro's condition, or the context of a run).
#pragma once

#include <windows.h>

#include <optional>
#include <string>

class EditorLink;

class ActiveDocument {
public:
    // Asks through `link` the editor of version `version` (as EE_GET_VERSION
    // answered it; 0: not known) at `editor`, a live window or nullptr.
    ActiveDocument(const EditorLink& link, HWND editor, UINT version)
        : _link(link), _editor(editor), _version(version) {}
    ActiveDocument(const ActiveDocument&) = delete;
    ActiveDocument& operator=(const ActiveDocument&) = delete;

    // Its full path in UTF-16, "" for a document that has no file yet:
    // EE_INFO EI_GET_FILE_NAMEW (MAX_PATH), from v20.6 EI_GET_FILE_NAME_EX
    // (a path of any length). Null when it cannot be asked: no window, the
    // window gone, an editor of unknown version or before v5.00.
    const std::wstring* Path();
    // Its configuration's name (EE_GET_CONFIGW, v5.00); null as for Path.
    const std::wstring* Configuration();

private:
    // Whether the editor can be asked at all.
    bool Askable() const;

    const EditorLink& _link;
    HWND _editor;
    UINT _version;
    bool _pathAsked = false;
    bool _configurationAsked = false;
    std::optional<std::wstring> _path;
    std::optional<std::wstring> _configuration;
};
