#include "RegistryMyMacros.h"

#include "RegistryMacroSnapshot.h"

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
