// A private HKEY_CLASSES_ROOT for one test, so that no file type or URL
// scheme of the machine is used: only what the test registers exists.
#pragma once

#include <windows.h>

#include <string>

namespace testing_support {

class ClassesRoot {
public:
    ClassesRoot();
    ~ClassesRoot();
    ClassesRoot(const ClassesRoot&) = delete;
    ClassesRoot& operator=(const ClassesRoot&) = delete;

    // The default value of `keyPath` below the private root.
    void SetDefault(const std::string& keyPath, const std::string& value);
    // ".htm" as file type `type`, opened by `command`.
    void RegisterHtmlOpenCommand(const std::string& type, const std::string& command);

private:
    std::string _name;
    HKEY _key = nullptr;
};

// The probe program beside the test program, and a fresh file it will write.
struct UrlProbe {
    UrlProbe();
    ~UrlProbe();
    std::string exe;
    std::string output;
    // The probe's command line; throws when none comes within the time-out.
    std::string WaitForCommandLine() const;
    bool Ran() const;
};

}  // namespace testing_support
