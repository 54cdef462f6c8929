// Why a call of OnEvents made the editor run nothing, told from what
// Bramblehook's settings and My Macros hold in the registry at that moment,
// read and decided by the plug-in's own settings code.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "EditorHost.h"

namespace editor {

// What the editor knows of one call of OnEvents beyond its events.
struct EventCall {
    std::uint32_t events = 0;
    LPARAM param = 0;
    UINT version = 0;             // what the editor answers EE_GET_VERSION; 0: nothing
    LPARAM activeDocument = 0;    // the active document's handle
    // The events of the calls this one came from inside (a macro they ran
    // made the editor call the plug-in again), outermost first.
    std::vector<std::uint32_t> outer;
    // Today's editor's own My Macros list, in place of the registry's; null
    // for the old editor.
    const std::vector<std::string>* todaysList = nullptr;
};

// One or more reasons, each a sentence, in the order in which the plug-in
// decides: its Disable switch, the first of its events in the call, that
// event's bound macros and Related switch, whether that list is running
// already, whether the editor sends that event at its version, whether the
// document is the active one, the macros in My Macros.
std::vector<std::string> WhyNothingRan(const EventCall& call);

// Calls OnEvents of the loaded plug-in. When the editor received nothing,
// reports "(the editor received nothing)" and, for Bramblehook, why.
void FireEventAndExplain(EditorHost& host, std::uint32_t events, LPARAM param);

}  // namespace editor
