// What a key holds, for the scripts' `reg show` and for comparing whole
// registry states: its values with their raw data and its subkeys, each
// sorted by name, read through Kestubase's KRegistry as the plug-in reads.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "KBXRegistry.h"

namespace editor {

struct RegistryValue {
    std::string name;
    DWORD type = 0;
    std::vector<BYTE> data;
};

// Every value of `key`, sorted by name; empty for a wrapper without a key.
std::vector<RegistryValue> ListValues(const kbx::KRegistry& key);
// The names of the subkeys of `key`, sorted; empty for a wrapper without a key.
std::vector<std::string> ListSubKeys(const kbx::KRegistry& key);

// The whole tree below `key`, every value's name, type and data and every
// subkey's, in one text: two trees are equal exactly when their texts are.
std::string TreeText(const kbx::KRegistry& key);

}  // namespace editor
