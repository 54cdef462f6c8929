// The file and configuration conditions of a bound macro, held against a
// reference written for plainness rather than speed: each value split by
// hand, each pattern matched by a memoised recursion over its characters
// (the matcher moves a set of states along the path instead). A wrong answer
// is a finding, not only a crash.
#include <cstdint>
#include <string>
#include <vector>

#include "ConfigurationNames.h"
#include "FilePatterns.h"
#include "FuzzInput.h"
#include "FuzzSupport.h"
#include "KBXUtf8.h"
#include "OrdinalCase.h"

namespace {

using fuzz::Check;

constexpr char32_t kSeparator = 0x110000;

bool IsSeparator(char32_t c) { return c == U'\\' || c == U'/'; }

// Units upper-cased one by one and read as characters: a surrogate pair as
// one, a lone surrogate as itself, '\' and '/' as one separator.
std::vector<char32_t> FoldedCharacters(const std::vector<wchar_t>& units) {
    std::vector<char32_t> out;
    for (std::size_t i = 0; i < units.size(); ++i) {
        const char32_t u = static_cast<char32_t>(TabledOrdinalUpper(units[i])) & 0xFFFF;
        const char32_t next = i + 1 < units.size() ? static_cast<char32_t>(units[i + 1]) & 0xFFFF : 0;
        if (u >= 0xD800 && u <= 0xDBFF && next >= 0xDC00 && next <= 0xDFFF) {
            out.push_back(0x10000 + ((u - 0xD800) << 10) + (next - 0xDC00));
            ++i;
        } else {
            out.push_back(IsSeparator(u) ? kSeparator : u);
        }
    }
    return out;
}

// Whether pattern[i…] matches text[j…], every (i, j) worked out once.
class Reference {
public:
    Reference(const std::vector<char32_t>& pattern, const std::vector<char32_t>& text)
        : _p(pattern), _t(text), _memo((pattern.size() + 1) * (text.size() + 1), kUnknown) {}

    bool Match(std::size_t i, std::size_t j) {
        std::uint8_t& memo = _memo[i * (_t.size() + 1) + j];
        if (memo == kUnknown) memo = Work(i, j) ? kYes : kNo;
        return memo == kYes;
    }

private:
    enum : std::uint8_t { kUnknown, kYes, kNo };

    bool Work(std::size_t i, std::size_t j) {
        if (i == _p.size()) return j == _t.size();
        const char32_t p = _p[i];
        if (p == U'*') {
            std::size_t run = i;
            while (run < _p.size() && _p[run] == U'*') ++run;
            const bool acrossParts = run - i >= 2;
            // The run takes nothing more, or one more character and stays.
            return Match(run, j) ||
                   (j < _t.size() && (acrossParts || _t[j] != kSeparator) && Match(i, j + 1));
        }
        if (j == _t.size()) return false;
        if (p == U'?') return _t[j] != kSeparator && Match(i + 1, j + 1);
        return p == _t[j] && Match(i + 1, j + 1);
    }

    const std::vector<char32_t>& _p;
    const std::vector<char32_t>& _t;
    std::vector<std::uint8_t> _memo;
};

struct Entry {
    std::string text;
    std::size_t offset;
};

std::vector<Entry> Entries(const std::string& value) {
    std::vector<Entry> entries;
    if (value.empty()) return entries;
    Entry entry{"", 0};
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (value[i] == ';') {
            entries.push_back(entry);
            entry = {"", i + 1};
        } else {
            entry.text += value[i];
        }
    }
    entries.push_back(entry);
    return entries;
}

// The text in UTF-16 when it is UTF-8 without a zero.
bool Units(const std::string& text, std::vector<wchar_t>& units) {
    if (!kbx::Utf8ToUtf16(text, units)) return false;
    units.pop_back();
    for (const wchar_t u : units) {
        if (u == 0) return false;
    }
    return true;
}

