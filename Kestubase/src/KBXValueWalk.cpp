#include "KBXValueWalk.h"

#include "KBXUtf8.h"

namespace kbx {

// 16384: the longest value name the registry allows, plus one.
KValueWalk::KValueWalk(const KRegistry& key, std::size_t dataRoom)
    : _key(key), _name(16384), _data(dataRoom) {}

LSTATUS KValueWalk::Next() {
    DWORD nameSize = static_cast<DWORD>(_name.size());
    _dataSize = static_cast<DWORD>(_data.size());
    _whole = true;
    LSTATUS status = _key.EnumWideValue(_index, _name.data(), nameSize, _type, _data.data(), _dataSize);
    if (status == ERROR_MORE_DATA) {
        // The name again without the data.
        _whole = false;
        nameSize = static_cast<DWORD>(_name.size());
        _dataSize = 0;
        status = _key.EnumWideValue(_index, _name.data(), nameSize, _type, nullptr, _dataSize);
    }
    if (status != ERROR_SUCCESS) return status;
    Utf16ToUtf8(_name.data(), nameSize, _nameUtf8);
    ++_index;
    return status;
}

}  // namespace kbx
