/*
 * Splits a condition value at its semicolons and folds text for matching without regard to case.
 */
#include "ConditionList.h"

#include <string>

#include "KBXUtf8.h"
#include "OrdinalCase.h"

std::vector<ConditionEntry> SplitConditionList(std::string_view value) {
    std::vector<ConditionEntry> entries;
    if (value.empty()) return entries;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = value.find(';', start);
        const std::size_t stop = end == std::string_view::npos ? value.size() : end;
        entries.push_back({value.substr(start, stop - start), start});
        if (end == std::string_view::npos) return entries;
        // After a final ';' start equals the size, giving one last empty entry: "a;" yields "a" at
        // 0 and "" at 2.
        start = end + 1;
    }
}

bool FoldedUnits(std::string_view text, std::vector<wchar_t>& units) {
    if (!kbx::Utf8ToUtf16(std::string(text), units)) return false;
    // Removed first, so a zero found below belongs to the text.
    units.pop_back();  // the terminating zero
    for (const wchar_t unit : units) {
        if (unit == L'\0') return false;
    }
    OrdinalUpper(units.data(), units.size());
    return true;
}
