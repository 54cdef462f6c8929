#include "ScriptWords.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>

#include "EditorHost.h"
#include "EventCatalogue.h"

namespace editor {

namespace {

struct EventName {
    std::uint32_t flag;
    const char* name;
};

// The plug-in's events under their names, in ascending order of their bits.
const std::vector<EventName>& Events() {
    static const std::vector<EventName> events = [] {
        std::vector<EventName> rows;
        for (const EventInfo* row = EventCatalogue; row->flag != 0; ++row) {
            rows.push_back({row->flag, row->name});
        }
        // Fixes the order in which EventFlagNames and UnknownEventHint list the names, whatever
        // order the catalogue has.
        std::sort(rows.begin(), rows.end(),
                  [](const EventName& a, const EventName& b) { return a.flag < b.flag; });
        return rows;
    }();
    return events;
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

std::string Unquote(const std::string& text) {
    // The second quote must be the last character: "a b" loses its quotes, but "a" "b" keeps them,
    // as its second quote is at index 2 of 7 characters.
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"' &&
        text.find('"', 1) == text.size() - 1) {
        return text.substr(1, text.size() - 2);
    }
    return text;
}

}  // namespace

bool SplitWords(const std::string& line, std::vector<std::string>& words,
                std::vector<std::string>& rests) {
    words.clear();
    rests.clear();
    std::size_t i = 0;
    while (true) {
        while (i < line.size() && IsBlank(line[i])) ++i;
        if (i >= line.size()) return true;
        std::size_t end = line.size();
        while (end > i && IsBlank(line[end - 1])) --end;
        // Pushed before the word is cut, so an unclosed quote leaves one more rest than words.
        rests.push_back(Unquote(line.substr(i, end - i)));
        std::string word;
        if (line[i] == '"') {
            const std::size_t close = line.find('"', i + 1);
            if (close == std::string::npos) return false;
            word = line.substr(i + 1, close - i - 1);
            // The closing quote ends the word even with no blank after it: "a"b gives a and b.
            i = close + 1;
        } else {
            const std::size_t start = i;
            while (i < line.size() && !IsBlank(line[i])) ++i;
            word = line.substr(start, i - start);
        }
        words.push_back(word);
    }
}

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

bool ParseNumber(const std::string& text, std::int64_t& value) {
    if (text.empty()) return false;
    const bool negative = text[0] == '-';
    const std::string digits = negative ? text.substr(1) : text;
    // strtoull would take leading blanks and signs too.
    if (digits.empty() || digits[0] < '0' || digits[0] > '9') return false;
    errno = 0;
    char* end = nullptr;
    const unsigned long long magnitude = std::strtoull(digits.c_str(), &end, 0);
    // errno catches what overflows 64 bits, *end a tail as in 12x, and the limit holds the
    // magnitude to 32 bits. So value lies between -4294967295 and 4294967295, and failure leaves
    // it untouched.
    if (errno || *end != '\0' || magnitude > 0xFFFFFFFFull) return false;
    value = negative ? -static_cast<std::int64_t>(magnitude) : static_cast<std::int64_t>(magnitude);
    return true;
}

bool ParseEventFlags(const std::string& text, std::uint32_t& flags, std::string* unknown) {
    flags = 0;
    std::size_t start = 0;
    while (true) {
        const std::size_t bar = text.find('|', start);
        const std::string part = text.substr(start, bar == std::string::npos ? bar : bar - start);
        bool known = false;
        for (const EventName& event : Events()) {
            if (part == event.name) {
                flags |= event.flag;
                known = true;
            }
        }
        std::int64_t number = 0;
        if (!known) {
            // An empty part, as after the bar in "A|", is no number either and fails here. flags
            // then still holds the bits of the parts before it.
            if (!ParseNumber(part, number) || number < 0) {
                if (unknown) *unknown = part;
                return false;
            }
            flags |= static_cast<std::uint32_t>(number);
        }
        if (bar == std::string::npos) return true;
        start = bar + 1;
    }
}

std::string UnknownEventHint(const std::string& part) {
    std::string upper = part;
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    std::string names;
    for (const EventName& event : Events()) {
        if (upper == event.name) return "names are upper case: " + upper;
        names += names.empty() ? "" : ", ";
        names += event.name;
    }
    return "the events are " + names + ", or numbers";
}

std::string EventFlagNames(std::uint32_t flags) {
    std::string names;
    std::uint32_t rest = flags;
    for (const EventName& event : Events()) {
        if (!(flags & event.flag)) continue;
        if (!names.empty()) names += '|';
        names += event.name;
        rest &= ~event.flag;
    }
    // Bits without a name go last as one number; flags of 0 has no names and gives Hex(0) alone.
    if (rest || names.empty()) {
        if (!names.empty()) names += '|';
        names += Hex(rest);
    }
    return names;
}

std::vector<std::string> JoinBars(const std::vector<std::string>& words) {
    std::vector<std::string> joined;
    bool open = false;  // the last word ended with a bar: the next one belongs to it
    for (const std::string& word : words) {
        // For the words A, |, B, 5: the bar joins A, B follows because open is set, and 5 starts
        // anew, giving A|B and 5. A bar in the first word has nothing before it to join.
        if (!joined.empty() && (open || (!word.empty() && word.front() == '|'))) {
            joined.back() += word;
        } else {
            joined.push_back(word);
        }
        open = !joined.back().empty() && joined.back().back() == '|';
    }
    return joined;
}

}  // namespace editor
