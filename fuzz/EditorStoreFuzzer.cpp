// The settings in the editor's own store (a portable editor) under any
// answers to EE_REG_QUERY_VALUE: the played answer of each value (status,
// bytes, the size the editor says it copied) comes from the input. Load:
// exactly what the load's rules make of those answers, each value asked at
// most once. Round trip: what was loaded, saved into a store that answers
// faithfully and loaded again, is the same, and a second save writes
// nothing. Dispatch: the first call with a window in a portable editor
// adopts the editor's settings and sends only the editor's My Macros commands.
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "EditorInterface.h"
#include "EditorLink.h"
#include "EditorStore.h"
#include "EventCatalogue.h"
#include "EventDispatch.h"
#include "FuzzInput.h"
#include "FuzzSupport.h"
#include "KBXUtf8.h"
#include "PluginSettings.h"
#include "SettingsStore.h"

namespace {

using fuzz::Check;
using fuzz::FuzzInput;

// Input layout:
//   byte: the events to fire (the settings order's place of one event, its low five bits)
//   then records to the end, each one value's played answer:
//     byte part: below 32 an event (fuzz::EventPlace), else the switches
//     byte field: for an event 0 Related, 1 Number, 2-127 Macro<k> (even)
//              and Macro<k>.num (odd) for k = (field - 2) / 2 + 1, 128-191
//              Macro<k>.files (even) and Macro<k>.configs (odd) for
//              k = (field - 128) / 2 + 1, else a name of the input; for the
//              switches even LoggingExec, odd Disable
//     byte status: 0-3 ERROR_SUCCESS, 4 ERROR_MORE_DATA, 5 ERROR_FILE_NOT_FOUND,
//              6 ERROR_INVALID_DATA, 7 ERROR_ACCESS_DENIED, else a DWORD of the input
//     byte size: 0-7 the size the editor says it copied is the data's,
//              8-15 a DWORD of the input, else the byte itself
//     blob: the data
struct Played {
    LRESULT status;
    std::string data;
    DWORD size;
};

std::map<std::wstring, Played> g_played;
std::map<std::wstring, int> g_asked;
// The faithful store of the round trip: the value's type and bytes.
std::map<std::wstring, std::pair<DWORD, std::string>> g_store;
bool g_faithful = false;
bool g_dispatching = false;
std::size_t g_writes = 0;

HWND const kEditor = reinterpret_cast<HWND>(static_cast<std::uintptr_t>(0x4711));

std::wstring Wide(const std::string& utf8) {
    std::vector<wchar_t> wide;
    kbx::Utf8ToUtf16(utf8, wide);
    return std::wstring(wide.data());
}

std::string FieldName(FuzzInput& in, std::uint8_t part, std::uint8_t field) {
    if (part >= 32) return field % 2 ? "Disable" : "LoggingExec";
    const std::string prefix = std::string(EventRow(SettingsOrder[fuzz::EventPlace(part)]).name) + ".";
    if (field == 0) return prefix + "Related";
    if (field == 1) return prefix + "Number";
    if (field < 128) return prefix + "Macro" + std::to_string((field - 2) / 2 + 1) + (field % 2 ? ".num" : "");
    if (field < 192) {
        return prefix + "Macro" + std::to_string((field - 128) / 2 + 1) + (field % 2 ? ".configs" : ".files");
    }
    return prefix + in.Text();
}

LRESULT Status(FuzzInput& in) {
    const std::uint8_t kind = in.Byte();
    static const LRESULT kStatuses[] = {ERROR_SUCCESS,       ERROR_SUCCESS,        ERROR_SUCCESS,
                                        ERROR_SUCCESS,       ERROR_MORE_DATA,      ERROR_FILE_NOT_FOUND,
                                        ERROR_INVALID_DATA,  ERROR_ACCESS_DENIED};
    return kind < 8 ? kStatuses[kind] : static_cast<LRESULT>(in.Dword());
}

LRESULT AnswerQuery(RegQueryValueInfo& info) {
    Check(info.cbSize == sizeof info && info.dwKey == kRegKeyPlugins && info.pszConfig &&
              std::wstring(info.pszConfig) == kPortableSection && info.pszValue && info.lpcbData && info.lpData,
          "a malformed EE_REG_QUERY_VALUE");
    const std::wstring name = info.pszValue;
    Check(++g_asked[name] == 1 || g_faithful, "a value asked twice in one load");
    const DWORD room = *info.lpcbData;
    if (g_faithful) {
        const auto found = g_store.find(name);
        if (found == g_store.end()) return ERROR_FILE_NOT_FOUND;
        if (found->second.first != info.dwType) return ERROR_INVALID_DATA;
        const std::string& data = found->second.second;
        *info.lpcbData = static_cast<DWORD>(data.size());
        if (data.size() > room) return ERROR_MORE_DATA;
        std::memcpy(info.lpData, data.data(), data.size());
        return ERROR_SUCCESS;
    }
    const auto found = g_played.find(name);
    if (found == g_played.end()) return ERROR_FILE_NOT_FOUND;
    const Played& played = found->second;
    const std::size_t copied = std::min<std::size_t>(played.data.size(), room);
    std::memcpy(info.lpData, played.data.data(), copied);
    *info.lpcbData = played.size;
    // What the editor holds, as far as it told: the store the round trip writes over.
    if (played.status == ERROR_SUCCESS && played.size <= room) {
        std::string held(reinterpret_cast<const char*>(info.lpData), played.size);
        g_store[name] = {info.dwType, held};
    }
    return played.status;
}

LRESULT WINAPI Send(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    Check(window == kEditor, "a message to another window");
    switch (message) {
    case kMsgGetVersion:
        return 8000;  // asks EI_USE_INI, runs My Macros by number
    case kMsgInfo:
        // Dispatch may ask of the active document for a macro's conditions: it has none here.
        Check(wParam == kInfoUseIni || g_dispatching, "EE_INFO " + std::to_string(wParam));
        return wParam == kInfoUseIni ? TRUE : 0;
    case kMsgGetConfigW:
        Check(g_dispatching, "EE_GET_CONFIGW outside dispatch");
        return 0;
    case kMsgRegQueryValue:
        return AnswerQuery(*reinterpret_cast<RegQueryValueInfo*>(lParam));
    case kMsgRegSetValue: {
        const auto& info = *reinterpret_cast<const RegSetValueInfo*>(lParam);
        Check(info.cbSize == sizeof info && info.pszConfig, "a malformed EE_REG_SET_VALUE");
        // The run's context, which dispatch writes for the macro, is a section of its own.
        if (std::wstring(info.pszConfig) != kPortableSection) {
            Check(g_dispatching, "another section written outside dispatch");
            return ERROR_SUCCESS;
        }
        Check(info.pszValue != nullptr, "the section deleted");
        ++g_writes;
        if (!info.lpData) return g_store.erase(info.pszValue) ? ERROR_SUCCESS : ERROR_FILE_NOT_FOUND;
        g_store[info.pszValue] = {info.dwType,
                                  std::string(reinterpret_cast<const char*>(info.lpData), info.cbData)};
        return ERROR_SUCCESS;
    }
    case kMsgExecCommand:
        Check(wParam >= 0x2400 && wParam <= 0x27FF, "0x816 with wParam " + std::to_string(wParam));
        return 0;
    default:
        Check(message == kMsgUpdateToolbar, "message " + std::to_string(message));
        return 0;
    }
}

BOOL WINAPI IsLive(HWND window) { return window == kEditor; }

// What the editor's answer means for the value `name` read as `type`, by the
// load's rules: the bytes it says it copied, when it succeeded and they fit.
bool Answered(const std::string& name, DWORD room, std::string& bytes) {
    const auto found = g_played.find(Wide(name));
    if (found == g_played.end() || found->second.status != ERROR_SUCCESS || found->second.size > room) return false;
    bytes = found->second.data.substr(0, found->second.size);
    bytes.resize(found->second.size, '\0');
    return true;
}

bool ExpectedNumber(const std::string& name, DWORD& out) {
    std::string bytes;
    if (!Answered(name, 4, bytes)) return false;
    out = 0;
    std::memcpy(&out, bytes.data(), bytes.size());
    return true;
}

bool ExpectedText(const std::string& name, std::string& out) {
    std::string bytes;
    if (!Answered(name, 65536, bytes) || bytes.empty()) return false;
    std::vector<wchar_t> units;
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        const auto unit = static_cast<wchar_t>(static_cast<unsigned char>(bytes[i]) |
                                               (static_cast<unsigned char>(bytes[i + 1]) << 8));
        if (unit == 0) break;
        units.push_back(unit);
    }
    kbx::Utf16ToUtf8(units.data(), units.size(), out);
    return true;
}

