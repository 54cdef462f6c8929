// The editor's event bits, one per bindable event.
#pragma once

#include <cstdint>

// Gives each event one distinct bit, from 0x10 to 0x8000, so that several fit in one 32-bit mask:
// 0x210 holds EVENT_CHANGE and EVENT_SEL_CHANGED, and a bitwise AND tells them apart.
constexpr std::uint32_t EVENT_SEL_CHANGED = 0x10;
constexpr std::uint32_t EVENT_CARET_MOVED = 0x20;
constexpr std::uint32_t EVENT_MODIFIED = 0x40;
constexpr std::uint32_t EVENT_SCROLL = 0x80;
constexpr std::uint32_t EVENT_CONFIG_CHANGED = 0x100;
constexpr std::uint32_t EVENT_CHANGE = 0x200;
constexpr std::uint32_t EVENT_CREATE = 0x400;
constexpr std::uint32_t EVENT_CLOSE = 0x800;
constexpr std::uint32_t EVENT_KILL_FOCUS = 0x1000;
constexpr std::uint32_t EVENT_SET_FOCUS = 0x2000;
constexpr std::uint32_t EVENT_CHAR = 0x4000;
constexpr std::uint32_t EVENT_FILE_OPENED = 0x8000;
