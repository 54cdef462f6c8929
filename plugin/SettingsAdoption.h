// The one way the plug-in takes up new settings: at start-up, on the
// command's reload, on the dialog's OK and after an uninstall.
#pragma once

struct PluginSettings;

// Makes `settings` the plug-in's settings (g_settings): assigns them whole,
// in today's editor renews every number from the editor's list (numbers
// stored in the plug-in's key, or copied before the editor was recognised,
// may come from the old list), and recomputes the event mask. A call that
// is walking a list meanwhile looks everything up again after each send.
void AdoptSettings(PluginSettings settings);

// The plug-in's settings with what the plug-in key holds loaded over them
// (what the key lacks stays as it is); adopted by none until AdoptSettings.
PluginSettings ReloadedSettings();
