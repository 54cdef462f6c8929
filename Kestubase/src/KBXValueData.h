// KValueData: how every reader decodes the data of a stored value, whether it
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

}  // namespace kbx
