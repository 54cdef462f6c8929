/*
 * Reads a registry key into sorted lists and, from these, into one text for a whole tree. TreeText
 * calls ListValues and ListSubKeys for a key and then itself for each subkey; the sorting makes
 * the text independent of the order in which the registry hands out names.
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
        // The first query passes no buffer and only learns the size; the second fetches the data.
        // A value that is empty or cannot be queried keeps the type from the walk and has no data.
        if (key.QueryValue(value.name.c_str(), value.type, nullptr, size) == ERROR_SUCCESS && size > 0) {
            value.data.resize(size);
            if (key.QueryValue(value.name.c_str(), value.type, value.data.data(), size) == ERROR_SUCCESS) {
                value.data.resize(size);
            }
        } else {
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
        // The length goes in as the room in `name` and comes back as the length of the name, so it
        // is set anew for each key.
        DWORD length = sizeof name;
        if (key.EnumSubKey(i, name, length) != ERROR_SUCCESS) break;
        names.emplace_back(name, length);
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::string TreeText(const kbx::KRegistry& key) {
    std::string text;
    static const char kDigits[] = "0123456789abcdef";
    for (const RegistryValue& value : ListValues(key)) {
        // A REG_DWORD "N" of 1 reads "  N 4 01000000": the type as a number, then the bytes in
        // stored order.
        text += "  " + value.name + " " + std::to_string(value.type) + " ";
        for (const BYTE byte : value.data) {
            text += kDigits[byte >> 4];
            text += kDigits[byte & 15];
        }
        text += "\n";
    }
    for (const std::string& sub : ListSubKeys(key)) {
        text += "[" + sub + "]\n";
        const std::string inner = TreeText(key.OpenSubKey(sub, KEY_READ));
        // Indented, so that a subkey's lines never read as its parent's.
        std::size_t start = 0;
        while (start < inner.size()) {
            // Each line of `inner` ends in a line feed, so one is found on every round.
            const std::size_t end = inner.find('\n', start);
            text += "  " + inner.substr(start, end - start + 1);
            start = end + 1;
        }
    }
    return text;
}

}  // namespace editor
