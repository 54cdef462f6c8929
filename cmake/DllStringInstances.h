// Forced into every source of the DLL (cmake/DllSize.cmake). libstdc++
// declares its std::string and std::wstring as instantiated in the library,
// so every call goes to the library's object that holds all of their members;
// on Windows the linker keeps the whole of it (its unwind tables reach every
// function), a seventh of the 32-bit DLL. The library's own setting of -1
// leaves out those two declarations only: each member is then compiled where
// it is used, and the linker keeps what is used.
#include <bits/c++config.h>
#undef _GLIBCXX_EXTERN_TEMPLATE
#define _GLIBCXX_EXTERN_TEMPLATE -1
