// main() of every test program.
#include <gtest/gtest.h>

#include <cstdio>
#include <iostream>

#ifdef _WIN32
#include <windows.h>
#endif

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    std::cout.flush();
    std::fflush(stdout);
    std::fflush(stderr);
#ifdef _WIN32
    // The verdict is out. Skipping the libraries' process-detach avoids a
    // crash of Wine's own that now and then hits a process being torn down
    // under heavy load, after all its tests have passed.
    TerminateProcess(GetCurrentProcess(), static_cast<UINT>(result));
#endif
    return result;
}
