// Lookups in the editor's My Macros list, all through the current source
// (MyMacrosSource.h): the registry key of the old editor, or today's editor.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "MyMacrosSource.h"

// Number of the first entry whose path equals `path` byte for byte; 0 when
// the path is empty, the list cannot be read or no entry of it matches (for
// the registry key: no entry before the first unreadable value).
std::int32_t FindMacroNumber(const std::string& path);

// Path of macro `number`; false with `out` unchanged when it cannot be read,
// or when the entry's path is not held exactly (MyMacro::exact).
bool GetMacroPath(std::int32_t number, std::string& out);

// The whole list in number order, in one reading.
std::vector<MyMacro> ReadMyMacros();

// One reading of the My Macros list, answering many FindMacroNumber questions
// with the same results as separate calls made at the moment of the reading.
class MyMacrosSnapshot {
public:
    static MyMacrosSnapshot Read();
    static MyMacrosSnapshot Of(const std::vector<MyMacro>& list);

    std::int32_t Find(const std::string& path) const;
    // False when the source gave no answer; Find then finds nothing.
    bool Answered() const { return _list != nullptr; }

private:
    void Index();

    std::shared_ptr<const std::vector<MyMacro>> _list;
    // Open addressing over _list: 0 a free slot, n the entry of number n; the
    // first of equal paths is the one indexed.
    std::vector<std::int32_t> _slots;
};

// Reads My Macros on the first question only, so that nothing is read when
// nothing needs resolving.
class MacroNumberResolver {
public:
    // The number of `path` in the reading; `known` when the source gave no answer.
    std::int32_t Resolve(const std::string& path, std::int32_t known = 0);
    // False once a reading found that the source gave no answer.
    bool Answered() const { return !_read || _snapshot.Answered(); }

private:
    bool _read = false;
    MyMacrosSnapshot _snapshot;
};
