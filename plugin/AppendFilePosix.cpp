#include "AppendFile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>

#include "KBXUtf8.h"

namespace {

// The path in UTF-8, the C library's encoding here.
std::string Narrow(const wchar_t* path) {
    std::size_t length = 0;
    while (path[length]) ++length;
    std::string narrow;
    kbx::Utf16ToUtf8(path, length, narrow);
    return narrow;
}

bool Refused() { return errno == EACCES || errno == EROFS || errno == EPERM; }

}  // namespace

bool AppendToFile(const wchar_t* path, const char* data, std::size_t size) {
    std::FILE* file = std::fopen(Narrow(path).c_str(), "ab");
    if (!file) return false;
    const bool ok = std::fwrite(data, 1, size, file) == size;
    return std::fclose(file) == 0 && ok;
}

bool MayAppendTo(const wchar_t* path) {
    const std::string file = Narrow(path);
    if (access(file.c_str(), W_OK) == 0) return true;
    if (errno != ENOENT) return !Refused();
    const std::size_t slash = file.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : file.substr(0, slash + 1);
    return access(folder.c_str(), W_OK) == 0 || !Refused();
}

bool CreateFolder(const wchar_t* path) {
    const std::string folder = Narrow(path);
    if (mkdir(folder.c_str(), 0777) == 0) return true;
    struct stat info;
    return stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool DeleteFileAt(const wchar_t* path) { return unlink(Narrow(path).c_str()) == 0; }

bool RemoveEmptyFolder(const wchar_t* path) { return rmdir(Narrow(path).c_str()) == 0; }
