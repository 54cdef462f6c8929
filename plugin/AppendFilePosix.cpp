#include "AppendFile.h"

#include <cstdio>

bool AppendToFile(const char* path, const char* data, std::size_t size) {
    std::FILE* file = std::fopen(path, "ab");
    if (!file) return false;
    const bool ok = std::fwrite(data, 1, size, file) == size;
    return std::fclose(file) == 0 && ok;
}
