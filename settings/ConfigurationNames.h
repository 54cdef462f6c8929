// The configuration condition of a bound macro: the editor's configuration
// names separated by ';' ("Text;Python"), each matched exactly but for
// letter case, which counts for nothing as an ordinal comparison of Windows
// ignores it (OrdinalCase.h). A name is held whole: no character is special,
// and blanks belong to it.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "ConditionList.h"

class ConfigurationNames {
public:
    // The names of `value` (UTF-8). An empty entry is refused (Refusals())
    // and left out; an empty value, or one of refused entries only, is no
    // condition.
    explicit ConfigurationNames(std::string_view value);

    // No name: every configuration meets the condition.
    bool Everywhere() const { return _names.empty(); }

    // The place in the value (counting every entry from 0) of the first name
    // that is the configuration whose name is the `length` UTF-16 units at
    // `name`; kNoEntry when none is (or when there are no names).
    std::size_t Find(const wchar_t* name, std::size_t length) const;

    // Whether that configuration meets the condition.
    bool Admits(const wchar_t* name, std::size_t length) const {
        return Everywhere() || Find(name, length) != kNoEntry;
    }

    // The entries left out, in the order of the value.
    const std::vector<ConditionRefusal>& Refusals() const { return _refusals; }

private:
    struct Name {
        std::size_t index;
        std::vector<wchar_t> folded;
    };

    std::vector<Name> _names;
    std::vector<ConditionRefusal> _refusals;
};
