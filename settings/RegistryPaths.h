// Registry locations below HKEY_CURRENT_USER.
#pragma once

// The maker's key, parent of the plug-in key; never deleted.
constexpr const char kMakerKeyPath[] = "Software\\EmSoft\\EmEditorPlugIns\\kestu";
constexpr const char kPluginKeyName[] = "Bramblehook";
constexpr const char kPluginKeyPath[] = "Software\\EmSoft\\EmEditorPlugIns\\kestu\\Bramblehook";
// The editor's My Macros list; read only.
constexpr const char kMyMacrosKeyPath[] = "Software\\EmSoft\\EmEditor v3\\Macros";
