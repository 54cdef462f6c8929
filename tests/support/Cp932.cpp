/*
 * Converts texts between UTF-8 and code page 932 in both directions. Windows goes through UTF-16,
 * measuring each step with a first call and filling the buffer with a second; elsewhere one iconv
 * pass does the work. There Cp932 throws when iconv fails, while Utf8FromCp932 reports bytes that
 * do not convert by returning false.
 */
#include "Cp932.h"

#include <stdexcept>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#else
#include <iconv.h>
#endif

namespace testing_support {

namespace {

#ifndef _WIN32
// Converts `in` from one encoding to another; false when it does not convert.
bool Iconv(const char* to, const char* from, const std::string& in, std::string& out) {
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1)) return false;
    std::vector<char> input(in.begin(), in.end());
    // Three output bytes per input byte cover the worst growth: a half-width katakana takes one
    // byte in code page 932 and three in UTF-8. Two of them need 6 bytes and get 2 * 3 + 4 = 10.
    std::vector<char> output(in.size() * 3 + 4);
    char* inPtr = input.data();
    std::size_t inLeft = input.size();
    char* outPtr = output.data();
    std::size_t outLeft = output.size();
    const std::size_t rc = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
    iconv_close(cd);
    if (rc == static_cast<std::size_t>(-1)) return false;
    // iconv lowers outLeft as it writes, so the difference is the length produced; a failure
    // leaves out as it was.
    out.assign(output.data(), output.size() - outLeft);
    return true;
}
#endif

}  // namespace

std::string Cp932(const std::string& utf8) {
#ifdef _WIN32
    const int wide = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(),
                                         static_cast<int>(utf8.size()), nullptr, 0);
    // The extra unit keeps the buffer non-empty when the count is 0.
    std::vector<wchar_t> buffer(static_cast<std::size_t>(wide) + 1);
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), buffer.data(), wide);
    const int narrow = WideCharToMultiByte(932, 0, buffer.data(), wide, nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(narrow), '\0');
    WideCharToMultiByte(932, 0, buffer.data(), wide, &out[0], narrow, nullptr, nullptr);
    return out;
#else
    std::string out;
    if (!Iconv("CP932", "UTF-8", utf8, out)) throw std::runtime_error("iconv CP932");
    return out;
#endif
}

bool Utf8FromCp932(const std::string& cp932, std::string& utf8) {
#ifdef _WIN32
    const int wide = MultiByteToWideChar(932, MB_ERR_INVALID_CHARS, cp932.data(), static_cast<int>(cp932.size()),
                                         nullptr, 0);
    if (wide <= 0) return false;
    std::vector<wchar_t> buffer(static_cast<std::size_t>(wide));
    MultiByteToWideChar(932, 0, cp932.data(), static_cast<int>(cp932.size()), buffer.data(), wide);
    const int size = WideCharToMultiByte(CP_UTF8, 0, buffer.data(), wide, nullptr, 0, nullptr, nullptr);
    utf8.assign(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, buffer.data(), wide, &utf8[0], size, nullptr, nullptr);
    return true;
#else
    return Iconv("UTF-8", "CP932", cp932, utf8);
#endif
}

}  // namespace testing_support
