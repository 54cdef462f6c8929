// Test hooks of the native registry stand-in; not part of the Win32 surface.
#pragma once

#include <cstddef>

namespace standin {

// Number of registry function calls made since the last reset.
std::size_t RegistryCallCount();
void ResetRegistryCallCount();

}  // namespace standin
