// Exceptions of the Kestubase library. They are thrown by value and can be
// caught as any of the three classes.
#pragma once

#include <cstdint>
#include <string>

namespace kbx {

class KExceptionBase {
public:
    virtual std::string Message() const = 0;

protected:
    KExceptionBase() = default;
    KExceptionBase(const KExceptionBase&) = default;
    KExceptionBase& operator=(const KExceptionBase&) = default;
    ~KExceptionBase() = default;  // not virtual: owners hold a KException
};

class KException : public KExceptionBase {
public:
    KException(std::string text, const char* file, std::int32_t line);

    // "<file>(<line>): "
    std::string Message() const override;
    virtual ~KException() = default;

    KException(const KException&) = default;
    KException& operator=(const KException&) = default;

    std::string text;  // the tested expression; part of neither message
    const char* file;  // static text, not owned
    std::int32_t line;
};

class KAssertionFailedException : public KException {
public:
    KAssertionFailedException(std::string text, const char* file, std::int32_t line);

    // "<file>(<line>):  AssertionFailed"
    std::string Message() const override;
};

}  // namespace kbx

// Throws KAssertionFailedException with the expression's text, this file
// and this line when expr is false.
#define KBX_ASSERT(expr)                                                        \
    do {                                                                        \
        if (!(expr)) throw ::kbx::KAssertionFailedException(#expr, __FILE__, __LINE__); \
    } while (0)
