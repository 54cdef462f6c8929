// UTF-8 to Shift-JIS (code page 932), by the platform's own converter, so
// that tests can state Japanese texts readably and compare the exact bytes.
#pragma once

#include <string>

namespace testing_support {

std::string Cp932(const std::string& utf8);

}  // namespace testing_support
