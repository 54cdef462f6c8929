#include "RequestCounter.h"

#include <cstdint>
#include <cstring>

namespace bench {
namespace {

std::size_t g_requests = 0;

// The real functions, taken from advapi32 before anything is redirected.
#define BENCH_ORIGINAL(name) decltype(&::name) g_##name = nullptr

BENCH_ORIGINAL(RegCloseKey);
BENCH_ORIGINAL(RegCreateKeyExA);
BENCH_ORIGINAL(RegDeleteKeyA);
BENCH_ORIGINAL(RegDeleteValueA);
BENCH_ORIGINAL(RegEnumKeyExA);
BENCH_ORIGINAL(RegEnumValueA);
BENCH_ORIGINAL(RegOpenKeyExA);
BENCH_ORIGINAL(RegQueryInfoKeyA);
BENCH_ORIGINAL(RegQueryValueA);
BENCH_ORIGINAL(RegQueryValueExA);
BENCH_ORIGINAL(RegSetValueExA);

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
LSTATUS WINAPI CountedRegOpenKeyExA(HKEY a, LPCSTR b, DWORD c, REGSAM d, PHKEY e) {
    ++g_requests;
    return g_RegOpenKeyExA(a, b, c, d, e);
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
LSTATUS WINAPI CountedRegQueryValueExA(HKEY a, LPCSTR b, LPDWORD c, LPDWORD d, LPBYTE e, LPDWORD f) {
    ++g_requests;
    return g_RegQueryValueExA(a, b, c, d, e, f);
}
LSTATUS WINAPI CountedRegSetValueExA(HKEY a, LPCSTR b, DWORD c, DWORD d, const BYTE* e, DWORD f) {
    ++g_requests;
    return g_RegSetValueExA(a, b, c, d, e, f);
}

struct Wrapper {
    const char* name;
    void* counted;
    void** original;
};

#define BENCH_WRAPPER(name) \
    { #name, reinterpret_cast<void*>(&Counted##name), reinterpret_cast<void**>(&g_##name) }

const Wrapper kWrappers[] = {
    BENCH_WRAPPER(RegCloseKey),      BENCH_WRAPPER(RegCreateKeyExA), BENCH_WRAPPER(RegDeleteKeyA),
    BENCH_WRAPPER(RegDeleteValueA),  BENCH_WRAPPER(RegEnumKeyExA),   BENCH_WRAPPER(RegEnumValueA),
    BENCH_WRAPPER(RegOpenKeyExA),    BENCH_WRAPPER(RegQueryInfoKeyA), BENCH_WRAPPER(RegQueryValueA),
    BENCH_WRAPPER(RegQueryValueExA), BENCH_WRAPPER(RegSetValueExA),
};

const Wrapper* WrapperOf(const char* name) {
    for (const Wrapper& w : kWrappers) {
        if (std::strcmp(w.name, name) == 0) return &w;
    }
    return nullptr;
}

void ResolveOriginals() {
    static bool resolved = false;
    if (resolved) return;
    resolved = true;
    HMODULE advapi = GetModuleHandleA("advapi32.dll");
    for (const Wrapper& w : kWrappers) {
        *w.original = reinterpret_cast<void*>(GetProcAddress(advapi, w.name));
    }
}

template <typename T>
T* At(HMODULE module, DWORD rva) {
    return reinterpret_cast<T*>(reinterpret_cast<BYTE*>(module) + rva);
}

IMAGE_DATA_DIRECTORY Directory(HMODULE module, int which) {
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(module);
    const auto* nt = At<const IMAGE_NT_HEADERS>(module, static_cast<DWORD>(dos->e_lfanew));
    return nt->OptionalHeader.DataDirectory[which];
}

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
        if (lstrcmpiA(At<const char>(module, d->Name), "advapi32.dll") != 0) continue;
        auto* names = At<IMAGE_THUNK_DATA>(module, d->OriginalFirstThunk ? d->OriginalFirstThunk : d->FirstThunk);
        auto* slots = At<IMAGE_THUNK_DATA>(module, d->FirstThunk);
        for (; names->u1.AddressOfData; ++names, ++slots) {
            if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal)) continue;
            const auto* byName = At<const IMAGE_IMPORT_BY_NAME>(module, static_cast<DWORD>(names->u1.AddressOfData));
            each(reinterpret_cast<const char*>(byName->Name), slots);
        }
    }
}

}  // namespace

bool CountRequestsOfModulesLoadedFromNow() {
    ResolveOriginals();
    HMODULE advapi = GetModuleHandleA("advapi32.dll");
    const auto base = reinterpret_cast<std::uintptr_t>(advapi);
    for (const Wrapper& w : kWrappers) {
        const auto counted = reinterpret_cast<std::uintptr_t>(w.counted);
        if (counted < base || counted - base > 0xFFFFFFFFu) {
            if (sizeof(void*) > 4) return false;  // modulo 2^32 only reaches it in a 32-bit process
        }
    }
    const IMAGE_DATA_DIRECTORY dir = Directory(advapi, IMAGE_DIRECTORY_ENTRY_EXPORT);
    const auto* exports = At<const IMAGE_EXPORT_DIRECTORY>(advapi, dir.VirtualAddress);
    auto* functions = At<DWORD>(advapi, exports->AddressOfFunctions);
    const auto* names = At<const DWORD>(advapi, exports->AddressOfNames);
    const auto* ordinals = At<const WORD>(advapi, exports->AddressOfNameOrdinals);
    for (DWORD i = 0; i < exports->NumberOfNames; ++i) {
        const Wrapper* w = WrapperOf(At<const char>(advapi, names[i]));
        if (!w) continue;
        // An address relative to the module's base, modulo 2^32: the loader
        // adds the base back, so it reaches our wrapper wherever it lies.
        const DWORD rva = static_cast<DWORD>(reinterpret_cast<std::uintptr_t>(w->counted) -
                                             reinterpret_cast<std::uintptr_t>(advapi));
        Store(&functions[ordinals[i]], &rva, sizeof rva);
    }
    return true;
}

void CountRequestsOf(HMODULE module) {
    ResolveOriginals();
    ForEachAdvapiImport(module, [](const char* name, IMAGE_THUNK_DATA* slot) {
        if (const Wrapper* w = WrapperOf(name)) {
            const auto address = reinterpret_cast<std::uintptr_t>(w->counted);
            Store(&slot->u1.Function, &address, sizeof address);
        }
    });
}

std::size_t Requests() { return g_requests; }
void ResetRequests() { g_requests = 0; }

std::vector<std::string> UncountedImports(HMODULE module) {
    std::vector<std::string> uncounted;
    ForEachAdvapiImport(module, [&](const char* name, IMAGE_THUNK_DATA*) {
        if (std::strncmp(name, "Reg", 3) == 0 && !WrapperOf(name)) uncounted.push_back(name);
    });
    return uncounted;
}

}  // namespace bench
