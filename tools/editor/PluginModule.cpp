/*
 * Loads a plug-in DLL and looks its exports up, all or nothing: Load builds a fresh object, and
 * one missing name sends it through Unload again, so the caller gets either a full table or an
 * empty object. Destruction and move assignment release the module through Unload as well, which
 * leaves the null handle that the text readers test for.
 */
#include "PluginModule.h"

#include <utility>

#include "EditorText.h"
#include "LoadFailure.h"

namespace editor {

namespace {

template <typename Fn>
bool Resolve(HMODULE module, const char* name, Fn& out, std::string& error) {
    FARPROC address = GetProcAddress(module, name);
    if (!address) {
        error = std::string("the plug-in does not export ") + name;
        return false;
    }
    out = reinterpret_cast<Fn>(reinterpret_cast<void*>(address));
    return true;
}

// Wide: a path outside the code page, or deeper than MAX_PATH (with its
// long-path prefix), loads too.
HMODULE LoadModule(const std::string& path) { return LoadLibraryW(Widen(path).c_str()); }

}  // namespace

PluginModule::~PluginModule() { Unload(); }

PluginModule::PluginModule(PluginModule&& other) noexcept
    : _module(std::exchange(other._module, nullptr)),
      _exports(std::exchange(other._exports, PluginExports{})),
      _path(std::move(other._path)) {}

PluginModule& PluginModule::operator=(PluginModule&& other) noexcept {
    // Without this test, assigning an object to itself would free its module before handing it
    // over.
    if (this != &other) {
        Unload();
        _module = std::exchange(other._module, nullptr);
        _exports = std::exchange(other._exports, PluginExports{});
        _path = std::move(other._path);
    }
    return *this;
}

PluginModule PluginModule::Load(const std::string& path, std::string& error) {
    PluginModule result;
    HMODULE module = LoadModule(path);
    if (!module) {
        // The error code is read right here, before another system call can replace it.
        error = WhyNotLoaded(path, GetLastError());
        return result;
    }
    result._module = module;
    result._path = path;
    PluginExports& e = result._exports;
    // The chain stops at the first missing name, so `error` tells that one.
    if (!Resolve(module, "OnCommand", e.OnCommand, error) ||
        !Resolve(module, "QueryStatus", e.QueryStatus, error) ||
        !Resolve(module, "OnEvents", e.OnEvents, error) ||
        !Resolve(module, "GetMenuTextID", e.GetMenuTextID, error) ||
        !Resolve(module, "GetStatusMessageID", e.GetStatusMessageID, error) ||
        !Resolve(module, "GetBitmapID", e.GetBitmapID, error) ||
        !Resolve(module, "PlugInProc", e.PlugInProc, error)) {
        result.Unload();
    }
    return result;
}

std::string PluginModule::LoadText(UINT id) const {
    if (!_module) return std::string();
    char text[80] = "";
    const int length = LoadStringA(_module, id, text, sizeof text);
    return length > 0 ? std::string(text, static_cast<std::size_t>(length)) : std::string();
}

std::wstring PluginModule::LoadWideText(UINT id) const {
    if (!_module) return std::wstring();
    // A buffer size of 0 hands out the resource itself, whatever its length.
    const wchar_t* text = nullptr;
    // The resource text need not end in a zero, so the returned length bounds the copy.
    const int length = LoadStringW(_module, id, reinterpret_cast<LPWSTR>(&text), 0);
    return length > 0 && text ? std::wstring(text, static_cast<std::size_t>(length)) : std::wstring();
}

// Resets the fields too, so that the destructor after an explicit call finds a null handle and
// frees nothing twice.
void PluginModule::Unload() {
    if (_module) FreeLibrary(_module);
    _module = nullptr;
    _exports = PluginExports{};
    _path.clear();
}

}  // namespace editor
