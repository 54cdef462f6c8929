#include <windows.h>

#include "AppendFile.h"

bool AppendToFile(const char* path, const char* data, std::size_t size) {
    // Appending access makes every write land at the end, even when another
    // process appends too; sharing everything lets a viewer keep the file open
    // and the user rename or delete it while we write.
    HANDLE file = CreateFileA(path, FILE_APPEND_DATA,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    DWORD written = 0;
    const bool ok = WriteFile(file, data, static_cast<DWORD>(size), &written, nullptr) != FALSE &&
                    written == size;
    return CloseHandle(file) != FALSE && ok;
}
