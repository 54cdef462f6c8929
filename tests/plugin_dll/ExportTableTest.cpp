// The DLL's outer shape as the editor and Windows see it: the export
// directory and the modules it depends on.
#include <windows.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "PluginDllFixture.h"

namespace plugin_dll_tests {
namespace {

// Position matters here: index plus one is the ordinal a name must carry, so PlugInProc at index 6
// is expected at ordinal 7.
const char* const kExportsInOrdinalOrder[] = {
    "OnCommand", "QueryStatus", "OnEvents", "GetMenuTextID", "GetStatusMessageID", "GetBitmapID",
    "PlugInProc",
};

// The headers in this build's own layout (PE32 or PE32+), which is the
// loaded DLL's: a DLL of the other architecture does not load.
const IMAGE_NT_HEADERS* NtHeaders(HMODULE module) {
    const auto* base = reinterpret_cast<const BYTE*>(module);
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    // A module handle is the address the image is mapped at, so offsets within the image, e_lfanew
    // included, are added to it directly.
    return reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
}

class ExportTableTest : public PluginDllTest {};

TEST_F(ExportTableTest, ExportsExactlyTheSevenPlainNamesWithOrdinalsOneToSeven) {
    Load();
    HMODULE module = Host().Plugin().Handle();
    const auto* base = reinterpret_cast<const BYTE*>(module);
    const IMAGE_DATA_DIRECTORY& entry =
        NtHeaders(module)->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_EXPORT];
    // A zero address means there is no such directory; going on would read the DOS header at the
    // base as one.
    ASSERT_NE(entry.VirtualAddress, 0u);
    const auto* exports = reinterpret_cast<const IMAGE_EXPORT_DIRECTORY*>(base + entry.VirtualAddress);

    EXPECT_STREQ(reinterpret_cast<const char*>(base + exports->Name), "Bramblehook.dll");
    EXPECT_EQ(exports->Base, 1u);
    EXPECT_EQ(exports->NumberOfFunctions, 7u);
    ASSERT_EQ(exports->NumberOfNames, 7u);

    const auto* names = reinterpret_cast<const DWORD*>(base + exports->AddressOfNames);
    // Runs parallel to the name table, which is sorted by name and not by ordinal. Each entry is
    // an index into the function table, without Base added.
    const auto* ordinals = reinterpret_cast<const WORD*>(base + exports->AddressOfNameOrdinals);
    for (DWORD i = 0; i < exports->NumberOfNames; ++i) {
        const std::string name = reinterpret_cast<const char*>(base + names[i]);
        SCOPED_TRACE(name);
        // The name is a std::string, so the search compares text and not pointers.
        const auto* found = std::find(std::begin(kExportsInOrdinalOrder),
                                      std::end(kExportsInOrdinalOrder), name);
        ASSERT_NE(found, std::end(kExportsInOrdinalOrder)) << "unexpected export";
        // GetBitmapID sorts first among the names: its entry must be 5, which with Base 1 gives
        // ordinal 6, the same as its index 5 in the list plus one.
        const DWORD ordinal = exports->Base + ordinals[i];
        EXPECT_EQ(ordinal, static_cast<DWORD>(found - std::begin(kExportsInOrdinalOrder) + 1));
    }
    for (int ordinal = 1; ordinal <= 7; ++ordinal) {
        const char* name = kExportsInOrdinalOrder[ordinal - 1];
        SCOPED_TRACE(name);
        FARPROC byName = GetProcAddress(module, name);
        ASSERT_NE(byName, nullptr);
        // The ordinal travels in the low word of the name pointer, and both lookups must reach the
        // same function.
        EXPECT_EQ(GetProcAddress(module, MAKEINTRESOURCEA(ordinal)), byName);
    }
    // A decorated stdcall name would mean the editor finds nothing.
    EXPECT_EQ(GetProcAddress(module, "_OnCommand@4"), nullptr);
    EXPECT_EQ(GetProcAddress(module, "OnCommand@4"), nullptr);
}

TEST_F(ExportTableTest, DependsOnSystemModulesOnly) {
    Load();
    HMODULE module = Host().Plugin().Handle();
    const auto* base = reinterpret_cast<const BYTE*>(module);
    const IMAGE_DATA_DIRECTORY& entry =
        NtHeaders(module)->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    ASSERT_NE(entry.VirtualAddress, 0u);
    const char* const system[] = {"kernel32.dll", "user32.dll",  "advapi32.dll", "shlwapi.dll",
                                  "gdi32.dll",    "comctl32.dll", "shell32.dll", "msvcrt.dll"};
    std::vector<std::string> imported;
    // The import table carries no count; a descriptor whose Name is zero ends it.
    for (const auto* d = reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR*>(base + entry.VirtualAddress);
         d->Name != 0; ++d) {
        std::string name = reinterpret_cast<const char*>(base + d->Name);
        // Module names are matched without regard to case, so KERNEL32.dll must equal
        // kernel32.dll. The unsigned char keeps negative values from tolower, where they are
        // undefined.
        std::transform(name.begin(), name.end(), name.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        imported.push_back(name);
    }
    // With an empty list the loop below would pass without checking anything.
    EXPECT_FALSE(imported.empty());
    for (const std::string& name : imported) {
        SCOPED_TRACE(name);
        EXPECT_NE(std::find(std::begin(system), std::end(system), name), std::end(system))
            << "the DLL needs a module that is not part of the system";
    }
}

}  // namespace
}  // namespace plugin_dll_tests
