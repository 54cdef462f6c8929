// The static catalogue of the twelve bindable events.
#pragma once

#include <cstdint>

#include "EventFlags.h"

struct EventInfo {
    std::uint32_t flag;        // 0 only in the terminating row
    std::uint32_t attributes;  // EventAttributes bits
    const char* name;          // also the registry subkey and the log's event text
    const char* description;   // Shift-JIS (code page 932)
    const char* englishDescription;  // ASCII: the English face's
};

namespace EventAttributes {
// The editor reports the event very often; binding asks for confirmation.
constexpr std::uint32_t frequent = 0x10;
}  // namespace EventAttributes

// Twelve rows in catalogue order, then a row whose flag is 0 and whose texts are empty.
extern const EventInfo EventCatalogue[13];
