// The events that OnEvents can act on with the present settings, so that the
// editor's frequent events that nothing is bound to cost one test of bits.
#pragma once

#include <windows.h>

#include <cstdint>

struct DispatchState;
struct PluginSettings;

// EVENT_CREATE and EVENT_MODIFIED always (dispatch keeps and hands back the
// create parameter); while Disable is off, EVENT_SET_FOCUS (the refresh) and
// the flag of every enabled association whose event an editor of
// `editorVersion` (as DispatchState holds it) sends. An event sharing no bit
// with this changes nothing and sends nothing.
std::uint32_t EventsThatCanAct(const PluginSettings& settings, UINT editorVersion);

// The mask that OnEvents tests first; every bit until the first computation.
extern std::uint32_t g_eventMask;

// Renews g_eventMask from `settings` for the editor's version as `state`
// holds it. Until the version has been asked, for any editor's: a later
// event bound and enabled may be the first call that brings a window, which
// must come through to ask the version. Every change of the global settings'
// switches or associations, and of what the editor is known to be, must be
// followed by this call, or events that should run macros are dropped.
void RecomputeEventMask(const PluginSettings& settings, const DispatchState& state);
