// A test program's end waits for the threads it started to be running.
// Under 32-bit Wine a thread that is still being set up when its process
// ends takes the process down with SIGSEGV, whatever its program did: the
// server's SIGQUIT reaches it before ntdll has recorded the thread's %gs,
// ntdll's quit handler loads that empty %gs and calls abort_thread, whose
// first libc call (pthread_sigmask) faults, and so does the SIGSEGV handler
// it enters (NtCurrentTeb). GoogleTest starts such a thread, the watcher of
// a thread's thread-local values, at the first SCOPED_TRACE of the thread,
// often a moment before the verdict.
#pragma once

#include <windows.h>

namespace testing_support {

// Waits until every other thread of this process has run its thread-attach
// notifications or has ended, for at most timeoutMs; false when time ran out.
bool WaitForThreadStarts(DWORD timeoutMs);

}  // namespace testing_support