PluginSettings Expected() {
    PluginSettings expected;
    DWORD value = 0;
    if (ExpectedNumber("LoggingExec", value)) expected.LoggingExec = value != 0;
    if (ExpectedNumber("Disable", value)) expected.Disable = value != 0;
    for (EventAssociation& a : expected.associations) {
        const std::string prefix = std::string(a.event->name) + ".";
        if (ExpectedNumber(prefix + "Related", value)) a.enabled = value != 0;
        DWORD stored = 0;
        if (!ExpectedNumber(prefix + "Number", stored)) continue;
        const std::int32_t count = std::min(static_cast<std::int32_t>(stored), kMacroCount);
        for (std::int32_t k = 1; k <= count; ++k) {
            MacroRef macro;
            const std::string name = prefix + "Macro" + std::to_string(k);
            if (!ExpectedText(name, macro.path)) continue;
            if (!ExpectedText(name + ".files", macro.files)) macro.files.clear();
            if (!ExpectedText(name + ".configs", macro.configs)) macro.configs.clear();
            DWORD number = 0;
            ExpectedNumber(name + ".num", number);
            macro.number = static_cast<std::int32_t>(number);
            a.macros.push_back(macro);
        }
    }
    return expected;
}

std::string Describe(const PluginSettings& s) {
    std::string text = std::to_string(s.LoggingExec) + std::to_string(s.Disable);
    for (const EventAssociation& a : s.associations) {
        if (!a.enabled && a.macros.empty()) continue;
        text += std::string(" ") + a.event->name + (a.enabled ? "+" : "-");
        for (const MacroRef& m : a.macros) {
            text += " [" + m.path + " = " + std::to_string(m.number) + " files " + m.files + " configs " + m.configs + "]";
        }
    }
    return text;
}

