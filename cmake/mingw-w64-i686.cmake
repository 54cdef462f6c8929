# Cross toolchain: 32-bit Windows through mingw-w64 (Debian g++-mingw-w64-i686).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR i686)

# The posix thread model: the tests and the stand-in editor need std::thread
# and std::mutex; -static links winpthread in. The DLL is built by the -win32
# variants instead (cmake/DllThreadModel.cmake).
set(CMAKE_C_COMPILER i686-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER i686-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER i686-w64-mingw32-windres)

set(CMAKE_FIND_ROOT_PATH /usr/i686-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)

# The Wine that runs this tree's programs (cmake/wine-env.sh): its loader and
# the architecture of the prefix it creates.
set(BRAMBLEHOOK_WINE wine)
set(BRAMBLEHOOK_WINEARCH win32)
