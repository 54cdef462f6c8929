// Removal of what the plug-in leaves on the machine, after the user agreed.
#pragma once

// Removes the settings from their store (the plug-in key, or a portable
// editor's section; never both), then deletes the log in the user's own
// folder (and that folder when it is left empty), and the log and the read-me
// beside the DLL (its path with ".txt" in place of the extension). The DLL
// itself stays. Missing keys and files are no failure.
void UninstallPlugin();