bool Same(const PluginSettings& a, const PluginSettings& b) {
    if (a.LoggingExec != b.LoggingExec || a.Disable != b.Disable) return false;
    for (std::size_t i = 0; i < a.associations.size(); ++i) {
        const EventAssociation& x = a.associations[i];
        const EventAssociation& y = b.associations[i];
        if (x.enabled != y.enabled || x.macros.size() != y.macros.size()) return false;
        for (std::size_t m = 0; m < x.macros.size(); ++m) {
            if (x.macros[m].path != y.macros[m].path || x.macros[m].number != y.macros[m].number ||
                x.macros[m].files != y.macros[m].files || x.macros[m].configs != y.macros[m].configs) {
                return false;
            }
        }
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzz::FreshRegistry registry;  // no plug-in key: nothing is adopted from it
    g_played.clear();
    g_asked.clear();
    g_store.clear();
    g_faithful = false;
    g_writes = 0;
    g_dispatching = false;
    FuzzInput in(data, size);
    const std::uint8_t fired = in.Byte();
    while (!in.AtEnd()) {
        const std::uint8_t part = in.Byte();
        const std::uint8_t field = in.Byte();
        const std::string name = FieldName(in, part, field);
        Played played{Status(in), std::string(), 0};
        const std::uint8_t sizeKind = in.Byte();
        const DWORD claimed = sizeKind >= 8 && sizeKind < 16 ? in.Dword() : sizeKind;
        played.data = in.Blob();
        played.size = sizeKind < 8 ? static_cast<DWORD>(played.data.size()) : claimed;
        g_played.emplace(Wide(name), played);
    }
    const PluginSettings expected = Expected();

    EditorLink link(&IsLive, &Send);
    link.SetWindow(kEditor);
    EditorStore& store = link.PortableStore();
    PluginSettings loaded;
    LoadSettings(store, loaded);
    Check(Same(loaded, expected), "the load differs from what the answers mean:\n    " + Describe(loaded) + "\n    expected " + Describe(expected));

    // Round trip through a store that keeps what it is given.
    SaveSettings(store, loaded, ~std::uint32_t{0});
    g_faithful = true;
    EditorLink again(&IsLive, &Send);
    again.SetWindow(kEditor);
    PluginSettings reloaded;
    LoadSettings(again.PortableStore(), reloaded);
    Check(Same(reloaded, loaded), "what was saved loads otherwise:\n    " + Describe(reloaded) + "\n    saved " + Describe(loaded));
    const std::size_t writes = g_writes;
    SaveSettings(again.PortableStore(), reloaded, ~std::uint32_t{0});
    Check(g_writes == writes, "a save of what the store holds wrote");

    // The first call with a window in a portable editor: the played answers again.
    g_faithful = false;
    g_asked.clear();
    g_writes = 0;
    EditorLink first(&IsLive, &Send);
    PluginSettings settings;  // the registry's: none
    DispatchState state;
    {
        const EditorCall call(first, kEditor, settings, state);
    }
    Check(first.Portable(), "a portable editor not taken as one");
    Check(Same(settings, expected), "the first window adopted other settings:\n    " + Describe(settings) + "\n    expected " + Describe(expected));
    Check(g_writes == 0, "written with no registry settings to take along");
    g_dispatching = true;
    DispatchEvents(settings, state, first, kEditor, EventRow(SettingsOrder[fuzz::EventPlace(fired)]).flag, 0);
    return 0;
}
