// The one way the plug-in takes up new settings: at start-up, on the
// command's reload, on the dialog's OK and after an uninstall; and the store
// they are loaded from, saved to and removed from: the plug-in key, or in a
// portable editor the editor's own store from its first live window on
// (EditorLink::Portable), after which HKCU is never read or written for them.
#pragma once

#include <cstdint>

struct PluginSettings;

// Makes `settings` the plug-in's settings (g_settings): assigns them whole,
// in today's editor renews every number from the editor's list (numbers
// stored in the plug-in's key, or copied before the editor was recognised,
// may come from the old list), and recomputes the event mask. A call that
// is walking a list meanwhile looks everything up again after each send.
void AdoptSettings(PluginSettings settings);

// The plug-in's settings with what the store holds loaded over them (what it
// lacks stays as it is); adopted by none until AdoptSettings.
PluginSettings ReloadedSettings();

// Writes g_settings to the store: the switches and the associations of `events`.
void SaveSettings(std::uint32_t events);

// Removes the settings from the store: the plug-in key, or the portable section.
void RemoveStoredSettings();
