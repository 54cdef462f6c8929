// KValueWalk: the values of one open key, one RegEnumValueW each, data
// included, in buffers kept from value to value. Text data comes as the W
// functions hand it out (KBXValueData.h: DecodeText, DecodeWideDword), so that no
// character is lost to the ANSI code page.
#pragma once

#include <windows.h>

#include <cstddef>
#include <string>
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

    // The name in UTF-8.
    const char* Name() const { return _nameUtf8.c_str(); }
    std::size_t NameLength() const { return _nameUtf8.size(); }
    DWORD Type() const { return _type; }
    bool Whole() const { return _whole; }
    // The value's data when Whole(); nothing otherwise.
    const BYTE* Data() const { return _data.data(); }
    DWORD DataSize() const { return _whole ? _dataSize : 0; }

private:
    const KRegistry& _key;
    DWORD _index = 0;
    std::vector<wchar_t> _name;
    std::string _nameUtf8;
    std::vector<BYTE> _data;
    DWORD _type = 0;
    DWORD _dataSize = 0;
    bool _whole = false;
};

}  // namespace kbx
