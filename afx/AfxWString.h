// The framework's wide string: std::basic_string of UTF-16 characters with an
// allocator of its own. The library's explicit instantiation of std::wstring
// would link in all of its members, a tenth of the DLL; a type of our own is
// instantiated only as far as it is used.
#pragma once

#include <memory>
#include <string>

template <class T>
struct AfxAllocator : std::allocator<T> {
    template <class U>
    struct rebind {
        using other = AfxAllocator<U>;
    };
    AfxAllocator() = default;
    template <class U>
    AfxAllocator(const AfxAllocator<U>&) noexcept {}
};

using AfxWString = std::basic_string<wchar_t, std::char_traits<wchar_t>, AfxAllocator<wchar_t>>;

// `text` in code page `codePage` as UTF-16; empty when it cannot be converted.
AfxWString AfxWiden(const char* text, unsigned codePage);
// `text` in code page `codePage`; a character the code page lacks becomes its
// default character, never a look-alike.
std::string AfxNarrow(const wchar_t* text, unsigned codePage);
