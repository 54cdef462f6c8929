// Test hooks of the native registry stand-in; not part of the Win32 surface.
#pragma once

#include <cstddef>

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

}  // namespace standin
