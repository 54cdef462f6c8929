#include "EditorLink.h"

#include <utility>

#include "EventMask.h"
#include "ExecutionLog.h"
#include "MyMacrosSource.h"
#include "PluginSettings.h"
#include "RegistryPaths.h"
#include "SettingsStore.h"

namespace {

// The numbers renewed from the current list, or all 0 when it gave no answer.
void RenewOrForget(PluginSettings& settings) {
    if (settings.RenewMacroNumbers()) return;
    for (EventAssociation& association : settings.associations) {
        for (MacroRef& macro : association.macros) macro.number = 0;
    }
}

}  // namespace

std::optional<LRESULT> EditorLink::Send(HWND window, UINT message, WPARAM wParam, LPARAM lParam) const {
    // Asked before every send: the macro run by the previous one may have closed the view.
    if (!LiveWindow(window)) return std::nullopt;
    return _send(window, message, wParam, lParam);
}

std::optional<LRESULT> EditorLink::UpdateToolbar(HWND window, WPARAM command) const {
    return Send(window, kMsgUpdateToolbar, command, 0);
}

std::optional<LRESULT> EditorLink::ExecCommand(HWND window, WPARAM command) const {
    return Send(window, kMsgExecCommand, command, 0);
}

std::optional<LRESULT> EditorLink::GetVersion(HWND window) const { return Send(window, kMsgGetVersion, 0, 0); }

std::optional<LRESULT> EditorLink::Info(HWND window, WPARAM request, LPARAM param) const {
    return Send(window, kMsgInfo, request, param);
}

std::optional<LRESULT> EditorLink::GetConfigW(HWND window, WPARAM which, wchar_t* buffer) const {
    return Send(window, kMsgGetConfigW, which, reinterpret_cast<LPARAM>(buffer));
}

std::optional<LRESULT> EditorLink::QueryString(HWND window, WPARAM command, wchar_t* buffer) const {
    return Send(window, kMsgQueryString, command, reinterpret_cast<LPARAM>(buffer));
}

std::optional<LRESULT> EditorLink::RunMacro(HWND window, RunMacroInfo& info) const {
    return Send(window, kMsgRunMacro, 0, reinterpret_cast<LPARAM>(&info));
}

std::optional<LRESULT> EditorLink::RegSetValue(HWND window, const RegSetValueInfo& info) const {
    return Send(window, kMsgRegSetValue, 0, reinterpret_cast<LPARAM>(&info));
}

std::optional<LRESULT> EditorLink::RegQueryValue(HWND window, RegQueryValueInfo& info) const {
    return Send(window, kMsgRegQueryValue, 0, reinterpret_cast<LPARAM>(&info));
}

std::optional<LRESULT> EditorLink::EnumConfig(HWND window, wchar_t* buffer, WPARAM size) const {
    return Send(window, kMsgEnumConfig, size, reinterpret_cast<LPARAM>(buffer));
}

void EditorLink::AskVersion(HWND liveWindow, PluginSettings& settings, DispatchState& state) {
    if (!liveWindow || state.versionAsked) return;
    state.versionAsked = true;
    const UINT version = static_cast<UINT>(GetVersion(liveWindow).value_or(0));
    // From now on the events it sends can act, and its macros run as it can run them.
    state.editorVersion = version;
    const bool runsByPath = IsAtLeast(version, kVersionRunMacro);
    if (runsByPath) {
        _runsByPath = true;
        if (IsAtLeast(version, kVersionTodaysEditor)) UseMyMacrosSource(&_myMacros);
    }
    if (IsAtLeast(version, kVersionUseIni) && Info(liveWindow, kInfoUseIni, 0).value_or(FALSE) != FALSE) {
        _portable = true;
        KeepLogBesideDll();
        // Renews the numbers from v9.00 and recomputes the mask.
        AdoptSettings(*this, settings, PortableSettings(settings), state);
        return;
    }
    RecomputeEventMask(settings, state);
    if (!runsByPath) return;
    // The numbers loaded at start-up came from the plug-in's key: in today's
    // editor from an old list it no longer keeps, before it from a list that
    // may have lost some of them since. A path is sent only while the list holds it.
    RenewOrForget(settings);
}

PluginSettings EditorLink::PortableSettings(const PluginSettings& fromRegistry) {
    PluginSettings portable;
    LoadSettings(_editorStore, portable);
    if (_editorStore.FoundAny() || !RegistryStore(kPluginKeyPath).Exists()) return portable;
    // The first portable run of a user who had the registry's settings: they
    // move along, every event's, and the registry keeps them as they are.
    SaveSettings(_editorStore, fromRegistry, ~std::uint32_t{0});
    return fromRegistry;
}

void EditorLink::RenewNumbers(PluginSettings& settings) const {
    if (_runsByPath) RenewOrForget(settings);
}

EditorCall::EditorCall(EditorLink& link, HWND window, PluginSettings& settings, DispatchState& state,
                       bool keepsLastWindow)
    : _link(link), _window(link.LiveWindow(window)), _outer(link.Window()) {
    if (_window || !keepsLastWindow) _link.SetWindow(_window);
    try {
        _link.AskVersion(_window, settings, state);
    } catch (...) {
        _link.SetWindow(_outer);
        throw;
    }
}

DispatchVerdict HandleEvents(EditorLink& link, PluginSettings& settings, DispatchState& state, HWND editor,
                             UINT events, LPARAM param) {
    const EditorCall call(link, editor, settings, state);
    return DispatchEvents(settings, state, link, call.Window(), events, param);
}

void AdoptSettings(EditorLink& link, PluginSettings& settings, PluginSettings adopted,
                   const DispatchState& state) {
    settings = std::move(adopted);
    link.RenewNumbers(settings);
    RecomputeEventMask(settings, state);
}
