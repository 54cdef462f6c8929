// The fuzzers' reader of their input, front to back. Every read succeeds:
// past the end it gives zeros and empty strings, so any byte string decodes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzz {

class FuzzInput {
public:
    FuzzInput(const std::uint8_t* data, std::size_t size) : _data(data), _size(size) {}

    bool AtEnd() const { return _pos >= _size; }

    std::uint8_t Byte() { return AtEnd() ? 0 : _data[_pos++]; }

    // Four bytes, least significant first.
    std::uint32_t Dword() {
        std::uint32_t value = 0;
        for (int shift = 0; shift < 32; shift += 8) value |= std::uint32_t{Byte()} << shift;
        return value;
    }

    std::uint64_t Qword() {
        const std::uint64_t low = Dword();
        return low | (std::uint64_t{Dword()} << 32);
    }

    // The bytes up to a NUL (which is consumed) or the end, at most `limit` of
    // them kept: names and paths never hold a NUL, and the dictionary's words
    // land in them whole.
    std::string Text(std::size_t limit = 255) {
        std::string text;
        while (!AtEnd()) {
            const char c = static_cast<char>(_data[_pos++]);
            if (c == '\0') break;
            if (text.size() < limit) text += c;
        }
        return text;
    }

    // A length byte (255: two more bytes give it), then that many bytes, fewer at the end.
    std::string Blob() {
        std::size_t length = Byte();
        if (length == 255) length = Byte() | (std::size_t{Byte()} << 8);
        std::string blob;
        while (blob.size() < length && !AtEnd()) blob += static_cast<char>(_data[_pos++]);
        return blob;
    }

private:
    const std::uint8_t* _data;
    std::size_t _size;
    std::size_t _pos = 0;
};

}  // namespace fuzz
