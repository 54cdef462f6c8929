// How every reader decodes the data of a stored value, whether it
// came from a read by name (KRegistry) or from an enumeration (KValueWalk):
// one decoder, so that the plug-in's switches, its bound paths and My Macros
// read the same however they were fetched.
#pragma once

#include <windows.h>

#include <string>

namespace kbx {

// A number: any data of at most four bytes, zero-extended, whatever its
// type. ERROR_MORE_DATA for longer data, which is no number.
LSTATUS DecodeDword(const BYTE* data, DWORD size, DWORD& out);

// A text: the bytes up to the first zero, or all of them. ERROR_INVALID_DATA
// for a value with no bytes at all, which is no text.
LSTATUS DecodeString(const BYTE* data, DWORD size, std::string& out);

// Data as the W functions hand it out (KRegistry::ReadText, KValueWalk):
// text types in UTF-16, two bytes a unit; every other type as stored.

// A text in UTF-8: a text type's units up to the first zero unit (an odd
// last byte is no unit); any other type's bytes up to the first zero, as
// they are. ERROR_INVALID_DATA for no bytes at all, which is no text.
// `exact` (when given) false when a unit has no UTF-8 form (KBXUtf8.h).
LSTATUS DecodeText(DWORD type, const BYTE* data, DWORD size, std::string& out, bool* exact = nullptr);

// A number as DecodeDword reads the same value through the A functions: a
// text type's units in the ANSI code page, as those convert them; any other
// type as DecodeDword.
LSTATUS DecodeWideDword(DWORD type, const BYTE* data, DWORD size, DWORD& out);

}  // namespace kbx
