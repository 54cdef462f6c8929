/*
 * Redirects the process's HKEY_CURRENT_USER to a private key for an object's lifetime and gives
 * raw access below it. The constructor creates the key in the real HKCU and then switches the
 * view; the destructor switches back before it deletes. The static helpers go through
 * HKEY_CURRENT_USER, so they reach the private key only while a TestHive lives, and the user's own
 * registry otherwise. The Set functions create missing keys and throw when the registry refuses;
 * the readers report absence in their result.
 */
#include "TestHive.h"

#include <atomic>
#include <stdexcept>

#ifdef _WIN32
#include <process.h>
#define BH_GETPID _getpid
#else
#include <unistd.h>
#define BH_GETPID getpid
#endif

namespace testing_support {

namespace {

const char kHiveParent[] = "Software\\BramblehookTests";

void Check(LSTATUS status, const char* what) {
    if (status != ERROR_SUCCESS) {
        throw std::runtime_error(std::string(what) + " failed: " + std::to_string(status));
    }
}

// Opens the key, or creates it with its missing parents; the caller owns the handle.
HKEY Open(const std::string& keyPath) {
    HKEY key = nullptr;
    DWORD disposition = 0;
    char emptyClass[] = "";
    Check(RegCreateKeyExA(HKEY_CURRENT_USER, keyPath.c_str(), 0, emptyClass, 0, KEY_ALL_ACCESS,
                          nullptr, &key, &disposition),
          "RegCreateKeyExA");
    return key;
}

struct KeyCloser {
    HKEY key;
    ~KeyCloser() { RegCloseKey(key); }
};

}  // namespace

TestHive::TestHive() {
    static std::atomic<int> counter{0};
    _name = std::string(kHiveParent) + "\\" + std::to_string(BH_GETPID()) + "-" +
            std::to_string(counter++);
    // Removes what an earlier process with the same id left behind; a missing key is fine, so the
    // result is ignored.
    RegDeleteTreeA(HKEY_CURRENT_USER, _name.c_str());
    // Must come before the override, so that the name is resolved in the real HKCU, where the
    // destructor looks for it.
    _key = Open(_name);
    Check(RegOverridePredefKey(HKEY_CURRENT_USER, _key), "RegOverridePredefKey");
}

TestHive::~TestHive() {
    // With the override still in place, the deletions below would look for the name inside the
    // private key. Null restores the real HKCU, not an earlier override.
    RegOverridePredefKey(HKEY_CURRENT_USER, nullptr);
    RegCloseKey(_key);
    RegDeleteTreeA(HKEY_CURRENT_USER, _name.c_str());
    HKEY parent = nullptr;
    // The parent goes once the last hive of any process is gone.
    if (RegOpenKeyExA(HKEY_CURRENT_USER, kHiveParent, 0, KEY_ALL_ACCESS, &parent) == ERROR_SUCCESS) {
        RegCloseKey(parent);
        RegDeleteKeyA(HKEY_CURRENT_USER, kHiveParent);
    }
}

void TestHive::SetBytes(const std::string& keyPath, const char* name, DWORD type,
                        const void* data, DWORD size) {
    KeyCloser key{Open(keyPath)};
    Check(RegSetValueExA(key.key, name, 0, type, static_cast<const BYTE*>(data), size),
          "RegSetValueExA");
}

void TestHive::SetDword(const std::string& keyPath, const char* name, DWORD value) {
    SetBytes(keyPath, name, REG_DWORD, &value, sizeof value);
}

void TestHive::SetString(const std::string& keyPath, const char* name, const std::string& bytes) {
    // A guard byte after the data keeps the registry from counting a zero
    // that is not part of it.
    std::string buffer = bytes + '\x01';
    SetBytes(keyPath, name, REG_SZ, buffer.data(), static_cast<DWORD>(bytes.size()));
}

namespace {

// Widens each byte to the unit of the same value, which is right for ASCII names, and adds the
// zero that the W functions need.
std::vector<WCHAR> WideName(const char* name) {
    std::vector<WCHAR> wide;
    for (const char* p = name; *p; ++p) wide.push_back(static_cast<WCHAR>(static_cast<unsigned char>(*p)));
    wide.push_back(0);
    return wide;
}

}  // namespace

void TestHive::SetWideString(const std::string& keyPath, const char* name, const std::u16string& text) {
    KeyCloser key{Open(keyPath)};
    std::vector<BYTE> data;
    // Low byte first, as the registry holds UTF-16: U+8868 becomes 68 88.
    for (char16_t unit : text) {
        data.push_back(static_cast<BYTE>(unit & 0xFF));
        data.push_back(static_cast<BYTE>(unit >> 8));
    }
    data.push_back(1);  // a guard, as SetString's
    Check(RegSetValueExW(key.key, WideName(name).data(), 0, REG_SZ, data.data(), static_cast<DWORD>(data.size() - 1)),
          "RegSetValueExW");
}

std::u16string TestHive::ReadWideString(const std::string& keyPath, const char* name) {
    const std::u16string unreadable(1, u'\xFFFF');
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, keyPath.c_str(), 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS) {
        return unreadable;
    }
    KeyCloser closer{key};
    const std::vector<WCHAR> wideName = WideName(name);
    DWORD size = 0;
    if (RegQueryValueExW(key, wideName.data(), nullptr, nullptr, nullptr, &size) != ERROR_SUCCESS) return unreadable;
    std::vector<BYTE> data(size);
    // The first query asked only for the size. An empty value skips the second and reads as empty
    // text, not as unreadable.
    if (size && RegQueryValueExW(key, wideName.data(), nullptr, nullptr, data.data(), &size) != ERROR_SUCCESS) {
        return unreadable;
    }
    std::u16string text;
    // An odd last byte is dropped: 5 bytes give two units.
    for (DWORD i = 0; i + 1 < size; i += 2) {
        const auto unit = static_cast<char16_t>(data[i] | (data[i + 1] << 8));
        if (unit == 0) break;
        text += unit;
    }
    return text;
}

