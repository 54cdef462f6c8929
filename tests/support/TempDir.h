// A fresh directory under the system's temporary directory, removed with
// everything in it when the object goes.
#pragma once

#include <string>
#include <vector>

namespace testing_support {

class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    // The directory's path, ending without a separator.
    const std::string& Path() const { return _path; }
    // Path() + separator + name.
    std::string File(const std::string& name) const;

    // `path` (in the ANSI code page; natively UTF-8) in UTF-16 units with a
    // terminating zero, as the wide functions take it.
    static std::vector<wchar_t> Wide(const std::string& path);

    static bool Exists(const std::string& path);
    // The file's bytes; empty when it cannot be read.
    static std::string ReadAll(const std::string& path);
    // The same for a wide path, which may name what the ANSI code page cannot.
    static bool Exists(const std::wstring& path);
    static std::string ReadAll(const std::wstring& path);

private:
    std::string _path;
};

}  // namespace testing_support
