// KValueWalk: the values of one open key, one RegEnumValueA each, data
// included, in buffers kept from value to value.
#pragma once

#include <windows.h>

#include <cstddef>
#include <vector>

#include "KBXRegistry.h"

namespace kbx {

class KValueWalk {
public:
    // `dataRoom`: the largest data that comes with the value; a larger value
    // comes with its name and type only (Whole() false), to be read by name.
    KValueWalk(const KRegistry& key, std::size_t dataRoom);
    KValueWalk(const KValueWalk&) = delete;
    KValueWalk& operator=(const KValueWalk&) = delete;

    // ERROR_SUCCESS with the next value; ERROR_NO_MORE_ITEMS after the last;
    // any other status when the key failed under the walk (ERROR_KEY_DELETED).
    LSTATUS Next();

    const char* Name() const { return _name.data(); }
    std::size_t NameLength() const { return _nameLength; }
    DWORD Type() const { return _type; }
    bool Whole() const { return _whole; }
    // The value's data when Whole(); nothing otherwise.
    const BYTE* Data() const { return _data.data(); }
    DWORD DataSize() const { return _whole ? _dataSize : 0; }

private:
    const KRegistry& _key;
    DWORD _index = 0;
    std::vector<char> _name;
    std::vector<BYTE> _data;
    DWORD _nameLength = 0;
    DWORD _type = 0;
    DWORD _dataSize = 0;
    bool _whole = false;
};

}  // namespace kbx
