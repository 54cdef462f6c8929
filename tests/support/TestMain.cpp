// main() of every test program.
#include <gtest/gtest.h>

#include <cstdio>
#include <iostream>

#include "ReadableFailures.h"

#ifdef _WIN32
#include "ThreadStarts.h"
#endif

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    testing_support::UseReadableFailures();
    const int result = RUN_ALL_TESTS();
    std::cout.flush();
    std::fflush(stdout);
    std::fflush(stderr);
#ifdef _WIN32
    // The verdict is out; a thread still starting would turn it into a crash
    // under Wine (ThreadStarts.h).
    if (!testing_support::WaitForThreadStarts(10000)) {
        std::fputs("A thread of this program had not started after 10 s.\n", stderr);
        std::fflush(stderr);
    }
#endif
    // Ends through the run-time's and our static teardown, as the plug-in
    // does when it is unloaded.
    return result;
}
