// The event table: every bindable event, one row each. The settings order,
// the configuration dialog's list, the registry subkeys, the log's event
// texts, the fuzzers and the release check (through the list that
// tools/event_list writes from it) all come from here; adding an event is one
// row and its texts.
#pragma once

#include <cstddef>
#include <cstdint>

#include "EditorInterface.h"

struct EventInfo {
    std::uint32_t flag;          // 0 only in the terminating row
    std::uint32_t attributes;    // EventAttributes bits
    const char* name;            // also the registry subkey and the log's event text
    std::uint32_t firstVersion;  // the first editor that sends it (see IsAtLeast); 0: every editor
    std::uint32_t position;      // its place in the settings order, from 0
    const char* description;     // Shift-JIS (code page 932)
    const char* englishDescription;  // ASCII: the English face's
};

namespace EventAttributes {
// The editor reports the event very often; binding asks for confirmation.
constexpr std::uint32_t frequent = 0x10;
// lParam is a document: the list runs only when that is the active document,
// on which the macros act.
constexpr std::uint32_t activeDocumentOnly = 0x20;
}  // namespace EventAttributes

// The rows in catalogue order, then a row whose flag is 0 and whose texts are empty.
extern const EventInfo EventCatalogue[];
// The rows before the terminating one.
extern const std::size_t kEventCount;
// The kEventCount flags in the settings order.
extern const std::uint32_t* const SettingsOrder;

// The row whose flag equals `flag`; the terminating row when none does (0,
// a combination of bits, a flag that is no event's).
const EventInfo& EventRow(std::uint32_t flag);

// The bindable events an editor that reported `version` (0: no answer) sends:
// the events of every editor, and each later one from its first version on.
std::uint32_t EventsSentBy(UINT version);
