#include "ThreadStarts.h"

#include <tlhelp32.h>

#include <cstddef>

namespace testing_support {

namespace {

// The threads that have run their attach notifications and not yet ended.
// Plain storage under a statically initialised lock: the loader calls
// OnThreadEvent outside the C++ run-time's set-up and teardown.
constexpr std::size_t kCapacity = 1024;
SRWLOCK gLock = SRWLOCK_INIT;
DWORD gStarted[kCapacity];
std::size_t gCount = 0;
// Auto-reset, set by each thread that has started.
HANDLE gAttached = nullptr;

void NTAPI OnThreadEvent(PVOID, DWORD reason, PVOID) {
    if (reason == DLL_PROCESS_ATTACH) gAttached = CreateEventA(nullptr, FALSE, FALSE, nullptr);
    if (reason != DLL_THREAD_ATTACH && reason != DLL_THREAD_DETACH) return;
    const DWORD id = GetCurrentThreadId();
    AcquireSRWLockExclusive(&gLock);
    if (reason == DLL_THREAD_ATTACH && gCount < kCapacity) gStarted[gCount++] = id;
    if (reason == DLL_THREAD_DETACH) {
        for (std::size_t k = 0; k < gCount; ++k) {
            if (gStarted[k] == id) {
                gStarted[k] = gStarted[--gCount];
                break;
            }
        }
    }
    ReleaseSRWLockExclusive(&gLock);
    if (reason == DLL_THREAD_ATTACH && gAttached) SetEvent(gAttached);
}

bool HasStarted(DWORD id) {
    AcquireSRWLockShared(&gLock);
    bool found = false;
    for (std::size_t k = 0; k < gCount && !found; ++k) found = gStarted[k] == id;
    ReleaseSRWLockShared(&gLock);
    return found;
}

// A thread of this process other than the caller that is neither started
// nor ended, opened for waiting on its end; null when there is none.
HANDLE OpenStartingThread() {
    const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
    if (snapshot == INVALID_HANDLE_VALUE) return nullptr;
    const DWORD process = GetCurrentProcessId();
    const DWORD self = GetCurrentThreadId();
    HANDLE starting = nullptr;
    THREADENTRY32 entry{};
    entry.dwSize = sizeof entry;
    for (BOOL more = Thread32First(snapshot, &entry); more && !starting;
         more = Thread32Next(snapshot, &entry)) {
        if (entry.th32OwnerProcessID != process || entry.th32ThreadID == self ||
            HasStarted(entry.th32ThreadID)) {
            continue;
        }
        const HANDLE thread = OpenThread(SYNCHRONIZE, FALSE, entry.th32ThreadID);
        if (!thread) continue;
        if (WaitForSingleObject(thread, 0) == WAIT_TIMEOUT) {
            starting = thread;
        } else {
            CloseHandle(thread);
        }
    }
    CloseHandle(snapshot);
    return starting;
}

}  // namespace

bool WaitForThreadStarts(DWORD timeoutMs) {
    if (!gAttached) return false;
    const ULONGLONG deadline = GetTickCount64() + timeoutMs;
    while (const HANDLE thread = OpenStartingThread()) {
        const ULONGLONG now = GetTickCount64();
        const DWORD left = now < deadline ? static_cast<DWORD>(deadline - now) : 0;
        const HANDLE either[] = {thread, gAttached};
        const DWORD woke = WaitForMultipleObjects(2, either, FALSE, left);
        CloseHandle(thread);
        if (woke != WAIT_OBJECT_0 && woke != WAIT_OBJECT_0 + 1) return false;
    }
    return true;
}

}  // namespace testing_support

// The loader calls the program's TLS callbacks in each thread it starts,
// once that thread runs (the CRT's tlssup collects .CRT$XL* into the list).
extern "C" __attribute__((section(".CRT$XLB"), used))
const PIMAGE_TLS_CALLBACK bramblehook_thread_events = testing_support::OnThreadEvent;
