/*
 * Gives a test its own directory, fixed in _path by the constructor and deleted by the destructor,
 * with static helpers that look at or convert a path given whole, in narrow or wide form.
 */
#include "TempDir.h"

#include <atomic>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "KBXUtf8.h"

#ifdef _WIN32
#include <windows.h>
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
    // The process id and the counter keep running programs and objects apart. An ended process may
    // have had the same id, so whatever it left under this name goes first and the test starts
    // empty.
    fs::remove_all(path);
    fs::create_directories(path);
    _path = path.string();
}

TempDir::~TempDir() {
    // The overload with an error code does not throw for a file that cannot be removed; an
    // exception leaving a destructor would end the program.
    std::error_code ignored;
    fs::remove_all(_path, ignored);
}

std::vector<wchar_t> TempDir::Wide(const std::string& path) {
    std::vector<wchar_t> wide;
#ifdef _WIN32
    const int length = MultiByteToWideChar(CP_ACP, 0, path.c_str(), -1, nullptr, 0);
    // The length counts the terminating zero, because -1 was passed; a failed conversion still
    // yields one zero unit, an empty string.
    wide.resize(length > 0 ? static_cast<std::size_t>(length) : 1, L'\0');
    if (length > 0) MultiByteToWideChar(CP_ACP, 0, path.c_str(), -1, wide.data(), length);
#else
    kbx::Utf8ToUtf16(path, wide);
#endif
    return wide;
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

namespace {

template <typename Path>
std::string ReadWhole(const Path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

}  // namespace

// Opened by the narrow name as it is, in the ANSI code page.
std::string TempDir::ReadAll(const std::string& path) { return ReadWhole(path); }

bool TempDir::Exists(const std::wstring& path) {
    std::error_code ignored;
    return fs::exists(fs::path(path), ignored);
}

std::string TempDir::ReadAll(const std::wstring& path) { return ReadWhole(fs::path(path)); }

}  // namespace testing_support
