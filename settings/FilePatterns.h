// The file condition of a bound macro: patterns separated by ';', as Windows
// users write file types ("*.py;*.pyw"). A pattern that starts with '!'
// excludes, and an exclusion wins. A pattern without '\' or '/' is held
// against the file's name (what follows the path's last separator), one with
// either against the whole path, '\' and '/' alike. '*' stands for any run of
// characters within one part of the path, a run of two or more ('**') for any
// run across parts, '?' for one character within a part (a surrogate pair is
// one); no other character is special, and letter case counts for nothing, as
// an ordinal comparison of Windows ignores it (OrdinalCase.h).
//
// The document's path is held as the editor gives it, in UTF-16, and never
// converted: every name the file system can hold, a lone surrogate too, is
// matched as itself, a path of 32,767 units as any other. The patterns are
// converted once, when the value is parsed. A check costs at most the
// pattern's length times the path's over 64, with no backtracking.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ConditionList.h"

// The verdict of a check: whether the document meets the condition, and the
// entry of the value that decided (its place, counting every entry from 0):
// the first exclusion that matched, else the first pattern that matched;
// kNoEntry when no pattern did (or when there are no patterns).
struct FileVerdict {
    bool admitted;
    std::size_t decidedBy;
};

class FilePatterns {
public:
    // The patterns of `value` (UTF-8). An entry that can match nothing is
    // refused (Refusals()) and left out; an empty value, or one of refused
    // entries only, is no condition.
    explicit FilePatterns(std::string_view value);

    // No pattern: every document meets the condition, an untitled one too.
    bool Everywhere() const { return _patterns.empty(); }

    // Whether a document whose path is the `length` UTF-16 units at `path`
    // meets the condition. An untitled document (length 0) matches no
    // pattern, so it meets only the condition of no pattern. Without a
    // pattern that includes, every file that no exclusion names is included.
    FileVerdict Check(const wchar_t* path, std::size_t length) const;

    // The entries left out, in the order of the value.
    const std::vector<ConditionRefusal>& Refusals() const { return _refusals; }

    // The text of the entry at `index` in the value (as it stands, '!' included).
    std::string_view EntryText(std::size_t index) const;

private:
    struct Pattern {
        std::size_t index;
        bool excludes;
        bool wholePath;
        std::size_t states;  // tokens + 1: the last state accepts
        std::size_t words;   // 64-bit words of a set of states
        // The characters that no run of stars can absorb: a path shorter than
        // this is none of the pattern's.
        std::size_t fixedCharacters;
        // Per token position, four sets of `words` each: a '?' (any one
        // character but a separator), a separator, a run of stars (stays on
        // any character but a separator), a run of two or more (stays on a
        // separator too).
        std::vector<std::uint64_t> sets;
        // The literal tokens by upper-cased character, sorted: the positions
        // of a character that stands in more places than a set has words
        // are a set of their own (denseSets), the others listed (positions),
        // so that no character costs more than a set's words to apply.
        struct Literal {
            char32_t character;
            std::uint32_t begin;  // in positions, or the set's place in denseSets
            std::uint32_t end;    // begin for a dense one
        };
        std::vector<Literal> literals;
        std::vector<std::uint32_t> positions;
        std::vector<std::uint64_t> denseSets;
    };

    static Pattern Compile(std::size_t index, bool excludes, const std::vector<wchar_t>& units);
    static bool Matches(const Pattern& pattern, const char32_t* characters, std::size_t count,
                        std::vector<std::uint64_t>& scratch);

    struct Span {
        std::size_t offset;
        std::size_t length;
    };

    std::string _value;
    std::vector<Span> _entries;
    std::vector<Pattern> _patterns;
    std::vector<ConditionRefusal> _refusals;
};
