/*
 * Runs one macro file by a synchronous send and turns the editor's answer into an Outcome.
 */
#include "RunMacroFile.h"

#include <cstdint>
#include <vector>

#include "EditorLink.h"
#include "KBXUtf8.h"

Outcome RunMacroFile(const EditorLink& link, HWND editor, const std::string& path, LRESULT& answer) {
    answer = 0;
    // Must outlive the send, because info points into it.
    std::vector<wchar_t> wide;
    if (path.empty() || !kbx::Utf8ToUtf16(path, wide)) return Outcome::noExactPath;
    RunMacroInfo info = {};
    info.cbSize = sizeof info;
    info.pszMacroFile = wide.data();
    info.nFlags = kRunFile;
    info.nDefMacroLang = kMacroLangUnknown | kMacroSyncOnly;
    info.ptErrorPos = {-1, -1};
    const std::optional<LRESULT> sent = link.RunMacro(editor, info);
    // Comes before the lost-window return, so an output is released on that path too.
    if (info.hstrResult) FreeMacroOutput(info.hstrResult);
    if (!sent) return Outcome::noWindow;
    answer = *sent;
    // An HRESULT in the answer's low 32 bits: failure codes have the top bit set.
    const auto result = static_cast<std::int32_t>(static_cast<std::uint32_t>(*sent));
    // E_FAIL (0x80004005) is negative here; S_FALSE (1) is not.
    return result < 0 ? Outcome::refusedByEditor : Outcome::ran;
}
