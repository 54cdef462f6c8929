#include "RegistryMyMacros.h"

#include "RegistryMacroSnapshot.h"

namespace {

// Made on first use and kept for the module's life: the open key and the last
// reading are what spares every focus refresh reading the list again.
RegistryMacroSnapshot& KeptSnapshot() {
    static RegistryMacroSnapshot snapshot;
    return snapshot;
}

}  // namespace

std::vector<MyMacro> RegistryMyMacros::List() const { return KeptSnapshot().Current(); }

std::shared_ptr<const std::vector<MyMacro>> RegistryMyMacros::Reading() const {
    KeptSnapshot().Current();
    return KeptSnapshot().Shared();
}
