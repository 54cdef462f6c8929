/*
 * Counts registry calls by standing a wrapper before each listed advapi32 function; the wrapper
 * raises one shared counter and passes the call on through a saved pointer. The wrappers are put
 * in place either by rewriting advapi32's export table, which affects modules bound afterwards, or
 * by rewriting the import slots of one loaded module. Both ways first save the real addresses,
 * because a lookup made after the export table has changed would return the wrappers. One table of
 * names, wrappers and saved pointers drives the saving, the redirecting and the report of imports
 * that are not counted.
 */
#include "RequestCounter.h"

#include <cstdint>
#include <cstring>

namespace bench {
namespace {

// Raised before the real call is made, so requests that fail are counted too.
std::size_t g_requests = 0;

// The real functions, taken from advapi32 before anything is redirected.
#define BENCH_ORIGINAL(name) decltype(&::name) g_##name = nullptr

// A function to be counted needs three things: a pointer here, a Counted wrapper and a row in
// kWrappers. Taking the type from the declaration lets the compiler check the arguments that the
// wrapper passes on.
BENCH_ORIGINAL(RegCloseKey);
BENCH_ORIGINAL(RegCreateKeyExA);
BENCH_ORIGINAL(RegDeleteKeyA);
BENCH_ORIGINAL(RegDeleteValueA);
BENCH_ORIGINAL(RegEnumKeyExA);
BENCH_ORIGINAL(RegEnumValueA);
BENCH_ORIGINAL(RegEnumValueW);
BENCH_ORIGINAL(RegOpenKeyExA);
BENCH_ORIGINAL(RegOpenKeyExW);
BENCH_ORIGINAL(RegQueryInfoKeyA);
BENCH_ORIGINAL(RegQueryValueA);
BENCH_ORIGINAL(RegQueryValueW);
BENCH_ORIGINAL(RegQueryValueExA);
BENCH_ORIGINAL(RegQueryValueExW);
BENCH_ORIGINAL(RegSetValueExA);
BENCH_ORIGINAL(RegSetValueExW);

// Callers reach a wrapper through a patched address that no compiler checks, so its parameters and
// WINAPI convention must match the real function exactly. In a 32-bit process the callee clears
// the stack, and a mismatch would corrupt it.
LSTATUS WINAPI CountedRegCloseKey(HKEY a) { ++g_requests; return g_RegCloseKey(a); }
LSTATUS WINAPI CountedRegCreateKeyExA(HKEY a, LPCSTR b, DWORD c, LPSTR d, DWORD e, REGSAM f,
                                      const LPSECURITY_ATTRIBUTES g, PHKEY h, LPDWORD i) {
    ++g_requests;
    return g_RegCreateKeyExA(a, b, c, d, e, f, g, h, i);
}
LSTATUS WINAPI CountedRegDeleteKeyA(HKEY a, LPCSTR b) { ++g_requests; return g_RegDeleteKeyA(a, b); }
LSTATUS WINAPI CountedRegDeleteValueA(HKEY a, LPCSTR b) { ++g_requests; return g_RegDeleteValueA(a, b); }
LSTATUS WINAPI CountedRegEnumKeyExA(HKEY a, DWORD b, LPSTR c, LPDWORD d, LPDWORD e, LPSTR f,
                                    LPDWORD g, PFILETIME h) {
    ++g_requests;
    return g_RegEnumKeyExA(a, b, c, d, e, f, g, h);
}
LSTATUS WINAPI CountedRegEnumValueA(HKEY a, DWORD b, LPSTR c, LPDWORD d, LPDWORD e, LPDWORD f,
                                    LPBYTE g, LPDWORD h) {
    ++g_requests;
    return g_RegEnumValueA(a, b, c, d, e, f, g, h);
}
LSTATUS WINAPI CountedRegEnumValueW(HKEY a, DWORD b, LPWSTR c, LPDWORD d, LPDWORD e, LPDWORD f,
                                    LPBYTE g, LPDWORD h) {
    ++g_requests;
    return g_RegEnumValueW(a, b, c, d, e, f, g, h);
}
LSTATUS WINAPI CountedRegOpenKeyExA(HKEY a, LPCSTR b, DWORD c, REGSAM d, PHKEY e) {
    ++g_requests;
    return g_RegOpenKeyExA(a, b, c, d, e);
}
LSTATUS WINAPI CountedRegOpenKeyExW(HKEY a, LPCWSTR b, DWORD c, REGSAM d, PHKEY e) {
    ++g_requests;
    return g_RegOpenKeyExW(a, b, c, d, e);
}
LSTATUS WINAPI CountedRegQueryInfoKeyA(HKEY a, LPSTR b, LPDWORD c, LPDWORD d, LPDWORD e, LPDWORD f,
                                       LPDWORD g, LPDWORD h, LPDWORD i, LPDWORD j, LPDWORD k,
                                       PFILETIME l) {
    ++g_requests;
    return g_RegQueryInfoKeyA(a, b, c, d, e, f, g, h, i, j, k, l);
}
LSTATUS WINAPI CountedRegQueryValueA(HKEY a, LPCSTR b, LPSTR c, PLONG d) {
    ++g_requests;
    return g_RegQueryValueA(a, b, c, d);
}
LSTATUS WINAPI CountedRegQueryValueW(HKEY a, LPCWSTR b, LPWSTR c, PLONG d) {
    ++g_requests;
    return g_RegQueryValueW(a, b, c, d);
}
LSTATUS WINAPI CountedRegQueryValueExA(HKEY a, LPCSTR b, LPDWORD c, LPDWORD d, LPBYTE e, LPDWORD f) {
    ++g_requests;
    return g_RegQueryValueExA(a, b, c, d, e, f);
}
LSTATUS WINAPI CountedRegSetValueExA(HKEY a, LPCSTR b, DWORD c, DWORD d, const BYTE* e, DWORD f) {
    ++g_requests;
    return g_RegSetValueExA(a, b, c, d, e, f);
}
LSTATUS WINAPI CountedRegQueryValueExW(HKEY a, LPCWSTR b, LPDWORD c, LPDWORD d, LPBYTE e, LPDWORD f) {
    ++g_requests;
    return g_RegQueryValueExW(a, b, c, d, e, f);
}
LSTATUS WINAPI CountedRegSetValueExW(HKEY a, LPCWSTR b, DWORD c, DWORD d, const BYTE* e, DWORD f) {
    ++g_requests;
    return g_RegSetValueExW(a, b, c, d, e, f);
}

// The last member points at the saved pointer rather than holding it, so that ResolveOriginals can
// fill every pointer by walking the table.
struct Wrapper {
    const char* name;
    void* counted;
    void** original;
};

// Builds the row from one name, so the text, the wrapper and the saved pointer cannot disagree.
#define BENCH_WRAPPER(name) \
    { #name, reinterpret_cast<void*>(&Counted##name), reinterpret_cast<void**>(&g_##name) }

const Wrapper kWrappers[] = {
    BENCH_WRAPPER(RegCloseKey),      BENCH_WRAPPER(RegCreateKeyExA), BENCH_WRAPPER(RegDeleteKeyA),
    BENCH_WRAPPER(RegDeleteValueA),  BENCH_WRAPPER(RegEnumKeyExA),   BENCH_WRAPPER(RegEnumValueA),
    BENCH_WRAPPER(RegOpenKeyExA),    BENCH_WRAPPER(RegOpenKeyExW),   BENCH_WRAPPER(RegQueryInfoKeyA),
    BENCH_WRAPPER(RegQueryValueA),   BENCH_WRAPPER(RegQueryValueW),  BENCH_WRAPPER(RegQueryValueExA),
    BENCH_WRAPPER(RegSetValueExA),   BENCH_WRAPPER(RegEnumValueW),   BENCH_WRAPPER(RegQueryValueExW),
    BENCH_WRAPPER(RegSetValueExW),
};

// The match is exact, case included. The result points into kWrappers, so subtracting the array's
// start gives the row's index; null means the function is not counted.
const Wrapper* WrapperOf(const char* name) {
    for (const Wrapper& w : kWrappers) {
        if (std::strcmp(w.name, name) == 0) return &w;
    }
    return nullptr;
}

void ResolveOriginals() {
    // Resolving a second time after the export table was changed would save the wrappers as
    // originals, and each would then call itself without end.
    static bool resolved = false;
    if (resolved) return;
    resolved = true;
    HMODULE advapi = GetModuleHandleA("advapi32.dll");
    for (const Wrapper& w : kWrappers) {
        *w.original = reinterpret_cast<void*>(GetProcAddress(advapi, w.name));
    }
}

// Addresses inside a loaded module are stored as offsets from its base; this turns one into a
// typed pointer.
template <typename T>
T* At(HMODULE module, DWORD rva) {
    return reinterpret_cast<T*>(reinterpret_cast<BYTE*>(module) + rva);
}

// Follows the headers of the mapped image: the DOS header gives the offset of the NT headers,
// whose directory array `which` indexes.
IMAGE_DATA_DIRECTORY Directory(HMODULE module, int which) {
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(module);
    const auto* nt = At<const IMAGE_NT_HEADERS>(module, static_cast<DWORD>(dos->e_lfanew));
    return nt->OptionalHeader.DataDirectory[which];
}

// Import and export tables can lie on read-only pages, where a plain write would fault. The old
// protection is put back afterwards; that second call also needs somewhere to write the previous
// value, hence `old` twice.
void Store(void* slot, const void* value, std::size_t size) {
    DWORD old = 0;
    VirtualProtect(slot, size, PAGE_READWRITE, &old);
    std::memcpy(slot, value, size);
    VirtualProtect(slot, size, old, &old);
}

// Calls `each(name, slot)` for every function `module` imports by name from advapi32.
template <typename Each>
void ForEachAdvapiImport(HMODULE module, Each each) {
    const IMAGE_DATA_DIRECTORY dir = Directory(module, IMAGE_DIRECTORY_ENTRY_IMPORT);
    if (!dir.VirtualAddress) return;
    for (auto* d = At<IMAGE_IMPORT_DESCRIPTOR>(module, dir.VirtualAddress); d->Name; ++d) {
        // Module names in import tables differ in case, such as ADVAPI32.dll.
        if (lstrcmpiA(At<const char>(module, d->Name), "advapi32.dll") != 0) continue;
        // The loader overwrites the FirstThunk array with function addresses, so the names are
        // read from the parallel OriginalFirstThunk array when there is one. Both pointers must
        // advance together to keep a name beside its slot.
        auto* names = At<IMAGE_THUNK_DATA>(module, d->OriginalFirstThunk ? d->OriginalFirstThunk : d->FirstThunk);
        auto* slots = At<IMAGE_THUNK_DATA>(module, d->FirstThunk);
        for (; names->u1.AddressOfData; ++names, ++slots) {
            // An import by ordinal has no name to compare, so `each` is not called for it.
            if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal)) continue;
            const auto* byName = At<const IMAGE_IMPORT_BY_NAME>(module, static_cast<DWORD>(names->u1.AddressOfData));
            each(reinterpret_cast<const char*>(byName->Name), slots);
        }
    }
}

// An export holds a 32-bit address relative to its module. In a 32-bit
// process that reaches any wrapper modulo 2^32; in a 64-bit one a wrapper
// beyond 4 GB is reached through a jump placed in memory just above the
// module: "jmp [rip+0]" and the wrapper's address. nullptr when no memory
// there could be had.
const void* Reachable(HMODULE module, const void* target) {
    if (sizeof(void*) == 4) return target;
    const auto base = reinterpret_cast<std::uintptr_t>(module);
    const auto address = reinterpret_cast<std::uintptr_t>(target);
    // The offset is unsigned, so a target below the module is as unreachable as one more than 4 GB
    // above it.
    if (address > base && address - base <= 0xFFFFFFFFu) return target;
    // Kept between calls so that jumps share a page: at 16 bytes each, 256 fit. The page is not
    // freed, because export entries go on pointing into it.
    static BYTE* page = nullptr;
    static std::size_t used = 0;
    constexpr std::size_t kJump = 16;
    if (!page || used + kJump > 4096) {
        page = nullptr;
        // Tries addresses from 256 MB above the module in steps of 64 KB, the allocation
        // granularity. The bound leaves the whole page within 32 bits of the base. VirtualAlloc
        // gives null for an address already taken, and the search moves on.
        for (std::uintptr_t at = (base + 0x10000000u) & ~std::uintptr_t(0xFFFF); at - base < 0xF0000000u;
             at += 0x10000) {
            page = static_cast<BYTE*>(VirtualAlloc(reinterpret_cast<void*>(at), 4096, MEM_RESERVE | MEM_COMMIT,
                                                   PAGE_EXECUTE_READWRITE));
            if (page) break;
        }
        if (!page) return nullptr;
        used = 0;
    }
    BYTE* jump = page + used;
    used += kJump;
    const BYTE code[6] = {0xFF, 0x25, 0, 0, 0, 0};
    std::memcpy(jump, code, sizeof code);
    // The jump reads its target from the bytes right behind the instruction, so the address must
    // follow without a gap: 6 + 8 = 14 of the 16 bytes.
    std::memcpy(jump + sizeof code, &address, sizeof address);
    FlushInstructionCache(GetCurrentProcess(), jump, kJump);
    return jump;
}

}  // namespace

