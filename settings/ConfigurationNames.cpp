/*
 * Sorts a value's entries into folded names and refusals, so that Find can match a name folded the
 * same way by plain equality.
 */
#include "ConfigurationNames.h"

#include <utility>

#include "OrdinalCase.h"

ConfigurationNames::ConfigurationNames(std::string_view value) {
    const std::vector<ConditionEntry> entries = SplitConditionList(value);
    for (std::size_t index = 0; index < entries.size(); ++index) {
        const ConditionEntry& entry = entries[index];
        // The index counts refused entries too: "Text;;Python" refuses index 1 at offset 5 and
        // keeps Python as index 2.
        Name name{index, {}};
        if (entry.text.empty()) {
            _refusals.push_back({index, entry.offset, 0, ConditionFault::kEmpty});
        } else if (!FoldedUnits(entry.text, name.folded)) {
            _refusals.push_back({index, entry.offset, entry.text.size(), ConditionFault::kNotText});
        } else {
            _names.push_back(std::move(name));
        }
    }
}

std::size_t ConfigurationNames::Find(const wchar_t* name, std::size_t length) const {
    // Folding works in place, so the caller's name is copied.
    std::vector<wchar_t> folded(name, name + length);
    OrdinalUpper(folded.data(), folded.size());
    for (const Name& candidate : _names) {
        if (candidate.folded == folded) return candidate.index;
    }
    return kNoEntry;
}
