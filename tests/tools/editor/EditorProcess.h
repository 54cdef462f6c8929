// Runs the stand-in editor program with a script, in a registry hive of its
// own, and collects what it prints.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace editor_tests {

// Owner of one kernel handle; closes it. Move-only.
class Handle {
public:
    Handle() = default;
    explicit Handle(HANDLE handle) : _handle(handle) {}
    ~Handle();
    Handle(Handle&& other) noexcept;
    Handle& operator=(Handle&& other) noexcept;
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;

    HANDLE Get() const { return _handle; }

private:
    HANDLE _handle = nullptr;
};

// True when `expected` occur in `lines` in this order (other lines may lie between).
bool HasInOrder(const std::vector<std::string>& lines, const std::vector<std::string>& expected);
// The lines, each followed by a line feed.
std::string Joined(const std::vector<std::string>& lines);

struct EditorRun {
    DWORD exitCode = 0xFFFFFFFF;
    std::vector<std::string> lines;  // standard output and error, line by line
    // True when `expected` occur in this order (other lines may lie between).
    bool HasInOrder(const std::vector<std::string>& expected) const;
    bool Has(const std::string& line) const;
    std::string All() const;
};

// The built stand-in editor, beside the top of the build tree.
std::string EditorPath();
// The built DLL, beside the top of the build tree.
std::string BuiltDllPath();
// The folder of the shipped examples in the source tree.
std::string ExamplesPath();

// Writes `script` to a file in `folder` and runs the editor on it with the
// hive `hive` (deleted afterwards when `dropHive`).
EditorRun RunEditor(const std::string& folder, const std::string& script, const std::string& hive,
                    bool dropHive = true, const std::string& extraOptions = std::string());

// A hive name that no other test process uses.
std::string UniqueHive(const std::string& test);

}  // namespace editor_tests