bool CountRequestsOfModulesLoadedFromNow() {
    ResolveOriginals();
    HMODULE advapi = GetModuleHandleA("advapi32.dll");
    const void* reachable[sizeof kWrappers / sizeof kWrappers[0]];
    // Finds an address for every wrapper before the first write, so a failure cannot leave the
    // table half redirected.
    for (std::size_t i = 0; i < sizeof kWrappers / sizeof kWrappers[0]; ++i) {
        reachable[i] = Reachable(advapi, kWrappers[i].counted);
        if (!reachable[i]) return false;
    }
    const IMAGE_DATA_DIRECTORY dir = Directory(advapi, IMAGE_DIRECTORY_ENTRY_EXPORT);
    const auto* exports = At<const IMAGE_EXPORT_DIRECTORY>(advapi, dir.VirtualAddress);
    auto* functions = At<DWORD>(advapi, exports->AddressOfFunctions);
    const auto* names = At<const DWORD>(advapi, exports->AddressOfNames);
    const auto* ordinals = At<const WORD>(advapi, exports->AddressOfNameOrdinals);
    for (DWORD i = 0; i < exports->NumberOfNames; ++i) {
        const Wrapper* w = WrapperOf(At<const char>(advapi, names[i]));
        if (!w) continue;
        // In a 32-bit process the subtraction may wrap: a wrapper at 0x00401000 and a module at
        // 0x77000000 give 0x89401000, and adding the base again yields 0x00401000.
        const DWORD rva = static_cast<DWORD>(reinterpret_cast<std::uintptr_t>(reachable[w - kWrappers]) -
                                             reinterpret_cast<std::uintptr_t>(advapi));
        // Names and functions are ordered differently; the ordinal array links them. If
        // ordinals[5] is 9, the fifth index of the names belongs to functions[9].
        Store(&functions[ordinals[i]], &rva, sizeof rva);
    }
    return true;
}

// Takes effect at once for calls through the import table; addresses the module has already
// fetched with GetProcAddress stay as they are. Repeating it is harmless, since the same addresses
// are written again.
void CountRequestsOf(HMODULE module) {
    ResolveOriginals();
    ForEachAdvapiImport(module, [](const char* name, IMAGE_THUNK_DATA* slot) {
        if (const Wrapper* w = WrapperOf(name)) {
            // An import slot holds a full-width address, so no jump is needed here, unlike in the
            // export table.
            const auto address = reinterpret_cast<std::uintptr_t>(w->counted);
            Store(&slot->u1.Function, &address, sizeof address);
        }
    });
}

// The total since the last reset, over all modules that reach the wrappers.
std::size_t Requests() { return g_requests; }
void ResetRequests() { g_requests = 0; }

std::vector<std::string> UncountedImports(HMODULE module) {
    std::vector<std::string> uncounted;
    // Goes by the imported names, not the slot contents, so the answer is the same before and
    // after redirecting.
    ForEachAdvapiImport(module, [&](const char* name, IMAGE_THUNK_DATA*) {
        if (std::strncmp(name, "Reg", 3) == 0 && !WrapperOf(name)) uncounted.push_back(name);
    });
    return uncounted;
}

}  // namespace bench
