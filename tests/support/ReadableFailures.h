// Failures a person can read: Shift-JIS texts that GoogleTest prints as
// "\x8D\xED..." are shown as the text they are, in UTF-8, and a test prints
// only its first few failures (with the count of the rest), so that a table
// failing in every row does not flood the output.
#pragma once

#include <string>

namespace testing_support {

// Puts the readable printer in place of GoogleTest's own; once, after InitGoogleTest.
void UseReadableFailures();

// A failure message with each printed literal that holds Shift-JIS bytes
// shown as text: "\x8D\xED\x8F\x9C(&D)" becomes "削除(&D)" (Shift-JIS).
std::string ReadableText(const std::string& message);

}  // namespace testing_support
