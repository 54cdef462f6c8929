// The old editor's My Macros key read value by value by name (Macro0,
// Macro1, ... through KRegistry::ReadText, up to the first value that cannot
// be read), as the plug-in once looked macros up: the answer the kept reading
// must give in the tests, and the benchmark's baseline.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace testing_support {

// The paths from Macro0 up to the first value missing or with zero bytes of data.
std::vector<std::string> MyMacrosByName();

// One such scan for one path: the number (Macro<k> is number k + 1) of the
// first value held exactly that equals `path`; 0 for an empty path or none.
std::int32_t FindMyMacroByName(const std::string& path);

}  // namespace testing_support
