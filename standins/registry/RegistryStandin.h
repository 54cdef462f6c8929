// Test hooks of the native registry stand-in; not part of the Win32 surface.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace standin {

// Number of registry function calls made since the last reset.
std::size_t RegistryCallCount();
void ResetRegistryCallCount();

// The clock behind GetSystemTimeAsFileTime and the keys' last-write times:
// the system time in steps of Windows' clock tick (156,250 units of 100 ns),
// as Windows stamps keys. SetClock stops it at `time` (in 100 ns units since
// 1601) until ResumeClock.
constexpr unsigned long long kClockTick = 156250;
void SetClock(unsigned long long time);
void ResumeClock();

// Empties the whole registry: every key and value and every redirection of
// a root go. A handle still open stays valid for closing, on a deleted key,
// as after a delete under it; no later handle has its number.
void ResetRegistry();
// The keys that handles are open on now, as paths below their root, in the
// order the handles were opened; deleted keys and the predefined roots are not listed.
std::vector<std::string> OpenKeys();

}  // namespace standin
