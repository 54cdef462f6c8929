// My Macros as the old editor keeps them: values Macro0, Macro1, ... of the
// My Macros key, Macro<k> holding macro number k + 1. The key and its last
// reading are kept (RegistryMacroSnapshot) and read again only when the key's
// stamp says the list may have changed, so a change made in the editor is
// seen by the next call.
#pragma once

#include "MyMacrosSource.h"

class RegistryMyMacros final : public MyMacrosSource {
public:
    // Up to the first unreadable value (missing, or zero bytes of data).
    std::vector<MyMacro> List() const override;
    // The kept reading itself, renewed as List is.
    std::shared_ptr<const std::vector<MyMacro>> Reading() const override;
};
