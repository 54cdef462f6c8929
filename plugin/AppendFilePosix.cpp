/*
 * Works through stdio and POSIX calls, keeping no state or open file between calls.
 */
#include "AppendFile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>

bool AppendToFile(const char* path, const char* data, std::size_t size) {
    std::FILE* file = std::fopen(path, "ab");
    if (!file) return false;
    const bool ok = std::fwrite(data, 1, size, file) == size;
    // fclose runs first, so a short write still closes the file; it also flushes, so a full disk
    // may show only here.
    return std::fclose(file) == 0 && ok;
}

bool MayAppendTo(const char* path) {
    if (access(path, W_OK) == 0) return true;
    if (errno != ENOENT) return errno != EACCES && errno != EROFS && errno != EPERM;
    const std::string file(path);
    const std::size_t slash = file.rfind('/');
    // The slash stays, so "/x.log" probes "/" and not an empty path; a bare name probes ".".
    const std::string folder = slash == std::string::npos ? "." : file.substr(0, slash + 1);
    return access(folder.c_str(), W_OK) == 0 || (errno != EACCES && errno != EROFS && errno != EPERM);
}

bool CreateFolder(const char* path) {
    if (mkdir(path, 0777) == 0) return true;
    struct stat info;
    // mkdir also fails on an existing name, which counts only if it is a folder.
    return stat(path, &info) == 0 && S_ISDIR(info.st_mode);
}
