// Save and Load of any settings: what is saved loads back as the same
// settings (the layout's own exceptions aside: an empty path is not kept, a
// number of 0 is looked up by path), and saving what was loaded over the
// same registry writes the same bytes.
#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "FuzzInput.h"
#include "FuzzSupport.h"
#include "EventCatalogue.h"
#include "PluginSettings.h"
#include "RegistryPaths.h"

namespace {

using fuzz::Check;
using fuzz::FuzzInput;

// Input layout:
//   byte: bit 0 LoggingExec, bit 1 Disable, bit 2 stale values of a longer
//         earlier list in every event subkey, bit 3 a My Macros list
//   with bit 3: byte n (up to 15), then n paths
//   for each association (one per event): byte (bit 0 enabled, bits 1-3 the
//         number of entries, bit 4 paths repeated beyond 4096 bytes, which
//         only the first association that asks for it gets, for speed, bit 5
//         conditions), then per entry a path and a DWORD number, with bit 5
//         then its file patterns and its configuration names
PluginSettings Decode(FuzzInput& in, std::uint8_t flags) {
    PluginSettings settings;
    bool longPaths = false;
    settings.LoggingExec = flags & 1;
    settings.Disable = (flags & 2) != 0;
    for (EventAssociation& association : settings.associations) {
        const std::uint8_t shape = in.Byte();
        association.enabled = shape & 1;
        const bool lengthen = (shape & 16) && !longPaths;
        longPaths = longPaths || lengthen;
        for (int i = 0; i < ((shape >> 1) & 7); ++i) {
            MacroRef macro;
            // Every path the plug-in holds is UTF-8, as every source of one gives it.
            macro.path = fuzz::AsHeld(in.Text());
            if (lengthen && !macro.path.empty()) {
                while (macro.path.size() <= 4096) macro.path += macro.path;
            }
            macro.number = static_cast<std::int32_t>(in.Dword());
            if (shape & 32) {
                macro.files = fuzz::AsHeld(in.Text());
                macro.configs = fuzz::AsHeld(in.Text());
            }
            association.macros.push_back(macro);
        }
    }
    return settings;
}

std::string Describe(const PluginSettings& s) {
    std::string text = std::string("LoggingExec ") + (s.LoggingExec ? "1" : "0") + ", Disable " +
                       (s.Disable ? "1" : "0");
    for (const EventAssociation& a : s.associations) {
        text += "\n  " + std::string(a.event->name) + (a.enabled ? " enabled:" : " disabled:");
        for (const MacroRef& m : a.macros) {
            text += " [" + m.path + " = " + std::to_string(m.number) + " files " + m.files + " configs " + m.configs + "]";
        }
    }
    return text;
}

bool Same(const PluginSettings& a, const PluginSettings& b) {
    if (a.LoggingExec != b.LoggingExec || a.Disable != b.Disable) return false;
    if (a.associations.size() != b.associations.size()) return false;
    for (std::size_t i = 0; i < a.associations.size(); ++i) {
        const EventAssociation& x = a.associations[i];
        const EventAssociation& y = b.associations[i];
        if (x.enabled != y.enabled || x.event != y.event ||
            x.macros.size() != y.macros.size())
            return false;
        for (std::size_t m = 0; m < x.macros.size(); ++m) {
            if (x.macros[m].path != y.macros[m].path || x.macros[m].number != y.macros[m].number ||
                x.macros[m].files != y.macros[m].files || x.macros[m].configs != y.macros[m].configs)
                return false;
        }
    }
    return true;
}

PluginSettings Loaded() {
    PluginSettings settings;
    settings.Load(kPluginKeyPath);
    fuzz::CheckKeysClosed("Load");
    return settings;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::vector<std::string> keys = fuzz::SettingsKeys();
    const fuzz::FreshRegistry registry;
    FuzzInput in(data, size);
    const std::uint8_t flags = in.Byte();
    if (flags & 8) {
        fuzz::CreateKey(kMyMacrosKeyPath);
        const int count = in.Byte() % 16;
        for (int k = 0; k < count; ++k) {
            fuzz::SetValue(kMyMacrosKeyPath, "Macro" + std::to_string(k), REG_SZ, in.Text());
        }
    }
    const PluginSettings saved = Decode(in, flags);
    if (flags & 4) {
        for (std::size_t a = 0; a < kEventCount; ++a) {
            for (std::size_t p = saved.associations[a].macros.size() + 1;
                 p <= saved.associations[a].macros.size() + 2; ++p) {
                const std::string name = "Macro" + std::to_string(p);
                fuzz::SetValue(keys[1 + a], name, REG_SZ, "C:\\stale\\" + name);
                fuzz::SetDword(keys[1 + a], name + ".num", 0x1234);
                fuzz::SetValue(keys[1 + a], name + ".files", REG_SZ, "*.stale");
            }
        }
    }

    saved.Save();
    fuzz::CheckKeysClosed("Save");
    // No condition is left past a list's end, where an older DLL's next macro would take it.
    for (std::size_t a = 0; a < kEventCount; ++a) {
        const std::size_t count = saved.associations[a].macros.size();
        for (std::size_t p = count + 1; p <= count + 2; ++p) {
            Check(!fuzz::ReadValue(keys[1 + a], "Macro" + std::to_string(p) + ".files").exists,
                  "a condition left past the end of " + std::string(saved.associations[a].event->name));
        }
    }

    PluginSettings expected = saved;
    for (EventAssociation& association : expected.associations) {
        std::vector<MacroRef> kept;
        for (MacroRef macro : association.macros) {
            if (macro.path.empty()) continue;  // saved with zero bytes, which read as missing
            if (macro.number == 0) macro.number = fuzz::MyMacrosNumber(macro.path);
            kept.push_back(macro);
        }
        association.macros = kept;
    }
    // The bytes are compared only where the settings load back unchanged.
    const bool unchanged = Same(saved, expected);
    const std::string written = unchanged ? fuzz::Dump(keys) : std::string();
    const PluginSettings loaded = Loaded();
    Check(Same(expected, loaded),
          "saved " + Describe(saved) + "\nloaded " + Describe(loaded) + "\nexpected " +
              Describe(expected));

    // Saving what was loaded over the same registry: where nothing was dropped
    // or looked up, the very bytes that were there; else what it writes loads
    // back as itself.
    loaded.Save();
    fuzz::CheckKeysClosed("Save");
    if (unchanged) {
        Check(fuzz::Dump(keys) == written, "a second save changed the registry");
    } else {
        const PluginSettings reloaded = Loaded();
        Check(Same(loaded, reloaded), "a second load differs: " + Describe(reloaded));
    }
    return 0;
}
