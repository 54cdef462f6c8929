/*
 * Turns macro paths into their 1-based My Macros numbers. A global pointer names the source that
 * new readings go through; a snapshot holds one reading with a hash table over it, and a resolver
 * takes such a snapshot at its first non-empty path and answers later paths from it. Naming
 * another source does not change a snapshot already taken.
 */
#include "MacroLookup.h"

#include <functional>

#include "RegistryMyMacros.h"

namespace {

// Constant-initialised, so every global constructor may already read My Macros.
const RegistryMyMacros kRegistryMyMacros;
const MyMacrosSource* g_myMacros = &kRegistryMyMacros;

}  // namespace

const MyMacrosSource& CurrentMyMacros() { return *g_myMacros; }

void UseMyMacrosSource(const MyMacrosSource* source) {
    g_myMacros = source ? source : &kRegistryMyMacros;
}

std::vector<MyMacro> ReadMyMacros() { return CurrentMyMacros().List(); }

MyMacrosSnapshot MyMacrosSnapshot::Read() {
    MyMacrosSnapshot snapshot;
    snapshot._list = CurrentMyMacros().Reading();
    snapshot.Index();
    return snapshot;
}

MyMacrosSnapshot MyMacrosSnapshot::Of(const std::vector<MyMacro>& list) {
    MyMacrosSnapshot snapshot;
    snapshot._list = std::make_shared<const std::vector<MyMacro>>(list);
    snapshot.Index();
    return snapshot;
}

void MyMacrosSnapshot::Index() {
    _slots.clear();
    if (!_list) return;
    const std::vector<MyMacro>& list = *_list;
    // At least twice as many slots as entries, so a free slot always remains and each probe ends;
    // a power of two lets the mask do the work of a modulo. Five entries get 16 slots, since 8 is
    // less than 10.
    std::size_t size = 8;
    while (size < 2 * list.size()) size *= 2;
    _slots.assign(size, 0);
    const std::size_t mask = size - 1;
    for (std::size_t i = 0; i < list.size(); ++i) {
        // An entry the code page cannot hold keeps its position but is no path of ours.
        if (!list[i].exact || list[i].path.empty()) continue;
        std::size_t slot = std::hash<std::string>()(list[i].path) & mask;
        while (_slots[slot] != 0 && list[static_cast<std::size_t>(_slots[slot]) - 1].path != list[i].path) {
            slot = (slot + 1) & mask;
        }
        if (_slots[slot] == 0) _slots[slot] = static_cast<std::int32_t>(i) + 1;  // keeps an earlier position
    }
}

std::int32_t MyMacrosSnapshot::Find(const std::string& path) const {
    if (path.empty() || _slots.empty()) return 0;
    const std::vector<MyMacro>& list = *_list;
    const std::size_t mask = _slots.size() - 1;
    for (std::size_t slot = std::hash<std::string>()(path) & mask; _slots[slot] != 0; slot = (slot + 1) & mask) {
        if (list[static_cast<std::size_t>(_slots[slot]) - 1].path == path) return _slots[slot];
    }
    return 0;
}

std::int32_t MacroNumberResolver::Resolve(const std::string& path, std::int32_t known) {
    if (path.empty()) return 0;
    if (!_read) {
        _snapshot = MyMacrosSnapshot::Read();
        _read = true;
    }
    // A reading without an answer is not tried again: _read stays set, and each later path gets
    // its own `known` back.
    return _snapshot.Answered() ? _snapshot.Find(path) : known;
}
