/*
 * Answers a text request with the size needed, NUL included: "abc" gives 4 even with no buffer to
 * fill.
 */
#include "TextAnswer.h"

#include <cstring>

int CopyCount(WPARAM size) {
    return size > 0x7FFFFFFF ? 0x7FFFFFFF : static_cast<int>(size);
}

LRESULT CopyTextAnswer(const char* text, WPARAM size, LPARAM buffer, CopyTextFn copy) {
    const LRESULT result = static_cast<LRESULT>(std::strlen(text)) + 1;
    if (buffer) copy(reinterpret_cast<char*>(buffer), text, CopyCount(size));
    return result;
}
