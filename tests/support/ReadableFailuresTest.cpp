// Failure messages shown as text: what GoogleTest prints for Shift-JIS
// strings, read back into the text a person sees in the dialog.
#include "ReadableFailures.h"

#include <gtest/gtest.h>

#include <string>

#include "Cp932.h"

namespace {

using testing_support::Cp932;
using testing_support::ReadableText;

// The message GoogleTest writes when two strings differ.
std::string Printed(const std::string& actual, const std::string& expected) {
    return (::testing::internal::EqFailure("actual", "expected", ::testing::PrintToString(actual),
                                           ::testing::PrintToString(expected), false))
        .failure_message();
}

TEST(ReadableFailures, ShiftJisLiteralsReadAsTextAndOthersStayAsTheyAre) {
    const struct Case {
        std::string actual, expected, shown;
    } cases[] = {
        // GoogleTest splits a literal after a hexadecimal escape that a hex digit follows.
        {Cp932("消去(&D)"), Cp932("削除(&D)"), "\"消去(&D)\" (Shift-JIS)"},
        {Cp932("ログの書き込み先：") + "C:\\a\\b.log", "x", "\"ログの書き込み先：C:\\a\\b.log\" (Shift-JIS)"},
        {Cp932("一行目\n二行目"), "x", "\"一行目\\n二行目\" (Shift-JIS)"},
        {"plain \"quoted\"", "x", "\"plain \\\"quoted\\\"\""},
        {"\xff\xff", "x", "\"\\xFF\\xFF\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        const std::string message = ReadableText(Printed(c.actual, c.expected));
        EXPECT_NE(message.find(c.shown), std::string::npos) << message;
    }
}

}  // namespace
