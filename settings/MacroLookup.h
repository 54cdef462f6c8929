// Lookups in the editor's My Macros list, all through the current source
// (MyMacrosSource.h): the registry key of the old editor, or today's editor.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "MyMacrosSource.h"

// The whole list in number order, in one reading.
std::vector<MyMacro> ReadMyMacros();

// One reading of the My Macros list, answering many questions for numbers.
class MyMacrosSnapshot {
public:
    static MyMacrosSnapshot Read();
    static MyMacrosSnapshot Of(const std::vector<MyMacro>& list);

    // Number of the first exact entry (MyMacro::exact) whose path equals
    // `path` byte for byte; 0 when the path is empty or no entry matches (for
    // the registry key: no entry before the first unreadable value).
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
