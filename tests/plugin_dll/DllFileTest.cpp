// The DLL's file: within its size, and free of what alone would triple it, the
// C++ stream library with its locales, of libstdc++'s verbose terminate
// handler with the demangler it brings, and of the std::logic_error family
// with the old ABI's string it brings (plugin/LibraryErrors.cpp).
#include <gtest/gtest.h>

#include <string>

#include "PluginDllFixture.h"

namespace plugin_dll_tests {
namespace {

using testing_support::TempDir;

TEST(DllFile, HoldsNoStreamLibraryAndStaysWithinItsSize) {
    const std::string bytes = TempDir::ReadAll(BuiltDllPath());
    ASSERT_FALSE(bytes.empty()) << BuiltDllPath();
    EXPECT_LE(bytes.size(), 350u * 1024u);
    // Type names that come with the streams and locales, the verbose handler's
    // message, and the type name of std::logic_error.
    for (const char* mark : {"St8ios_base", "NSt6locale5facetE", "St15basic_streambuf",
                             "terminate called after throwing", "St11logic_error"}) {
        EXPECT_EQ(std::string::npos, bytes.find(mark)) << mark;
    }
}

}  // namespace
}  // namespace plugin_dll_tests
