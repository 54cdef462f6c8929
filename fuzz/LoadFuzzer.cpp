// Load over any registry state: the plug-in key, event subkeys and My Macros
// with values of any name, type and size, keys missing at any level. The
// result must be exactly what the layout means for that state, the load must
// close every key it opened, and dispatch of what was loaded must send only
// the editor's My Macros commands.
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "EditorLink.h"
#include "EventDispatch.h"
#include "EditorInterface.h"
#include "FuzzInput.h"
#include "FuzzSupport.h"
#include "EventCatalogue.h"
#include "PluginSettings.h"
#include "RegistryPaths.h"

namespace {

using fuzz::Check;
using fuzz::FuzzInput;

// Input layout:
//   byte: what memory holds before the load (bit 0 LoggingExec, bit 1 Disable,
//         bit 2 a list in every association, bit 3 those associations enabled)
//   then records to the end, each
//     byte op: bits 0-1 the key (0 plug-in key, 1 event subkey, 2 My Macros,
//              3 a path of the input below HKCU); bits 2-3 what (0-1 set a
//              value, 2 create the key only, 3 delete the key with its subkeys)
//     event subkey: byte, below 32 the subkey of an event (fuzz::EventPlace),
//              else a name of the input
//     set a value: byte name (0-3 LoggingExec, Disable, Related, Number;
//              4-127 Macro<k>, Macro<k>.num, .files and .configs for
//              k = (n - 4) / 4, in that order; else a
//              name of the input), byte type (0-7 itself, else a DWORD of the
//              input), byte form of the data (0 a DWORD, 1 a blob, 2 text
//              without its zero, 3 text with it, 4 two bytes of length and a
//              text repeated to that length: data beyond any fixed buffer)
std::string KeyOf(FuzzInput& in, std::uint8_t where, const std::vector<std::string>& keys) {
    switch (where) {
    case 0:
        return kPluginKeyPath;
    case 1: {
        const std::uint8_t event = in.Byte();
        if (event < 32) return keys[1 + fuzz::EventPlace(event)];
        return std::string(kPluginKeyPath) + "\\" + in.Text();
    }
    case 2:
        return kMyMacrosKeyPath;
    default:
        return in.Text();
    }
}

std::string ValueName(FuzzInput& in) {
    static const char* const kNames[] = {"LoggingExec", "Disable", "Related", "Number"};
    const std::uint8_t n = in.Byte();
    if (n < 4) return kNames[n];
    static const char* const kSuffixes[] = {"", ".num", ".files", ".configs"};
    if (n < 128) return "Macro" + std::to_string((n - 4) / 4) + kSuffixes[(n - 4) % 4];
    return in.Text();
}

std::string ValueData(FuzzInput& in) {
    switch (in.Byte() % 5) {
    case 0: {
        const std::uint32_t value = in.Dword();
        return std::string(reinterpret_cast<const char*>(&value), 4);
    }
    case 1:
        return in.Blob();
    case 2:
        return in.Text(4096);
    case 3:
        return in.Text(4096) + '\0';
    default: {
        const std::size_t length = in.Byte() | (std::size_t{in.Byte()} << 8);
        const std::string pattern = in.Text(4096);
        std::string data;
        while (!pattern.empty() && data.size() < length) data += pattern;
        data.resize(pattern.empty() ? 0 : length);
        return data;
    }
    }
}

void WriteState(FuzzInput& in, const std::vector<std::string>& keys) {
    while (!in.AtEnd()) {
        const std::uint8_t op = in.Byte();
        const std::string key = KeyOf(in, op & 3, keys);
        switch ((op >> 2) & 3) {
        case 2:
            fuzz::CreateKey(key);
            break;
        case 3:
            fuzz::DeleteTree(key);
            break;
        default: {
            const std::string name = ValueName(in);
            const std::uint8_t type = in.Byte();
            const DWORD rawType = type < 8 ? type : in.Dword();
            fuzz::SetValue(key, name, rawType, ValueData(in));
        }
        }
    }
}

// The "Macro%d" position that `name` formats, or 0.
std::int64_t PositionOf(const std::string& name) {
    if (name.size() < 6 || name.size() > 15) return 0;
    std::int64_t p = 0;
    for (std::size_t i = 5; i < name.size(); ++i) {
        if (name[i] < '0' || name[i] > '9') return 0;
        p = p * 10 + (name[i] - '0');
    }
    const std::string formatted = "Macro" + std::to_string(p);
    if (formatted.size() != name.size()) return 0;
    for (std::size_t i = 0; i < name.size(); ++i) {
        const auto fold = [](char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; };
        if (fold(name[i]) != fold(formatted[i])) return 0;
    }
    return p;
}

std::vector<std::string> ValueNames(const std::string& keyPath) {
    std::vector<std::string> names;
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, keyPath.c_str(), 0, KEY_ALL_ACCESS, &key) != ERROR_SUCCESS)
        return names;
    static std::vector<char> name(16384);
    for (DWORD index = 0;; ++index) {
        DWORD size = static_cast<DWORD>(name.size());
        if (RegEnumValueA(key, index, name.data(), &size, nullptr, nullptr, nullptr, nullptr) !=
            ERROR_SUCCESS)
            break;
        names.emplace_back(name.data(), size);
    }
    RegCloseKey(key);
    return names;
}

