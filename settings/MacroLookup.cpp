#include "MacroLookup.h"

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

std::int32_t FindMacroNumber(const std::string& path) {
    if (path.empty()) return 0;
    return CurrentMyMacros().Find(path);
}

bool GetMacroPath(std::int32_t number, std::string& out) {
    MyMacro entry;
    if (!CurrentMyMacros().Entry(number, entry) || !entry.exact) return false;
    out = std::move(entry.path);
    return true;
}

std::vector<MyMacro> ReadMyMacros() { return CurrentMyMacros().List(); }

MyMacrosSnapshot MyMacrosSnapshot::Read() { return Of(ReadMyMacros()); }

MyMacrosSnapshot MyMacrosSnapshot::Of(const std::vector<MyMacro>& list) {
    MyMacrosSnapshot snapshot;
    for (std::size_t i = 0; i < list.size(); ++i) {
        // An entry the code page cannot hold keeps its position but is no path of ours.
        if (!list[i].exact || list[i].path.empty()) continue;
        snapshot._numbers.emplace(list[i].path, static_cast<std::int32_t>(i) + 1);  // keeps an earlier position
    }
    return snapshot;
}

std::int32_t MyMacrosSnapshot::Find(const std::string& path) const {
    if (path.empty()) return 0;
    auto it = _numbers.find(path);
    return it == _numbers.end() ? 0 : it->second;
}

std::int32_t MacroNumberResolver::Resolve(const std::string& path) {
    if (path.empty()) return 0;
    if (!_read) {
        _snapshot = MyMacrosSnapshot::Read();
        _read = true;
    }
    return _snapshot.Find(path);
}
