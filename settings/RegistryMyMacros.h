// My Macros as the old editor keeps them: values Macro0, Macro1, ... of the
// My Macros key, Macro<k> holding macro number k + 1. Find and Entry open the
// key afresh on each call; List keeps the key and its last reading
// (RegistryMacroSnapshot) and reads again only when the key's stamp says the
// list may have changed. Either way a change made in the editor is seen by
// the next call.
#pragma once

#include "MyMacrosSource.h"

class RegistryMyMacros final : public MyMacrosSource {
public:
    // Scans up to the first unreadable value (missing, or zero bytes of data).
    std::int32_t Find(const std::string& path) const override;
    // Reads the one value it needs, past any gap.
    bool Entry(std::int32_t number, MyMacro& out) const override;
    // Up to the first unreadable value, as Find scans.
    std::vector<MyMacro> List() const override;
    // The kept reading itself, renewed as List is.
    std::shared_ptr<const std::vector<MyMacro>> Reading() const override;
};
