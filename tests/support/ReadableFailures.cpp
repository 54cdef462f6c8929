#include "ReadableFailures.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

#include "Cp932.h"

namespace testing_support {

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Reads the C string literal that GoogleTest printed at `text[at]` (the
// opening quote), joined with the literals right after it (GoogleTest splits
// one after a hexadecimal escape: "\x8F" "A"). Its bytes, and where it ends;
// false when there is none there.
bool ReadLiteral(const std::string& text, std::size_t at, std::string& bytes, std::size_t& end, bool& escaped) {
    bytes.clear();
    escaped = false;
    std::size_t i = at;
    while (i < text.size() && text[i] == '"') {
        ++i;
        while (i < text.size() && text[i] != '"') {
            if (text[i] != '\\') {
                bytes += text[i++];
                continue;
            }
            if (++i >= text.size()) return false;
            const char c = text[i++];
            switch (c) {
            case 'x': {
                int value = 0, digits = 0;
                while (i < text.size() && HexDigit(text[i]) >= 0) value = value * 16 + HexDigit(text[i++]), ++digits;
                if (digits == 0) return false;
                bytes += static_cast<char>(value);
                if (value >= 0x80) escaped = true;
                break;
            }
            case 'n': bytes += '\n'; break;
            case 'r': bytes += '\r'; break;
            case 't': bytes += '\t'; break;
            case '0': bytes += '\0'; break;
            default: bytes += c; break;
            }
        }
        if (i >= text.size()) return false;
        ++i;  // the closing quote
        end = i;
        // Another literal right after this one belongs to it.
        if (text.compare(i, 2, " \"") != 0) break;
        ++i;
    }
    return i > at;
}

// `message` with every printed literal that holds Shift-JIS bytes shown as
// the text they are, in UTF-8.
std::string AsText(const std::string& message) {
    std::string out;
    std::size_t i = 0;
    while (i < message.size()) {
        if (message[i] != '"') {
            out += message[i++];
            continue;
        }
        std::string bytes, utf8;
        std::size_t end = 0;
        bool escaped = false;
        if (ReadLiteral(message, i, bytes, end, escaped) && escaped && Utf8FromCp932(bytes, utf8)) {
            std::string shown;
            for (char c : utf8) {
                if (c == '\n') shown += "\\n";
                else if (c == '\r') shown += "\\r";
                else if (c == '"') shown += "\\\"";
                else shown += c;
            }
            out += "\"" + shown + "\" (Shift-JIS)";
            i = end;
        } else {
            out += message[i++];
        }
    }
    return out;
}

// The default printer, with failures shown as text and at most a few of them
// per test: a loop over a table that fails in every row would otherwise
// print thousands of lines.
class ReadablePrinter : public ::testing::TestEventListener {
public:
    explicit ReadablePrinter(::testing::TestEventListener* inner) : _inner(inner) {}

    void OnTestProgramStart(const ::testing::UnitTest& u) override { _inner->OnTestProgramStart(u); }
    void OnTestIterationStart(const ::testing::UnitTest& u, int i) override { _inner->OnTestIterationStart(u, i); }
    void OnEnvironmentsSetUpStart(const ::testing::UnitTest& u) override { _inner->OnEnvironmentsSetUpStart(u); }
    void OnEnvironmentsSetUpEnd(const ::testing::UnitTest& u) override { _inner->OnEnvironmentsSetUpEnd(u); }
    void OnTestSuiteStart(const ::testing::TestSuite& s) override { _inner->OnTestSuiteStart(s); }
    void OnTestStart(const ::testing::TestInfo& t) override {
        _shown = 0;
        _hidden = 0;
        _inner->OnTestStart(t);
    }
    void OnTestPartResult(const ::testing::TestPartResult& result) override {
        if (result.failed() && _shown >= kShownPerTest) {
            ++_hidden;
            return;
        }
        if (result.failed()) ++_shown;
        const std::string message = AsText(result.message());
        _inner->OnTestPartResult(
            ::testing::TestPartResult(result.type(), result.file_name(), result.line_number(), message.c_str()));
    }
    void OnTestEnd(const ::testing::TestInfo& t) override {
        if (_hidden > 0) {
            std::printf("... %d more failures in this test not shown (%d in all)\n", _hidden, _hidden + _shown);
            std::fflush(stdout);
        }
        _inner->OnTestEnd(t);
    }
    void OnTestSuiteEnd(const ::testing::TestSuite& s) override { _inner->OnTestSuiteEnd(s); }
    void OnEnvironmentsTearDownStart(const ::testing::UnitTest& u) override { _inner->OnEnvironmentsTearDownStart(u); }
    void OnEnvironmentsTearDownEnd(const ::testing::UnitTest& u) override { _inner->OnEnvironmentsTearDownEnd(u); }
    void OnTestIterationEnd(const ::testing::UnitTest& u, int i) override { _inner->OnTestIterationEnd(u, i); }
    void OnTestProgramEnd(const ::testing::UnitTest& u) override { _inner->OnTestProgramEnd(u); }

private:
    // Enough to see the first failing row of a table whole, with a few of its checks.
    static constexpr int kShownPerTest = 8;

    std::unique_ptr<::testing::TestEventListener> _inner;
    int _shown = 0;
    int _hidden = 0;
};

}  // namespace

void UseReadableFailures() {
    ::testing::TestEventListeners& listeners = ::testing::UnitTest::GetInstance()->listeners();
    ::testing::TestEventListener* printer = listeners.Release(listeners.default_result_printer());
    // The listeners take ownership of what they are given.
    if (printer) listeners.Append(std::make_unique<ReadablePrinter>(printer).release());
}

std::string ReadableText(const std::string& message) { return AsText(message); }

}  // namespace testing_support
