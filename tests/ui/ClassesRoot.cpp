/*
 * Points HKEY_CLASSES_ROOT of the test process at a key of its own below HKEY_CURRENT_USER, and
 * observes whether a helper program was started and with which command line. The tests register an
 * open command in that root, let the tested code launch it, and wait for the file the helper
 * writes. The file's path travels in an environment variable that child processes inherit, so a
 * UrlProbe must exist before the launch and until the result is read. Both classes undo their
 * process-wide changes in their destructors.
 */
#include "ClassesRoot.h"

#include <atomic>
#include <chrono>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace testing_support {

namespace {

// The process id separates test programs running at the same time, the counter the objects within
// one: process 4120 gets "4120-0", then "4120-1", with keys and files sharing the count.
std::string Unique() {
    static std::atomic<int> counter{0};
    return std::to_string(GetCurrentProcessId()) + "-" + std::to_string(counter++);
}

}  // namespace

ClassesRoot::ClassesRoot() : _name("Software\\BramblehookTestClasses\\" + Unique()) {
    // Process ids are reused, so a run that was cut short may have left this key with old entries.
    // If there is none, the call fails and that doesn't matter.
    RegDeleteTreeA(HKEY_CURRENT_USER, _name.c_str());
    if (RegCreateKeyExA(HKEY_CURRENT_USER, _name.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &_key, nullptr) !=
            ERROR_SUCCESS ||
        RegOverridePredefKey(HKEY_CLASSES_ROOT, _key) != ERROR_SUCCESS) {
        throw std::runtime_error("cannot make a private HKEY_CLASSES_ROOT");
    }
}

ClassesRoot::~ClassesRoot() {
    // A null key ends the redirection. It comes first, so that the process has its normal root
    // back before the private key is deleted.
    RegOverridePredefKey(HKEY_CLASSES_ROOT, nullptr);
    RegCloseKey(_key);
    RegDeleteTreeA(HKEY_CURRENT_USER, _name.c_str());
    // RegDeleteKeyA refuses a key that still has subkeys, so the common parent goes only with the
    // last private root below it.
    RegDeleteKeyA(HKEY_CURRENT_USER, "Software\\BramblehookTestClasses");
}

// RegCreateKeyExA also creates the missing keys along the path, so a deep path needs one call.
void ClassesRoot::SetDefault(const std::string& keyPath, const std::string& value) {
    HKEY key = nullptr;
    if (RegCreateKeyExA(_key, keyPath.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr) !=
        ERROR_SUCCESS) {
        throw std::runtime_error("cannot create " + keyPath);
    }
    // A null value name means the default value; the size of a REG_SZ includes the final zero,
    // hence the + 1.
    RegSetValueExA(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                   static_cast<DWORD>(value.size() + 1));
    RegCloseKey(key);
}

void ClassesRoot::RegisterHtmlOpenCommand(const std::string& type, const std::string& command) {
    // The lookup has two steps: the extension names the type, and the type's key holds the
    // command.
    SetDefault(".htm", type);
    SetDefault(type + "\\shell\\open\\command", command);
}

UrlProbe::UrlProbe() {
    char path[MAX_PATH];
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string dir = path;
    dir = dir.substr(0, dir.find_last_of('\\') + 1);
    exe = dir + "url_probe.exe";
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    output = std::string(temp) + "bramblehook-probe-" + Unique() + ".txt";
    // Ran takes the mere existence of the file as the sign, so none may be left from before.
    DeleteFileA(output.c_str());
    SetEnvironmentVariableA("BRAMBLEHOOK_PROBE_OUT", output.c_str());
}

UrlProbe::~UrlProbe() {
    SetEnvironmentVariableA("BRAMBLEHOOK_PROBE_OUT", nullptr);
    DeleteFileA(output.c_str());
}

bool UrlProbe::Ran() const { return GetFileAttributesA(output.c_str()) != INVALID_FILE_ATTRIBUTES; }

std::string UrlProbe::WaitForCommandLine() const {
    // A command line is never empty; an empty read is a file not yet readable.
    // The wait wakes when a file of the folder is created or written; the
    // time-out of a single wait only covers a change that came before it.
    const std::string folder = output.substr(0, output.find_last_of('\\') + 1);
    // The watch is opened before the first look at the file, so a write that falls between the
    // look and the wait still wakes it.
    const HANDLE change = FindFirstChangeNotificationA(
        folder.c_str(), FALSE, FILE_NOTIFY_CHANGE_FILE_NAME | FILE_NOTIFY_CHANGE_SIZE | FILE_NOTIFY_CHANGE_LAST_WRITE);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    for (;;) {
        if (Ran()) {
            std::ifstream in(output, std::ios::binary);
            std::stringstream text;
            text << in.rdbuf();
            if (!text.str().empty()) {
                if (change != INVALID_HANDLE_VALUE) FindCloseChangeNotification(change);
                return text.str();
            }
        }
        // Tested after the look at the file, so output that came during the last wait is still
        // returned.
        if (std::chrono::steady_clock::now() >= deadline) {
            if (change != INVALID_HANDLE_VALUE) FindCloseChangeNotification(change);
            throw std::runtime_error("the probe did not run");
        }
        // Without a watch the loop falls back to looking every 20 milliseconds.
        if (change == INVALID_HANDLE_VALUE) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        } else if (WaitForSingleObject(change, 100) == WAIT_OBJECT_0) {
            // Arms the watch for the next change; the loop then looks at the file again, since the
            // change may have been to another file in the folder.
            FindNextChangeNotification(change);
        }
    }
}

}  // namespace testing_support