void CheckFilePatterns(const std::string& value, const std::vector<wchar_t>& path) {
    const FilePatterns patterns(value);
    const FileVerdict verdict = patterns.Check(path.data(), path.size());
    std::vector<ConditionRefusal> refusals;
    const std::vector<char32_t> folded = FoldedCharacters(path);
    std::size_t nameStart = folded.size();
    while (nameStart > 0 && folded[nameStart - 1] != kSeparator) --nameStart;
    const std::vector<char32_t> name(folded.begin() + static_cast<std::ptrdiff_t>(nameStart), folded.end());
    std::size_t kept = 0, included = 0;
    std::size_t firstExcluding = kNoEntry, firstIncluding = kNoEntry;
    const std::vector<Entry> entries = Entries(value);
    for (std::size_t index = 0; index < entries.size(); ++index) {
        const Entry& e = entries[index];
        Check(patterns.EntryText(index) == e.text, "an entry's text is not the value's");
        const bool excludes = !e.text.empty() && e.text[0] == '!';
        const std::string body = excludes ? e.text.substr(1) : e.text;
        std::vector<wchar_t> units;
        if (e.text.empty()) {
            refusals.push_back({index, e.offset, 0, ConditionFault::kEmpty});
            continue;
        }
        if (body.empty()) {
            refusals.push_back({index, e.offset, 1, ConditionFault::kExclusionOfNothing});
            continue;
        }
        if (!Units(body, units)) {
            refusals.push_back({index, e.offset, e.text.size(), ConditionFault::kNotText});
            continue;
        }
        if (units.back() == L'\\' || units.back() == L'/') {
            refusals.push_back({index, e.offset, e.text.size(), ConditionFault::kEndsWithSeparator});
            continue;
        }
        ++kept;
        if (!excludes) ++included;
        const std::vector<char32_t> pattern = FoldedCharacters(units);
        bool wholePath = false;
        for (const char32_t c : pattern) wholePath = wholePath || c == kSeparator;
        const std::vector<char32_t>& text = wholePath ? folded : name;
        if (path.empty() || !Reference(pattern, text).Match(0, 0)) continue;
        std::size_t& first = excludes ? firstExcluding : firstIncluding;
        if (first == kNoEntry) first = index;
    }
    Check(patterns.Refusals() == refusals, "the refusals are not the reference's");
    Check(patterns.Everywhere() == (kept == 0), "no condition is not the same as no pattern kept");
    FileVerdict expected{true, kNoEntry};
    if (kept > 0 && path.empty()) {
        expected = {false, kNoEntry};
    } else if (firstExcluding != kNoEntry) {
        expected = {false, firstExcluding};
    } else if (firstIncluding != kNoEntry) {
        expected = {true, firstIncluding};
    } else if (included > 0) {
        expected = {false, kNoEntry};
    }
    Check(verdict.admitted == expected.admitted, "the verdict is not the reference's");
    Check(verdict.decidedBy == expected.decidedBy, "the pattern that decided is not the reference's");
}

void CheckConfigurationNames(const std::string& value, const std::vector<wchar_t>& configuration) {
    const ConfigurationNames names(value);
    std::vector<ConditionRefusal> refusals;
    std::vector<wchar_t> wanted = configuration;
    for (wchar_t& u : wanted) u = TabledOrdinalUpper(u);
    std::size_t kept = 0, found = kNoEntry;
    const std::vector<Entry> entries = Entries(value);
    for (std::size_t index = 0; index < entries.size(); ++index) {
        const Entry& e = entries[index];
        std::vector<wchar_t> units;
        if (e.text.empty()) {
            refusals.push_back({index, e.offset, 0, ConditionFault::kEmpty});
        } else if (!Units(e.text, units)) {
            refusals.push_back({index, e.offset, e.text.size(), ConditionFault::kNotText});
        } else {
            ++kept;
            for (wchar_t& u : units) u = TabledOrdinalUpper(u);
            if (found == kNoEntry && units == wanted) found = index;
        }
    }
    Check(names.Refusals() == refusals, "the configuration refusals are not the reference's");
    Check(names.Everywhere() == (kept == 0), "no configuration condition is not the same as no name kept");
    Check(names.Find(configuration.data(), configuration.size()) == found,
          "the configuration found is not the reference's");
    Check(names.Admits(configuration.data(), configuration.size()) == (kept == 0 || found != kNoEntry),
          "the configuration's admission is not the reference's");
}

}  // namespace

// Input layout: the value (its bytes up to a NUL, at most 2,048), then the
// document's path up to the next NUL or the end: UTF-8 (bytes that are none
// become U+FFFD), where 0xFF and the two bytes after it give one UTF-16 unit
// of any value, a lone surrogate among them (an empty path is an untitled
// document, and a path of at most 1,024 units is kept). The path is also
// taken as the name of a configuration, held against the same value.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::FuzzInput in(data, size);
    const std::string value = in.Text(2048);
    std::vector<wchar_t> path;
    std::string run;
    auto flush = [&]() {
        std::vector<wchar_t> units;
        kbx::Utf8ToUtf16(run, units);
        path.insert(path.end(), units.begin(), units.end() - 1);
        run.clear();
    };
    while (!in.AtEnd()) {
        const std::uint8_t b = in.Byte();
        if (b == 0) break;
        if (b != 0xFF) {
            run += static_cast<char>(b);
            continue;
        }
        flush();
        const unsigned low = in.Byte();
        const unsigned high = in.Byte();
        path.push_back(static_cast<wchar_t>(low | (high << 8)));
    }
    flush();
    if (path.size() > 1024) path.resize(1024);
    CheckFilePatterns(value, path);
    CheckConfigurationNames(value, path);
    return 0;
}
