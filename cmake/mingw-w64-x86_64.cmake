# Cross toolchain: 64-bit Windows through mingw-w64 (Debian g++-mingw-w64-x86-64).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

# The posix thread model: the tests and the stand-in editor need std::thread
# and std::mutex; -static links winpthread in. The DLL is built by the -win32
# variants instead (cmake/DllThreadModel.cmake).
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)

set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)

# The Wine that runs this tree's programs (cmake/wine-env.sh): its loader and
# the architecture of the prefix it creates.
set(BRAMBLEHOOK_WINE /usr/lib/wine/wine64)
set(BRAMBLEHOOK_WINEARCH win64)
