// Where a bound macro runs: its conditions (MacroRef's files and configs)
// held against the active document, as dispatch decides before each run.
#pragma once

#include "DispatchVerdict.h"

class ActiveDocument;
struct MacroRef;

// Whether the macro may run for the active document: ran when every
// condition it has is met (a macro without one asks nothing);
// conditionNotMet when one is not, conditionUnchecked when the editor gave
// nothing to check one against. Files first, then configurations; what each
// decided goes to `verdict`'s files and configs.
Outcome CheckConditions(const MacroRef& macro, ActiveDocument& document, MacroVerdict& verdict);
