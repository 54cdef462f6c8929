// Lookups in the editor's My Macros list (values Macro0, Macro1, ... of the
// My Macros key; the value Macro<k> holds macro number k + 1).
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

// Number of the first entry whose path equals `path` byte for byte; 0 when the
// path is empty, the key cannot be opened or no entry before the first
// unreadable value matches.
std::int32_t FindMacroNumber(const std::string& path);

// Path of macro `number`; false with `out` unchanged when it cannot be read.
bool GetMacroPath(std::int32_t number, std::string& out);

// One reading of the My Macros list, answering many FindMacroNumber questions
// with the same results as separate calls made at the moment of the reading.
class MyMacrosSnapshot {
public:
    static MyMacrosSnapshot Read();

    std::int32_t Find(const std::string& path) const;

private:
    std::unordered_map<std::string, std::int32_t> _numbers;  // first position wins
};

// Reads My Macros on the first question only, so that nothing is read when
// nothing needs resolving.
class MacroNumberResolver {
public:
    std::int32_t Resolve(const std::string& path);

private:
    bool _read = false;
    MyMacrosSnapshot _snapshot;
};
