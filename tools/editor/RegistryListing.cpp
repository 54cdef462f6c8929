/*
 * Copies the values and subkey names of an open key into sorted vectors, so that the order of
 * enumeration does not show when listings are compared. ListValues takes the names from a walk
 * over the key and fetches each value's data with two queries, the first for the size alone.
 * ListSubKeys counts an index up until EnumSubKey fails.
 */
#include "RegistryListing.h"

#include <algorithm>

#include "KBXValueWalk.h"

namespace editor {

std::vector<RegistryValue> ListValues(const kbx::KRegistry& key) {
    std::vector<RegistryValue> values;
    if (!key.IsOpen()) return values;
    // Names and types from the walk, the data of each by name, whatever its size.
    kbx::KValueWalk walk(key, 0);
    while (walk.Next() == ERROR_SUCCESS) {
        RegistryValue value;
        value.name.assign(walk.Name(), walk.NameLength());
        DWORD size = 0;
        if (key.QueryValue(value.name.c_str(), value.type, nullptr, size) == ERROR_SUCCESS && size > 0) {
            value.data.resize(size);
            if (key.QueryValue(value.name.c_str(), value.type, value.data.data(), size) == ERROR_SUCCESS) {
                value.data.resize(size);
            }
        } else {
            // Reached for a value without data or when the size query failed: the data stays empty
            // and the type comes from the walk.
            value.type = walk.Type();
        }
        values.push_back(std::move(value));
    }
    std::sort(values.begin(), values.end(),
              [](const RegistryValue& a, const RegistryValue& b) { return a.name < b.name; });
    return values;
}

std::vector<std::string> ListSubKeys(const kbx::KRegistry& key) {
    std::vector<std::string> names;
    if (!key.IsOpen()) return names;
    char name[256];  // the longest key name the registry allows, plus one
    for (DWORD i = 0;; ++i) {
        // The call takes the buffer's size from here and leaves the name's length in its place, so
        // it is set anew for each subkey.
        DWORD length = sizeof name;
        if (key.EnumSubKey(i, name, length) != ERROR_SUCCESS) break;
        names.emplace_back(name, length);
    }
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace editor
