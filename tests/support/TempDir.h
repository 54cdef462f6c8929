// A fresh directory under the system's temporary directory, removed with
// everything in it when the object goes.
#pragma once

#include <string>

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

    static bool Exists(const std::string& path);
    // The file's bytes; empty when it cannot be read.
    static std::string ReadAll(const std::string& path);

private:
    std::string _path;
};

}  // namespace testing_support
