#include "RegistryMyMacros.h"

#include "KBXRegistry.h"
#include "RegistryMacroSnapshot.h"
#include "RegistryPaths.h"

namespace {

// "Macro%d"; 64-bit so that the number before 1 needs no overflow.
std::string MacroValueName(long long k) {
    return "Macro" + std::to_string(k);
}

// Only read: the editor's own key is never written.
kbx::KRegistry OpenMyMacros() { return kbx::KRegistry::Root(HKEY_CURRENT_USER).OpenSubKey(kMyMacrosKeyPath, KEY_READ); }

}  // namespace

std::int32_t RegistryMyMacros::Find(const std::string& path) const {
    if (path.empty()) return 0;
    kbx::KRegistry macros = OpenMyMacros();
    if (!macros.IsOpen()) return 0;
    std::string value;
    bool exact = true;
    for (std::int32_t k = 0; k < INT32_MAX; ++k) {
        if (macros.ReadText(MacroValueName(k).c_str(), value, &exact) != ERROR_SUCCESS) return 0;
        if (exact && value == path) return k + 1;
    }
    return 0;
}

bool RegistryMyMacros::Entry(std::int32_t number, MyMacro& out) const {
    kbx::KRegistry macros = OpenMyMacros();
    if (!macros.IsOpen()) return false;
    std::string value;
    bool exact = true;
    if (macros.ReadText(MacroValueName(static_cast<long long>(number) - 1).c_str(), value, &exact) != ERROR_SUCCESS) {
        return false;
    }
    out.path = std::move(value);
    out.exact = exact;
    return true;
}

namespace {

// Kept for the module's life: the open key and the last reading are what
// spares every focus refresh reading the list again. A global, not a
// function's static: the first pass through a function's static takes the
// run-time's guard mutex, whose semaphore no unload gives back.
RegistryMacroSnapshot g_keptSnapshot;

RegistryMacroSnapshot& KeptSnapshot() { return g_keptSnapshot; }

}  // namespace

std::vector<MyMacro> RegistryMyMacros::List() const { return KeptSnapshot().Current(); }

std::shared_ptr<const std::vector<MyMacro>> RegistryMyMacros::Reading() const {
    KeptSnapshot().Current();
    return KeptSnapshot().Shared();
}
