// The plug-in's registry layout below HKEY_CURRENT_USER; Load and Save are
// members of PluginSettings and EventAssociation.
#pragma once

// Deletes the subkey of every event of the catalogue and the plug-in key;
// leaves the maker key.
void RemoveSettings();
