// The editor's configurations by name ("Text", "Python", ...), which the
// dialog offers for a bound macro's configuration condition.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

class EditorLink;

// Every configuration's name (UTF-8), in the editor's order, asked through
// the link of `window` by EE_ENUM_CONFIG in an editor that reported
// `version` (v6.00 or later); none from an older editor, or when the window
// gives no answer.
std::vector<std::string> EditorConfigurationNames(const EditorLink& link, HWND window, UINT version);
