// The editor frees plug-ins and loads them again (after EVENT_CLOSE "the
// plug-in may be freed"): each LoadLibrary/FreeLibrary cycle of the real DLL
// must give back everything the load took, kernel handles, GDI objects and
// user objects alike.
//
// Under Wine 8 GetProcessHandleCount succeeds with 0 and GetGuiResources
// answers 0 (ERROR_CALL_NOT_IMPLEMENTED): neither moves when a handle or an
// object is made. So every counter is proven first, by a handle or object
// made on purpose and left open while it is read; one that does not move is
// named in the test's output and not compared. The kernel handles are also
// counted from the system's handle list (NtQuerySystemInformation,
// SystemHandleInformation), which Wine keeps, and at least one kernel
// counter must prove itself. The process's windows stand in for the user
// objects that Wine does not count.
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "PluginDllFixture.h"

namespace plugin_dll_tests {
namespace {

constexpr int kCycles = 1000;

// SystemHandleInformation's rows as the system lays them out.
struct SystemHandle {
    ULONG ownerPid;
    BYTE objectType;
    BYTE flags;
    USHORT value;
    PVOID object;
    ULONG access;
};
using QuerySystemInformationFn = LONG(WINAPI*)(ULONG, PVOID, ULONG, PULONG);
constexpr ULONG kSystemHandleInformation = 16;
constexpr LONG kInfoLengthMismatch = static_cast<LONG>(0xC0000004);

DWORD HandlesInTheSystemList() {
    const auto query = reinterpret_cast<QuerySystemInformationFn>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("ntdll.dll"), "NtQuerySystemInformation")));
    if (!query) return 0;
    std::vector<BYTE> buffer(1 << 16);
    LONG status = 0;
    ULONG needed = 0;
    while ((status = query(kSystemHandleInformation, buffer.data(), static_cast<ULONG>(buffer.size()),
                           &needed)) == kInfoLengthMismatch) {
        buffer.resize(buffer.size() * 2);
    }
    if (status != 0) return 0;
    const ULONG count = *reinterpret_cast<const ULONG*>(buffer.data());
    // The rows follow the count, aligned as a pointer is.
    const auto* rows = reinterpret_cast<const SystemHandle*>(buffer.data() + sizeof(void*));
    DWORD own = 0;
    for (ULONG i = 0; i < count; ++i) own += rows[i].ownerPid == GetCurrentProcessId();
    return own;
}

DWORD ProcessHandleCount() {
    DWORD count = 0;
    return GetProcessHandleCount(GetCurrentProcess(), &count) ? count : 0;
}

BOOL CALLBACK CountOwnWindow(HWND window, LPARAM count) {
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    if (pid == GetCurrentProcessId()) ++*reinterpret_cast<DWORD*>(count);
    return TRUE;
}
DWORD OwnTopLevelWindows() {
    DWORD count = 0;
    EnumWindows(CountOwnWindow, reinterpret_cast<LPARAM>(&count));
    return count;
}

struct Counter {
    const char* name;
    DWORD (*read)();
    bool kernel;
    // Makes one of what the counter counts; undone by the returned call.
    void (*makeOne)(void*& made);
    void (*undo)(void* made);
};

const Counter kCounters[] = {
    {"kernel handles (GetProcessHandleCount)", ProcessHandleCount, true,
     [](void*& made) { made = CreateEventA(nullptr, TRUE, FALSE, nullptr); },
     [](void* made) { CloseHandle(made); }},
    {"kernel handles (the system's handle list)", HandlesInTheSystemList, true,
     [](void*& made) { made = CreateEventA(nullptr, TRUE, FALSE, nullptr); },
     [](void* made) { CloseHandle(made); }},
    {"GDI objects (GetGuiResources)", [] { return GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS); }, false,
     [](void*& made) { made = CreateSolidBrush(RGB(1, 2, 3)); },
     [](void* made) { DeleteObject(static_cast<HGDIOBJ>(made)); }},
    {"user objects (GetGuiResources)", [] { return GetGuiResources(GetCurrentProcess(), GR_USEROBJECTS); },
     false, [](void*& made) { made = CreateMenu(); }, [](void* made) { DestroyMenu(static_cast<HMENU>(made)); }},
    {"the process's top-level windows", OwnTopLevelWindows, false,
     [](void*& made) {
         made = CreateWindowExA(0, "STATIC", "leak", 0, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
     },
     [](void* made) { DestroyWindow(static_cast<HWND>(made)); }},
};

class UnloadTest : public PluginDllTest {};

TEST_F(UnloadTest, AThousandLoadsAndUnloadsLeaveNothingBehind) {
    Load();
    // A few cycles first: Wine and the run-time load what they keep for
    // good (the system DLLs the plug-in needs) on the first ones.
    for (int i = 0; i < 5; ++i) {
        Host().Unload();
        ASSERT_TRUE(Host().Load(DllPath()));
    }
    Host().Unload();

    // Each instrument proven: what it counts, made and left open, moves it.
    std::vector<const Counter*> proven;
    bool kernelProven = false;
    for (const Counter& counter : kCounters) {
        const DWORD before = counter.read();
        void* made = nullptr;
        counter.makeOne(made);
        ASSERT_NE(made, nullptr) << counter.name;
        const DWORD during = counter.read();
        counter.undo(made);
        if (during == before + 1 && counter.read() == before) {
            proven.push_back(&counter);
            kernelProven = kernelProven || counter.kernel;
        } else {
            std::printf("not counted here: %s (%lu with one more made, %lu without)\n", counter.name,
                        static_cast<unsigned long>(during), static_cast<unsigned long>(before));
        }
    }
    ASSERT_TRUE(kernelProven) << "no kernel handle counter works here";

    std::vector<DWORD> before;
    for (const Counter* counter : proven) before.push_back(counter->read());
    for (int cycle = 0; cycle < kCycles; ++cycle) {
        ASSERT_TRUE(Host().Load(DllPath())) << "cycle " << cycle;
        Host().Unload();
        ASSERT_EQ(GetModuleHandleA(DllPath().c_str()), nullptr) << "cycle " << cycle << ": still loaded";
    }
    for (std::size_t i = 0; i < proven.size(); ++i) {
        EXPECT_EQ(proven[i]->read(), before[i]) << proven[i]->name << " after " << kCycles << " cycles";
    }
}

}  // namespace
}  // namespace plugin_dll_tests
