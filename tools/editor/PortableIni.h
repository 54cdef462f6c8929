// eePlugins.ini as the stand-in keeps it for a portable editor: the
// plug-ins' sections of EditorSettings, one "[section]" line each followed by
// its "name=value" lines. The editor's own encoding of the file is not
// documented; the stand-in writes UTF-16LE with a byte-order mark and CR LF
// (what the system's profile functions read as Unicode), and reads that or,
// without the mark, UTF-8. Each value carries its type (docs/EDITOR.md):
//   REG_SZ     sz:<text>          (a text with a line break: hex(1):<bytes>)
//   REG_DWORD  dword:<8 hex digits>
//   REG_BINARY hex:<bytes as 2 hex digits, comma-separated>
// A value without one of these marks (a hand edit, "Number=3") is the REG_SZ
// of its whole text.
#pragma once

#include <string>

#include "EditorSettings.h"

namespace editor {

// The file's name in the portable folder.
constexpr wchar_t kPluginsIniName[] = L"eePlugins.ini";

// The file's text (UTF-8, LF between lines) for `settings`.
std::string IniText(const EditorSettings& settings);
// Replaces `settings` by what the text holds (UTF-8, CR LF or LF).
void ParseIni(const std::string& text, EditorSettings& settings);

// Writes `settings` to `path` in the file's encoding; false when it cannot.
bool WriteIniFile(const std::string& path, const EditorSettings& settings);
// The text of the file at `path` in UTF-8; false when there is none.
bool ReadIniFile(const std::string& path, std::string& text);

}  // namespace editor
