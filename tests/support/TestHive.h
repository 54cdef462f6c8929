// A private HKEY_CURRENT_USER for one test: the process's view of HKCU is
// redirected to a fresh key of its own, so that tests of the fixed plug-in
// and My Macros paths can run in parallel, and everything is removed after.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace testing_support {

struct RawValue {
    bool exists = false;
    DWORD type = 0;
    std::vector<BYTE> data;
};

class TestHive {
public:
    TestHive();
    ~TestHive();
    TestHive(const TestHive&) = delete;
    TestHive& operator=(const TestHive&) = delete;

    // Raw writes and reads below the redirected HKCU, bypassing KRegistry.
    static void SetBytes(const std::string& keyPath, const char* name, DWORD type,
                         const void* data, DWORD size);
    static void SetDword(const std::string& keyPath, const char* name, DWORD value);
    // A REG_SZ of exactly these bytes (terminating zero stored only if included).
    static void SetString(const std::string& keyPath, const char* name, const std::string& bytes);
    // A REG_SZ through RegSetValueExW: `text` in UTF-16 as a Unicode program
    // writes it, without a terminating zero.
    static void SetWideString(const std::string& keyPath, const char* name, const std::u16string& text);
    static void CreateKey(const std::string& keyPath);
    static void DeleteTree(const std::string& keyPath);
    static void DeleteValue(const std::string& keyPath, const char* name);
    static bool KeyExists(const std::string& keyPath);
    static RawValue Read(const std::string& keyPath, const char* name);
    // A text value through RegQueryValueExW, up to its first zero unit; u"\xFFFF" when unreadable.
    static std::u16string ReadWideString(const std::string& keyPath, const char* name);
    static std::vector<std::string> ValueNames(const std::string& keyPath);

    // The private key that stands in for HKEY_CURRENT_USER.
    HKEY Root() const { return _key; }

    // My Macros: Macro0 .. Macro<n-1> from the list.
    static void SetMyMacros(const std::vector<std::string>& paths);

private:
    std::string _name;
    HKEY _key = nullptr;
};

}  // namespace testing_support
