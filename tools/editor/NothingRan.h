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

// One or more reasons, each a sentence, in the order in which the plug-in
// decides: its Disable switch, the first of its events in `events`, that
// event's Related switch and bound macros, those macros in My Macros.
// `todaysList`, when given, is today's editor's own My Macros list, in
// place of the registry's.
std::vector<std::string> WhyNothingRan(std::uint32_t events,
                                       const std::vector<std::string>* todaysList = nullptr);

// Calls OnEvents of the loaded plug-in. When the editor received nothing,
// reports "(the editor received nothing)" and, for Bramblehook, why.
void FireEventAndExplain(EditorHost& host, std::uint32_t events, LPARAM param);

}  // namespace editor
