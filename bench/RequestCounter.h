// Counts the registry requests that a module makes, by putting counting
// wrappers in place of the registry functions it imports from advapi32.
#pragma once

#include <windows.h>

#include <cstddef>
#include <string>
#include <vector>

namespace bench {

// From now on, every module loaded later binds the registry functions to the
// counting wrappers (advapi32's export table points at them); a module
// already loaded keeps the real functions. In a 64-bit process a wrapper
// beyond the 32-bit distance an export table can express is reached through a
// jump placed within it; false, with the table unchanged, when no memory
// there could be had.
bool CountRequestsOfModulesLoadedFromNow();
// Points `module`'s imported registry functions at the counting wrappers.
void CountRequestsOf(HMODULE module);

std::size_t Requests();
void ResetRequests();

// The registry functions that `module` imports from advapi32 and that no
// wrapper counts (printed beside the figures, so a new import is not missed).
std::vector<std::string> UncountedImports(HMODULE module);

}  // namespace bench
