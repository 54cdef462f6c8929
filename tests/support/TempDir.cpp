/*
 * Gives an object a directory of its own: the constructor creates it and keeps the path, File
 * builds paths below it, and the destructor deletes the whole tree.
 */
#include "TempDir.h"

#include <atomic>
#include <filesystem>
#include <fstream>
#include <sstream>

#ifdef _WIN32
#include <process.h>
#define BH_GETPID _getpid
#else
#include <unistd.h>
#define BH_GETPID getpid
#endif

namespace fs = std::filesystem;

namespace testing_support {

TempDir::TempDir() {
    static std::atomic<int> counter{0};
    const fs::path path = fs::temp_directory_path() /
                          ("bramblehook-" + std::to_string(BH_GETPID()) + "-" +
                           std::to_string(counter++));
    // Process ids come round again, so leftovers of a killed run under the same name go first.
    fs::remove_all(path);
    fs::create_directories(path);
    _path = path.string();
}

TempDir::~TempDir() {
    // The error code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    fs::remove_all(_path, ignored);
}

std::string TempDir::File(const std::string& name) const {
#ifdef _WIN32
    return _path + "\\" + name;
#else
    return _path + "/" + name;
#endif
}

bool TempDir::Exists(const std::string& path) {
    std::error_code ignored;
    return fs::exists(path, ignored);
}

std::string TempDir::ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

}  // namespace testing_support
