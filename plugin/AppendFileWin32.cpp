#include <windows.h>

#include <vector>

#include "AppendFile.h"

namespace {

// `path` in the form the wide functions reach whatever its length: from
// MAX_PATH characters on, a full path gets the prefix that lifts the limit
// (\\?\, or \\?\UNC\ for a share), after the system has resolved its "." and
// ".." as it would without the prefix. Shorter paths, and those that already
// have the prefix, stay as they are.
std::vector<wchar_t> Reachable(const wchar_t* path) {
    const std::size_t length = static_cast<std::size_t>(lstrlenW(path));
    // Less room for a folder: CreateDirectoryW keeps twelve for an 8.3 name.
    constexpr std::size_t kShortEnough = MAX_PATH - 12;
    const bool prefixed = length >= 4 && path[0] == L'\\' && path[1] == L'\\' && path[2] == L'?' && path[3] == L'\\';
    if (length < kShortEnough || prefixed) return std::vector<wchar_t>(path, path + length + 1);
    const DWORD room = GetFullPathNameW(path, 0, nullptr, nullptr);
    std::vector<wchar_t> full(room ? room : 1, L'\0');
    if (room == 0 || GetFullPathNameW(path, room, full.data(), nullptr) >= room) {
        return std::vector<wchar_t>(path, path + length + 1);
    }
    const bool share = full[0] == L'\\' && full[1] == L'\\';
    static const wchar_t kDrive[] = L"\\\\?\\";
    static const wchar_t kShare[] = L"\\\\?\\UNC";
    std::vector<wchar_t> reachable(share ? kShare : kDrive, (share ? kShare : kDrive) + (share ? 7 : 4));
    reachable.insert(reachable.end(), full.begin() + (share ? 1 : 0), full.end());
    return reachable;
}

}  // namespace

bool AppendToFile(const wchar_t* path, const char* data, std::size_t size) {
    // Appending access makes every write land at the end, even when another
    // process appends too; sharing everything lets a viewer keep the file open
    // and the user rename or delete it while we write.
    HANDLE file = CreateFileW(Reachable(path).data(), FILE_APPEND_DATA,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    DWORD written = 0;
    const bool ok = WriteFile(file, data, static_cast<DWORD>(size), &written, nullptr) != FALSE &&
                    written == size;
    return CloseHandle(file) != FALSE && ok;
}

bool MayAppendTo(const wchar_t* path) {
    constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
    const std::vector<wchar_t> reachable = Reachable(path);
    HANDLE file = CreateFileW(reachable.data(), FILE_APPEND_DATA, kShareAll, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    DWORD error = file == INVALID_HANDLE_VALUE ? GetLastError() : ERROR_SUCCESS;
    if (error == ERROR_FILE_NOT_FOUND) {
        // Created and gone again at the close: the user finds no empty log.
        file = CreateFileW(reachable.data(), FILE_APPEND_DATA | DELETE, kShareAll, nullptr, CREATE_NEW,
                           FILE_ATTRIBUTE_NORMAL | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
        error = file == INVALID_HANDLE_VALUE ? GetLastError() : ERROR_SUCCESS;
    }
    if (file != INVALID_HANDLE_VALUE) CloseHandle(file);
    return error != ERROR_ACCESS_DENIED && error != ERROR_WRITE_PROTECT;
}

bool CreateFolder(const wchar_t* path) {
    const std::vector<wchar_t> reachable = Reachable(path);
    if (CreateDirectoryW(reachable.data(), nullptr)) return true;
    const DWORD attributes = GetFileAttributesW(reachable.data());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool DeleteFileAt(const wchar_t* path) { return DeleteFileW(Reachable(path).data()) != FALSE; }

bool RemoveEmptyFolder(const wchar_t* path) { return RemoveDirectoryW(Reachable(path).data()) != FALSE; }
