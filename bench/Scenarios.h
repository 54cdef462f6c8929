// The situations the benchmarks measure, shared by the native benchmark and
// the timing program that runs against Wine's registry.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "EditorLink.h"
#include "EventDispatch.h"
#include "PluginSettings.h"

namespace bench {

// An empty call through the same kind of pointer that dispatch is reached by.
DispatchVerdict EmptyCall(PluginSettings& settings, DispatchState& state, const EditorLink& link, HWND editor,
                          UINT events, LPARAM param);
// A link to an editor that has no window and answers nothing.
const EditorLink& NoEditor();

// Settings with macros bound to non-frequent events only, for the no-macro path.
PluginSettings NoMacroSettings();

// My Macros with `count` entries and settings with `bound` macros spread over
// enabled associations whose events are not EVENT_SET_FOCUS.
struct FocusScenario {
    PluginSettings settings;
    std::vector<std::string> paths;  // every bound path, in settings order
};
FocusScenario MakeFocusScenario(int myMacros, int bound);
// The same numbers, resolved with one scan of My Macros per bound macro.
void RefreshOneScanPerMacro(PluginSettings& settings);

// An EVENT_CREATE subkey with three entries and the given "Number".
void WriteLoadScenario(DWORD number);
void LoadOnce();

}  // namespace bench
