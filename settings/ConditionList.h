// What the two conditions of a bound macro share: a value is a list of
// entries separated by ';' (file patterns, or configuration names), held in
// UTF-8 as the model holds its text, and an entry that can match nothing is
// refused with its place and the reason. The dialog shows the refusal; the
// load leaves such an entry out, as if it had not been written.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

// Why an entry can match nothing.
enum class ConditionFault {
    kEmpty,               // nothing there: two ';' in a row, or one at either end
    kExclusionOfNothing,  // a '!' with no pattern after it
    kEndsWithSeparator,   // a folder, not a file: no document's path ends with '\' or '/'
    kNotText,             // bytes that are no UTF-8, or a zero: no path or name holds them
};

// A refused entry: its place in the value (from 0, counting every entry) and
// its bytes there.
struct ConditionRefusal {
    std::size_t index;
    std::size_t offset;
    std::size_t length;
    ConditionFault fault;

    bool operator==(const ConditionRefusal& other) const {
        return index == other.index && offset == other.offset && length == other.length && fault == other.fault;
    }
};

// "No entry": what a check returns for the entry that decided when none did.
constexpr std::size_t kNoEntry = static_cast<std::size_t>(-1);

// One entry of a value, as it stands there.
struct ConditionEntry {
    std::string_view text;
    std::size_t offset;
};

// The entries of `value` between its ';'s, empty ones included; none for an
// empty value, which is no condition.
std::vector<ConditionEntry> SplitConditionList(std::string_view value);

// `text` in UTF-16, upper-cased as an ordinal comparison ignores case
// (OrdinalUpper), without a terminating zero; false, with `units` unspecified,
// when `text` is no UTF-8 or holds a zero.
bool FoldedUnits(std::string_view text, std::vector<wchar_t>& units);
