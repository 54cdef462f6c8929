#include "FilePatterns.h"

#include <algorithm>

#include "OrdinalCase.h"

namespace {

// Tokens and the path's characters share one alphabet: Unicode scalar values
// and lone surrogates, and above them the pattern's wildcards and the
// separator, which both '\' and '/' become.
constexpr char32_t kSeparator = 0x110000;
constexpr char32_t kStar = 0x110001;      // '*': any run within a part
constexpr char32_t kGlobstar = 0x110002;  // '**' or more: any run at all
constexpr char32_t kAnyOne = 0x110003;    // '?'

enum Set { kAnyOneSet, kSeparatorSet, kStarSet, kGlobstarSet, kSetCount };

bool IsSeparatorUnit(wchar_t unit) { return unit == L'\\' || unit == L'/'; }

// The characters of `count` units: a surrogate pair is one, a lone surrogate
// one of its own, either separator kSeparator.
std::vector<char32_t> Characters(const wchar_t* units, std::size_t count) {
    std::vector<char32_t> characters;
    characters.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        const auto unit = static_cast<char32_t>(units[i]) & 0xFFFF;
        if (unit >= 0xD800 && unit < 0xDC00 && i + 1 < count) {
            const auto low = static_cast<char32_t>(units[i + 1]) & 0xFFFF;
            if (low >= 0xDC00 && low < 0xE000) {
                characters.push_back(0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
                ++i;
                continue;
            }
        }
        characters.push_back(IsSeparatorUnit(units[i]) ? kSeparator : unit);
    }
    return characters;
}

void SetBit(std::uint64_t* set, std::size_t position) { set[position / 64] |= std::uint64_t{1} << (position % 64); }

}  // namespace

FilePatterns::FilePatterns(std::string_view value) : _value(value) {
    std::vector<wchar_t> units;
    const std::vector<ConditionEntry> entries = SplitConditionList(_value);
    for (std::size_t index = 0; index < entries.size(); ++index) {
        const ConditionEntry& entry = entries[index];
        _entries.push_back({entry.offset, entry.text.size()});
        const bool excludes = !entry.text.empty() && entry.text.front() == '!';
        const std::string_view body = excludes ? entry.text.substr(1) : entry.text;
        ConditionFault fault;
        if (entry.text.empty()) {
            fault = ConditionFault::kEmpty;
        } else if (body.empty()) {
            fault = ConditionFault::kExclusionOfNothing;
        } else if (!FoldedUnits(body, units)) {
            fault = ConditionFault::kNotText;
        } else if (IsSeparatorUnit(units.back())) {
            fault = ConditionFault::kEndsWithSeparator;
        } else {
            _patterns.push_back(Compile(index, excludes, units));
            continue;
        }
        _refusals.push_back({index, entry.offset, entry.text.size(), fault});
    }
}

std::string_view FilePatterns::EntryText(std::size_t index) const {
    if (index >= _entries.size()) return {};
    return std::string_view(_value).substr(_entries[index].offset, _entries[index].length);
}

FilePatterns::Pattern FilePatterns::Compile(std::size_t index, bool excludes, const std::vector<wchar_t>& units) {
    std::vector<char32_t> tokens;
    for (const char32_t c : Characters(units.data(), units.size())) {
        if (c == U'*' && !tokens.empty() && (tokens.back() == kStar || tokens.back() == kGlobstar)) {
            tokens.back() = kGlobstar;
        } else {
            tokens.push_back(c == U'*' ? kStar : c == U'?' ? kAnyOne : c);
        }
    }
    Pattern pattern;
    pattern.index = index;
    pattern.excludes = excludes;
    pattern.wholePath = std::find(tokens.begin(), tokens.end(), kSeparator) != tokens.end();
    pattern.states = tokens.size() + 1;
    pattern.words = (pattern.states + 63) / 64;
    pattern.fixedCharacters = 0;
    pattern.sets.assign(kSetCount * pattern.words, 0);
    std::uint64_t* const sets = pattern.sets.data();
    std::vector<std::pair<char32_t, std::uint32_t>> literals;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        const char32_t t = tokens[i];
        if (t == kStar || t == kGlobstar) {
            SetBit(sets + kStarSet * pattern.words, i);
            if (t == kGlobstar) SetBit(sets + kGlobstarSet * pattern.words, i);
            continue;
        }
        ++pattern.fixedCharacters;
        if (t == kAnyOne) {
            SetBit(sets + kAnyOneSet * pattern.words, i);
        } else if (t == kSeparator) {
            SetBit(sets + kSeparatorSet * pattern.words, i);
        } else {
            literals.emplace_back(t, static_cast<std::uint32_t>(i));
        }
    }
    std::sort(literals.begin(), literals.end());
    for (std::size_t first = 0; first < literals.size();) {
        std::size_t last = first;
        while (last < literals.size() && literals[last].first == literals[first].first) ++last;
        if (last - first > pattern.words) {
            const auto place = static_cast<std::uint32_t>(pattern.denseSets.size() / pattern.words);
            pattern.denseSets.resize(pattern.denseSets.size() + pattern.words);
            std::uint64_t* const set = pattern.denseSets.data() + place * pattern.words;
            for (std::size_t k = first; k < last; ++k) SetBit(set, literals[k].second);
            pattern.literals.push_back({literals[first].first, place, place});
        } else {
            const auto begin = static_cast<std::uint32_t>(pattern.positions.size());
            for (std::size_t k = first; k < last; ++k) pattern.positions.push_back(literals[k].second);
            pattern.literals.push_back({literals[first].first, begin, static_cast<std::uint32_t>(pattern.positions.size())});
        }
        first = last;
    }
    return pattern;
}

