// Why a call of OnEvents made the editor run nothing: the verdict of the
// plug-in's own dispatch, formatted. The stand-in decides nothing itself: it
// runs Bramblehook's dispatch once more, over the settings the plug-in key
// holds at that moment and with the editor's own answers, sending nothing to
// its window and running no macro, and tells what that dispatch decided.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "DispatchVerdict.h"
#include "EditorHost.h"
#include "PluginSettings.h"

namespace editor {

// What the plug-in's dispatch decides for `events` and `param` as the host's
// window brings them (none for today's EVENT_CLOSE), in this editor as it is
// now, over the settings as the plug-in loads them now (what it holds if it
// loaded them since they were last written), inside the calls `outer`
// (outermost first) whose lists are running.
struct Explained {
    PluginSettings settings;
    DispatchVerdict verdict;
};
Explained DispatchAsThePluginWould(EditorHost& host, std::uint32_t events, LPARAM param,
                                   const std::vector<std::uint32_t>& outer);

// One or more reasons, each a sentence, for a call that ran nothing, in the
// order the verdict gives them. A verdict that ran macros is the plug-in's
// memory against the key: it holds what it read when it was loaded or its
// command last ran.
std::vector<std::string> WhyNothingRan(const Explained& explained, EditorHost& host);

// Calls OnEvents of the loaded plug-in. When the editor received nothing,
// reports "(the editor received nothing)" and, for Bramblehook, why.
void FireEventAndExplain(EditorHost& host, std::uint32_t events, LPARAM param);

}  // namespace editor
