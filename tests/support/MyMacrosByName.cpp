/*
 * Walks the My Macros key value by value for two callers. Scan opens the key and passes each value
 * it reads to a callback, which ends the walk by returning false: the listing always continues,
 * the search stops at its first match.
 */
#include "MyMacrosByName.h"

#include "KBXRegistry.h"

namespace testing_support {

namespace {

const char kMyMacros[] = "Software\\EmSoft\\EmEditor v3\\Macros";

// Calls `each(number, path, exact)` from Macro0 on until it returns false or a value cannot be read.
template <typename Each>
void Scan(Each each) {
    const kbx::KRegistry key = kbx::KRegistry::Root(HKEY_CURRENT_USER).OpenSubKey(kMyMacros, KEY_READ);
    if (!key.IsOpen()) return;
    std::string path;
    bool exact = true;
    // Stopping short of INT32_MAX keeps k + 1, the number passed on, from overflowing.
    for (std::int32_t k = 0; k < INT32_MAX; ++k) {
        if (key.ReadText(("Macro" + std::to_string(k)).c_str(), path, &exact) != ERROR_SUCCESS) return;
        if (!each(k + 1, path, exact)) return;
    }
}

}  // namespace

std::vector<std::string> MyMacrosByName() {
    std::vector<std::string> paths;
    Scan([&](std::int32_t, const std::string& path, bool) {
        paths.push_back(path);
        return true;
    });
    return paths;
}

std::int32_t FindMyMacroByName(const std::string& path) {
    std::int32_t found = 0;
    if (path.empty()) return 0;
    Scan([&](std::int32_t number, const std::string& value, bool exact) {
        if (exact && value == path) found = number;
        return found == 0;
    });
    return found;
}

}  // namespace testing_support
