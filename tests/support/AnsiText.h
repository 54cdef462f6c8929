// The tests read windows through the ANSI calls, as a program of the ANSI code
// page would; these convert the plug-in's wide texts to compare with them.
#pragma once

#include <windows.h>

#include <string>

namespace testing_support {

// `wide` in the ANSI code page, as GetWindowTextA would give it.
inline std::string Ansi(const wchar_t* wide) {
    const int bytes = WideCharToMultiByte(CP_ACP, 0, wide, -1, nullptr, 0, nullptr, nullptr);
    if (bytes <= 1) return std::string();
    std::string out(static_cast<std::size_t>(bytes), '\0');
    WideCharToMultiByte(CP_ACP, 0, wide, -1, &out[0], bytes, nullptr, nullptr);
    out.pop_back();
    return out;
}

template <class WideString>
std::string Ansi(const WideString& wide) {
    return Ansi(wide.c_str());
}

// `text` of code page `codePage` in UTF-16.
inline std::wstring Wide(const std::string& text, UINT codePage = CP_ACP) {
    const int chars = MultiByteToWideChar(codePage, 0, text.c_str(), -1, nullptr, 0);
    if (chars <= 1) return std::wstring();
    std::wstring out(static_cast<std::size_t>(chars), L'\0');
    MultiByteToWideChar(codePage, 0, text.c_str(), -1, &out[0], chars);
    out.pop_back();
    return out;
}

}  // namespace testing_support
