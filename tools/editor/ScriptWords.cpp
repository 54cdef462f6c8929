#include "ScriptWords.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>

#include "EditorHost.h"

namespace editor {

namespace {

struct EventName {
    std::uint32_t flag;
    const char* name;
};

// The editor's event bits in ascending order.
constexpr EventName kEvents[] = {
    {0x10, "EVENT_SEL_CHANGED"},   {0x20, "EVENT_CARET_MOVED"},  {0x40, "EVENT_MODIFIED"},
    {0x80, "EVENT_SCROLL"},        {0x100, "EVENT_CONFIG_CHANGED"}, {0x200, "EVENT_CHANGE"},
    {0x400, "EVENT_CREATE"},       {0x800, "EVENT_CLOSE"},       {0x1000, "EVENT_KILL_FOCUS"},
    {0x2000, "EVENT_SET_FOCUS"},   {0x4000, "EVENT_CHAR"},       {0x8000, "EVENT_FILE_OPENED"},
};

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

std::string Unquote(const std::string& text) {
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
        rests.push_back(Unquote(line.substr(i, end - i)));
        std::string word;
        if (line[i] == '"') {
            const std::size_t close = line.find('"', i + 1);
            if (close == std::string::npos) return false;
            word = line.substr(i + 1, close - i - 1);
            i = close + 1;
        } else {
            const std::size_t start = i;
            while (i < line.size() && !IsBlank(line[i])) ++i;
            word = line.substr(start, i - start);
        }
        words.push_back(word);
    }
}

bool ParseNumber(const std::string& text, std::int64_t& value) {
    if (text.empty()) return false;
    const bool negative = text[0] == '-';
    const std::string digits = negative ? text.substr(1) : text;
    // strtoull would take leading blanks and signs too.
    if (digits.empty() || digits[0] < '0' || digits[0] > '9') return false;
    errno = 0;
    char* end = nullptr;
    const unsigned long long magnitude = std::strtoull(digits.c_str(), &end, 0);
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
        for (const EventName& event : kEvents) {
            if (part == event.name) {
                flags |= event.flag;
                known = true;
            }
        }
        std::int64_t number = 0;
        if (!known) {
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
    for (const EventName& event : kEvents) {
        if (upper == event.name) return "names are upper case: " + upper;
        names += names.empty() ? "" : ", ";
        names += event.name;
    }
    return "the events are " + names + ", or numbers";
}

std::string EventFlagNames(std::uint32_t flags) {
    std::string names;
    std::uint32_t rest = flags;
    for (const EventName& event : kEvents) {
        if (!(flags & event.flag)) continue;
        if (!names.empty()) names += '|';
        names += event.name;
        rest &= ~event.flag;
    }
    if (rest || names.empty()) {
        if (!names.empty()) names += '|';
        names += Hex(rest);
    }
    return names;
}

}  // namespace editor
