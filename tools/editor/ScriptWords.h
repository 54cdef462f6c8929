// The word syntax of scripts: words are separated by blanks; a word in double
// quotes may hold blanks (there are no escapes, so backslashes stay as they are).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace editor {

// Splits `line` into words. `rests[i]` is the line from word i on, with the
// quotes of a wholly quoted remainder removed. False on an unclosed quote.
bool SplitWords(const std::string& line, std::vector<std::string>& words,
                std::vector<std::string>& rests);

// `text` in double quotes, as every report line quotes a text.
std::string Quoted(const std::string& text);

// A number in decimal or with 0x in hex, optionally negative; false otherwise.
bool ParseNumber(const std::string& text, std::int64_t& value);

// The words with each bar and the words on either side of it made one word:
// "EVENT_CHANGE | EVENT_CHAR 5" is "EVENT_CHANGE|EVENT_CHAR" and "5". A bar
// at the end stays, for ParseEventFlags to name the empty part.
std::vector<std::string> JoinBars(const std::vector<std::string>& words);

// Event flags: names (EVENT_FILE_OPENED) and numbers joined with '|'. On
// failure `unknown`, when given, receives the first part that is neither.
bool ParseEventFlags(const std::string& text, std::uint32_t& flags, std::string* unknown = nullptr);
// What to tell of a part that is not an event: a known name in other letter
// case, or else the list of the names.
std::string UnknownEventHint(const std::string& part);
// "EVENT_CREATE|EVENT_FILE_OPENED" for the flags; numbers for unknown bits.
std::string EventFlagNames(std::uint32_t flags);

}  // namespace editor
