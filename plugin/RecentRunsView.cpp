/*
 * Turns the ring's lines into rows of display text. RecentRunRows takes the lines in the order
 * RecentRunLines gives them, words each outcome, then appends what the file and configuration
 * conditions decided. The wording comes from the string table, with paths, names and entries
 * filled in by Format.
 */
#include "RecentRunsView.h"

#include <windows.h>
#include <shlwapi.h>

#include "AfxString.h"
#include "MacroDisplay.h"
#include "RecentRuns.h"
#include "resource.h"

namespace {

// The longest part of a row: a format and a path as long as the file system's.
constexpr int kPartSize = 2 * 32768 + 512;

// The catalogue's event names are ASCII.
AfxWString Ascii(const std::string& text) { return AfxWiden(text.c_str(), CP_ACP); }

// The buffer of 66,048 wide characters is too large to put on the stack lightly, so it comes from
// the heap. Text beyond it is cut, not overrun.
AfxWString Format(UINT id, const AfxWString& first, const AfxWString& second = AfxWString()) {
    std::vector<wchar_t> text(kPartSize, L'\0');
    ::wnsprintfW(text.data(), kPartSize, AfxLoadString(id).c_str(), first.c_str(), second.c_str());
    return text.data();
}

AfxWString TimeText(const TimeOfDay& time) {
    // Even three values of 255 would need only 11 characters and the zero.
    wchar_t text[16] = L"";
    ::wnsprintfW(text, 16, L"%02u:%02u:%02u", static_cast<unsigned>(time.hour), static_cast<unsigned>(time.minute),
                 static_cast<unsigned>(time.second));
    return text;
}

AfxWString OutcomeText(Outcome outcome, LRESULT answer) {
    const unsigned index = static_cast<unsigned>(outcome);
    // Texts exist for outcomes 0 to 13, at ids 80 to 93. The bound keeps a larger outcome from
    // loading an unrelated string; it shows its number instead, so 14 reads "(14)".
    AfxWString text = index <= IDS_OUTCOME_LAST ? AfxLoadString(IDS_OUTCOME + index) : AfxWString();
    if (text.empty()) text = L"(" + Ascii(std::to_string(index)) + L")";
    if (outcome == Outcome::refusedByEditor) {
        // The cast keeps the answer's low 32 bits: E_FAIL reads " (0x80004005)", 13 characters,
        // which fits with its zero.
        wchar_t code[16] = L"";
        ::wnsprintfW(code, 16, L" (0x%08X)", static_cast<unsigned>(answer));
        text += code;
    }
    return text;
}

// What the file patterns decided, held against the document's path.
AfxWString FilesText(const ConditionCheck& check) {
    const AfxWString path = check.heldAgainst.empty() ? AfxLoadString(IDS_UNTITLED) : WidePath(check.heldAgainst);
    const AfxWString entry = WidePath(check.decidedBy);
    switch (check.state) {
    case ConditionCheck::State::met:
        // An empty entry means that no single pattern decided, so the text names the path alone.
        return entry.empty() ? Format(IDS_CHECK_FILE_NOT_EXCLUDED, path) : Format(IDS_CHECK_FILE_MET, path, entry);
    case ConditionCheck::State::notMet:
        return entry.empty() ? Format(IDS_CHECK_FILE_NONE, path) : Format(IDS_CHECK_FILE_EXCLUDED, path, entry);
    case ConditionCheck::State::unchecked:
        return AfxLoadString(IDS_CHECK_FILE_UNCHECKED);
    case ConditionCheck::State::none:
        break;
    }
    return AfxWString();
}

// What the configuration names decided, held against the document's configuration.
AfxWString ConfigsText(const ConditionCheck& check) {
    // Unlike a path, an empty name gets no substitute text.
    const AfxWString name = WidePath(check.heldAgainst);
    switch (check.state) {
    case ConditionCheck::State::met:
        return Format(IDS_CHECK_CONFIG_MET, name, WidePath(check.decidedBy));
    case ConditionCheck::State::notMet:
        return Format(IDS_CHECK_CONFIG_NONE, name);
    case ConditionCheck::State::unchecked:
        return AfxLoadString(IDS_CHECK_CONFIG_UNCHECKED);
    case ConditionCheck::State::none:
        break;
    }
    return AfxWString();
}

}  // namespace

std::vector<RecentRunRow> RecentRunRows(const RecentRuns& runs) {
    std::vector<RecentRunRow> rows;
    for (const RecentRunLine& line : RecentRunLines(runs)) {
        AfxWString result = OutcomeText(line.outcome, line.answer);
        // A condition in state none yields an empty string and so adds no dash; files come before
        // configurations.
        for (const AfxWString& part : {FilesText(line.files), ConfigsText(line.configs)}) {
            if (!part.empty()) result += L" \x2014 " + part;
        }
        rows.push_back({TimeText(line.time), Ascii(line.event), WidePath(line.macro), result});
    }
    return rows;
}