void TestHive::CreateKey(const std::string& keyPath) {
    KeyCloser key{Open(keyPath)};
}

void TestHive::DeleteTree(const std::string& keyPath) {
    RegDeleteTreeA(HKEY_CURRENT_USER, keyPath.c_str());
}

void TestHive::DeleteValue(const std::string& keyPath, const char* name) {
    // Open creates a missing key, so the key exists afterwards even if it did not before.
    KeyCloser key{Open(keyPath)};
    RegDeleteValueA(key.key, name);
}

bool TestHive::KeyExists(const std::string& keyPath) {
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, keyPath.c_str(), 0, KEY_QUERY_VALUE, &key) !=
        ERROR_SUCCESS) {
        return false;
    }
    RegCloseKey(key);
    return true;
}

RawValue TestHive::Read(const std::string& keyPath, const char* name) {
    RawValue result;
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, keyPath.c_str(), 0, KEY_QUERY_VALUE, &key) !=
        ERROR_SUCCESS) {
        return result;
    }
    KeyCloser closer{key};
    DWORD size = 0;
    if (RegQueryValueExA(key, name, nullptr, &result.type, nullptr, &size) != ERROR_SUCCESS) {
        return result;
    }
    result.data.resize(size);
    if (size && RegQueryValueExA(key, name, nullptr, &result.type, result.data.data(), &size) !=
                    ERROR_SUCCESS) {
        return result;
    }
    // The second query sets size to the bytes it delivered. exists turns true only after both
    // queries, so without it type and data mean nothing.
    result.data.resize(size);
    result.exists = true;
    return result;
}

std::vector<std::string> TestHive::ValueNames(const std::string& keyPath) {
    std::vector<std::string> names;
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, keyPath.c_str(), 0, KEY_QUERY_VALUE, &key) !=
        ERROR_SUCCESS) {
        return names;
    }
    KeyCloser closer{key};
    for (DWORD i = 0;; ++i) {
        char name[256];
        // Holds the buffer's size before each call and the name's length without its zero after
        // it, so it is set anew each round.
        DWORD length = sizeof name;
        if (RegEnumValueA(key, i, name, &length, nullptr, nullptr, nullptr, nullptr) !=
            ERROR_SUCCESS) {
            break;
        }
        names.emplace_back(name, length);
    }
    return names;
}

void TestHive::SetMyMacros(const std::vector<std::string>& paths) {
    // Without this a shorter list would keep the higher numbers of the one before. The key is then
    // created again, so that an empty list is a key without values.
    DeleteTree("Software\\EmSoft\\EmEditor v3\\Macros");
    CreateKey("Software\\EmSoft\\EmEditor v3\\Macros");
    for (std::size_t k = 0; k < paths.size(); ++k) {
        SetString("Software\\EmSoft\\EmEditor v3\\Macros", ("Macro" + std::to_string(k)).c_str(),
                  paths[k]);
    }
}

}  // namespace testing_support
