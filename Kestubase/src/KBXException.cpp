/*
 * Builds the location text in two layers, the derived Message() adding its word to the base one:
 * "a.cpp" and 7 give "a.cpp(7):  AssertionFailed".
 */
#include "KBXException.h"

#include <utility>

namespace kbx {

// A null file becomes "", as Message() builds a std::string from it.
KException::KException(std::string text_, const char* file_, std::int32_t line_)
    : text(std::move(text_)), file(file_ ? file_ : ""), line(line_) {}

std::string KException::Message() const {
    return std::string(file) + "(" + std::to_string(line) + "): ";
}

KAssertionFailedException::KAssertionFailedException(std::string text_, const char* file_,
                                                     std::int32_t line_)
    : KException(std::move(text_), file_, line_) {}

std::string KAssertionFailedException::Message() const {
    return KException::Message() + " AssertionFailed";
}

}  // namespace kbx