// What Load must make of the event subkey at `keyPath`, over `before`.
EventAssociation Expected(const std::string& keyPath, EventAssociation before) {
    if (!fuzz::KeyExists(keyPath)) return before;
    EventAssociation after = std::move(before);
    after.macros.clear();
    DWORD value = 0;
    if (fuzz::AsDword(fuzz::ReadValue(keyPath, "Related"), value)) after.enabled = value != 0;
    DWORD stored = 0;
    if (!fuzz::AsDword(fuzz::ReadValue(keyPath, "Number"), stored)) return after;
    const std::int64_t count = static_cast<std::int32_t>(stored);
    std::vector<std::int64_t> positions;
    for (const std::string& name : ValueNames(keyPath)) {
        const std::int64_t p = PositionOf(name);
        if (p >= 1 && p <= count) positions.push_back(p);
    }
    std::sort(positions.begin(), positions.end());
    for (std::int64_t p : positions) {
        MacroRef macro;
        const std::string name = "Macro" + std::to_string(p);
        if (!fuzz::AsPath(fuzz::ReadValue(keyPath, name), macro.path)) continue;
        DWORD number = 0;
        fuzz::AsDword(fuzz::ReadValue(keyPath, name + ".num"), number);
        macro.number = static_cast<std::int32_t>(number);
        if (macro.number == 0) macro.number = fuzz::MyMacrosNumber(macro.path);
        // Conditions read as every text of the layout; missing or no text: none.
        if (!fuzz::AsPath(fuzz::ReadValue(keyPath, name + ".files"), macro.files)) macro.files.clear();
        if (!fuzz::AsPath(fuzz::ReadValue(keyPath, name + ".configs"), macro.configs)) macro.configs.clear();
        after.macros.push_back(macro);
    }
    return after;
}

std::string Describe(const EventAssociation& a) {
    std::string text = std::string(a.event->name) + (a.enabled ? " enabled:" : " disabled:");
    for (const MacroRef& m : a.macros) {
        text += " [" + m.path + " = " + std::to_string(m.number) + " files " + m.files + " configs " + m.configs + "]";
    }
    return text;
}

HWND const kEditor = reinterpret_cast<HWND>(static_cast<std::uintptr_t>(0x4711));

LRESULT WINAPI CheckedSend(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    Check(window == kEditor && lParam == 0, "a message to another window or with an lParam");
    if (message == kMsgExecCommand) {
        Check(wParam >= 0x2400 && wParam <= 0x27FF, "0x816 with wParam " + std::to_string(wParam));
    } else {
        Check(message == kMsgUpdateToolbar, "message " + std::to_string(message));
    }
    return 0;
}

BOOL WINAPI IsLive(HWND window) { return window == kEditor; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::vector<std::string> keys = fuzz::SettingsKeys();
    const fuzz::FreshRegistry registry;
    FuzzInput in(data, size);

    PluginSettings settings;
    const std::uint8_t memory = in.Byte();
    settings.LoggingExec = memory & 1;
    settings.Disable = (memory & 2) != 0;
    if (memory & 4) {
        for (EventAssociation& a : settings.associations) {
            a.enabled = (memory & 8) != 0;
            a.macros = {{std::string("C:\\memory\\") + a.event->name + ".jsee", static_cast<std::int32_t>(a.event->flag >> 4)}};
        }
    }
    WriteState(in, keys);

    PluginSettings expected = settings;
    if (fuzz::KeyExists(kPluginKeyPath)) {
        DWORD value = 0;
        if (fuzz::AsDword(fuzz::ReadValue(kPluginKeyPath, "LoggingExec"), value))
            expected.LoggingExec = value != 0;
        if (fuzz::AsDword(fuzz::ReadValue(kPluginKeyPath, "Disable"), value))
            expected.Disable = value != 0;
        for (std::size_t a = 0; a < expected.associations.size(); ++a) {
            expected.associations[a] = Expected(keys[1 + a], expected.associations[a]);
        }
    }

    settings.Load(kPluginKeyPath);
    fuzz::CheckKeysClosed("Load");

    Check(settings.LoggingExec == expected.LoggingExec, "LoggingExec");
    Check(settings.Disable == expected.Disable, "Disable");
    Check(settings.associations.size() == kEventCount, "one association per event");
    for (std::size_t a = 0; a < kEventCount; ++a) {
        const EventAssociation& got = settings.associations[a];
        const EventAssociation& want = expected.associations[a];
        bool same = got.enabled == want.enabled && got.macros.size() == want.macros.size() &&
                    got.event == want.event;
        for (std::size_t i = 0; same && i < got.macros.size(); ++i) {
            same = got.macros[i].path == want.macros[i].path &&
                   got.macros[i].number == want.macros[i].number && got.macros[i].files == want.macros[i].files &&
                   got.macros[i].configs == want.macros[i].configs;
        }
        Check(same, "loaded " + Describe(got) + "\n    expected " + Describe(want));
    }

    // Whatever was loaded, dispatch sends the editor's own commands only: each
    // list with the numbers as loaded, then after a focus refresh.
    settings.Disable = false;
    settings.LoggingExec = false;
    for (EventAssociation& association : settings.associations) association.enabled = true;
    DispatchState state;
    const EditorLink link(&IsLive, &CheckedSend);
    for (const EventAssociation& association : settings.associations) {
        if (association.event->flag == EVENT_SET_FOCUS) continue;
        DispatchEvents(settings, state, link, kEditor, association.event->flag, 0);
    }
    DispatchEvents(settings, state, link, kEditor, EVENT_SET_FOCUS | EVENT_MODIFIED, 0);
    fuzz::CheckKeysClosed("dispatch");
    return 0;
}
