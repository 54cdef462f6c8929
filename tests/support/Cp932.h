// UTF-8 to Shift-JIS (code page 932), by the platform's own converter, so
// that tests can state Japanese texts readably and compare the exact bytes.
#pragma once

#include <string>

namespace testing_support {

std::string Cp932(const std::string& utf8);

// Shift-JIS bytes as UTF-8, by the same converter; false when they are no
// valid Shift-JIS.
bool Utf8FromCp932(const std::string& cp932, std::string& utf8);

}  // namespace testing_support
