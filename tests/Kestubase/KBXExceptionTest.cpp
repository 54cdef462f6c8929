/*
 * Checks what the assertion exceptions carry: the message made from file and line, the classes one
 * thrown object can be caught as, and the place that KBX_ASSERT records. The first test builds
 * both exception classes directly, so the message format is tested apart from throwing and
 * catching, which the other two cover.
 */
#include "KBXException.h"

#include <gtest/gtest.h>

namespace {

struct MessageCase {
    const char* file;
    std::int32_t line;
    const char* exception;
    const char* assertion;
};

TEST(KException, MessagesNameFileAndLine) {
    const MessageCase cases[] = {
        {"KBXRegistry.cpp", 42, "KBXRegistry.cpp(42): ", "KBXRegistry.cpp(42):  AssertionFailed"},
        {"a.cpp", -7, "a.cpp(-7): ", "a.cpp(-7):  AssertionFailed"},
        {"", 0, "(0): ", "(0):  AssertionFailed"},
        {"x", 2147483647, "x(2147483647): ", "x(2147483647):  AssertionFailed"},
    };
    for (const MessageCase& c : cases) {
        SCOPED_TRACE(std::string(c.file) + ":" + std::to_string(c.line));
        kbx::KException plain("expr", c.file, c.line);
        EXPECT_EQ(c.exception, plain.Message());
        kbx::KAssertionFailedException failed("expr", c.file, c.line);
        EXPECT_EQ(c.assertion, failed.Message());
        EXPECT_EQ("expr", failed.text);
        EXPECT_STREQ(c.file, failed.file);
        EXPECT_EQ(c.line, failed.line);
    }
}

TEST(KException, AssertionIsCaughtAsEachClassWithItsOwnMessage) {
    auto thrower = [] { throw kbx::KAssertionFailedException("_hKey", "f.cpp", 3); };
    try {
        thrower();
        FAIL() << "nothing thrown";
    } catch (const kbx::KExceptionBase& e) {
        // The handler names only the base class, yet the message keeps its AssertionFailed ending.
        // Catching by reference matters here, as a copy would be cut down to the base.
        EXPECT_EQ("f.cpp(3):  AssertionFailed", e.Message());
    }
    EXPECT_THROW(thrower(), kbx::KException);
    EXPECT_THROW(thrower(), kbx::KAssertionFailedException);
}

TEST(KException, AssertMacroCarriesExpressionFileAndLine) {
    void* _hKey = nullptr;
    int line = 0;
    try {
        // The macro must stay on the very next line: a line put between them makes the comparison
        // with e.line fail.
        line = __LINE__ + 1;
        KBX_ASSERT(_hKey);
        FAIL() << "nothing thrown";
    } catch (const kbx::KAssertionFailedException& e) {
        EXPECT_EQ("_hKey", e.text);
        EXPECT_STREQ(__FILE__, e.file);
        EXPECT_EQ(line, e.line);
    }
}

}  // namespace
