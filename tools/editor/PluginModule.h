// A plug-in DLL as the editor holds it: the loaded module and its seven
// exports, resolved by their plain names. Owns the module; moving hands the
// module over, copying is not possible.
#pragma once

#include <windows.h>

#include <string>

namespace editor {

using OnCommandFn = void(WINAPI*)(HWND);
using QueryStatusFn = BOOL(WINAPI*)(HWND, BOOL*);
using OnEventsFn = void(WINAPI*)(HWND, UINT, LPARAM);
using GetMenuTextIDFn = UINT(WINAPI*)();
using GetStatusMessageIDFn = UINT(WINAPI*)();
using GetBitmapIDFn = UINT(WINAPI*)();
using PlugInProcFn = LRESULT(WINAPI*)(HWND, UINT, WPARAM, LPARAM);

struct PluginExports {
    OnCommandFn OnCommand = nullptr;
    QueryStatusFn QueryStatus = nullptr;
    OnEventsFn OnEvents = nullptr;
    GetMenuTextIDFn GetMenuTextID = nullptr;
    GetStatusMessageIDFn GetStatusMessageID = nullptr;
    GetBitmapIDFn GetBitmapID = nullptr;
    PlugInProcFn PlugInProc = nullptr;
};

class PluginModule {
public:
    PluginModule() = default;
    ~PluginModule();
    PluginModule(PluginModule&& other) noexcept;
    PluginModule& operator=(PluginModule&& other) noexcept;
    PluginModule(const PluginModule&) = delete;
    PluginModule& operator=(const PluginModule&) = delete;

    // Loads the DLL at `path` (UTF-8) and resolves all seven exports. On
    // failure the result holds no module and `error` says in words what
    // failed and what to do.
    static PluginModule Load(const std::string& path, std::string& error);

    bool IsLoaded() const { return _module != nullptr; }
    HMODULE Handle() const { return _module; }
    const PluginExports& Exports() const { return _exports; }
    const std::string& Path() const { return _path; }

    // A string resource of the plug-in as the editor reads it, LoadStringA into
    // an 80-byte buffer (cut there, in the ANSI code page); empty when it is missing.
    std::string LoadText(UINT id) const;
    // The same resource whole, read wide.
    std::wstring LoadWideText(UINT id) const;

    // Frees the module now; the object then holds none.
    void Unload();

private:
    HMODULE _module = nullptr;
    PluginExports _exports;
    std::string _path;
};

}  // namespace editor