// The pattern as a set of states, one per token and one that accepts, moved
// along the characters all at once: a token's bit moves on when the
// character is one it takes, a run of stars keeps its bit (and always lets
// the next token's bit be set too, as the run may be empty). Runs of stars
// are single tokens, so no two stand side by side and one step of that
// closure is all it takes.
bool FilePatterns::Matches(const Pattern& pattern, const char32_t* characters, std::size_t count,
                           std::vector<std::uint64_t>& scratch) {
    if (count < pattern.fixedCharacters) return false;
    const std::size_t words = pattern.words;
    scratch.assign(2 * words, 0);
    std::uint64_t* states = scratch.data();
    std::uint64_t* moves = states + words;
    const std::uint64_t* const sets = pattern.sets.data();
    const std::uint64_t* const stars = sets + kStarSet * words;
    // Before the first character: the first state, and past a leading run of stars.
    states[0] = 1 | ((stars[0] & 1) << 1);
    for (std::size_t k = 0; k < count; ++k) {
        const char32_t c = characters[k];
        const bool separator = c == kSeparator;
        const std::uint64_t* const stays = separator ? sets + kGlobstarSet * words : stars;
        if (separator) {
            std::copy(sets + kSeparatorSet * words, sets + (kSeparatorSet + 1) * words, moves);
        } else {
            std::copy(sets + kAnyOneSet * words, sets + (kAnyOneSet + 1) * words, moves);
            const auto literal =
                std::lower_bound(pattern.literals.begin(), pattern.literals.end(), c,
                                 [](const Pattern::Literal& l, char32_t character) { return l.character < character; });
            if (literal != pattern.literals.end() && literal->character == c) {
                if (literal->begin == literal->end) {
                    const std::uint64_t* const set = pattern.denseSets.data() + literal->begin * words;
                    for (std::size_t w = 0; w < words; ++w) moves[w] |= set[w];
                } else {
                    for (std::uint32_t k = literal->begin; k < literal->end; ++k) SetBit(moves, pattern.positions[k]);
                }
            }
        }
        std::uint64_t moveCarry = 0;
        std::uint64_t closeCarry = 0;
        std::uint64_t any = 0;
        for (std::size_t w = 0; w < words; ++w) {
            const std::uint64_t moving = states[w] & moves[w];
            std::uint64_t next = (moving << 1) | moveCarry | (states[w] & stays[w]);
            moveCarry = moving >> 63;
            // A bit set here by the closure never lands on a run of stars,
            // so taking the closure from the word as it is now is the same.
            const std::uint64_t onStars = next & stars[w];
            next |= (onStars << 1) | closeCarry;
            closeCarry = onStars >> 63;
            states[w] = next;
            any |= next;
        }
        if (any == 0) return false;
    }
    const std::size_t accept = pattern.states - 1;
    return (states[accept / 64] >> (accept % 64)) & 1;
}

FileVerdict FilePatterns::Check(const wchar_t* path, std::size_t length) const {
    if (Everywhere()) return {true, kNoEntry};
    if (length == 0) return {false, kNoEntry};
    std::vector<wchar_t> folded(path, path + length);
    OrdinalUpper(folded.data(), folded.size());
    const std::vector<char32_t> characters = Characters(folded.data(), folded.size());
    const auto lastSeparator = std::find(characters.rbegin(), characters.rend(), kSeparator);
    const std::size_t nameStart = static_cast<std::size_t>(characters.rend() - lastSeparator);
    std::vector<std::uint64_t> scratch;
    auto matches = [&](const Pattern& pattern) {
        const std::size_t start = pattern.wholePath ? 0 : nameStart;
        return Matches(pattern, characters.data() + start, characters.size() - start, scratch);
    };
    for (const Pattern& pattern : _patterns) {
        if (pattern.excludes && matches(pattern)) return {false, pattern.index};
    }
    bool anyIncludes = false;
    for (const Pattern& pattern : _patterns) {
        if (pattern.excludes) continue;
        anyIncludes = true;
        if (matches(pattern)) return {true, pattern.index};
    }
    return {!anyIncludes, kNoEntry};
}
