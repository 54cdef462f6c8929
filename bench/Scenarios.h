// The situations the benchmarks measure, shared by the native benchmark and
// the timing program that runs against Wine's registry.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "EventDispatch.h"
#include "PluginSettings.h"

namespace bench {

// An empty call through the same kind of pointer that dispatch is reached by.
void EmptyCall(PluginSettings& settings, DispatchState& state, HWND editor, UINT events,
               LPARAM param, SendMessageFn send);
LRESULT WINAPI NoSend(HWND, UINT, WPARAM, LPARAM);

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
