// The path that runs no macro is taken for every keystroke and caret move:
// it must allocate nothing, read no registry and touch no file. Counted with
// a replacement of the global allocation functions, natively only.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "DispatchFixture.h"
#include "EditorInterface.h"
#include "RegistryStandin.h"

namespace {
std::atomic<std::size_t> g_allocations{0};
}

void* operator new(std::size_t size) {
    ++g_allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

using testing_support::DispatchTest;
using testing_support::TempDir;

namespace {

TEST_F(DispatchTest, PathWithoutMacrosAllocatesAndReadsNothing) {
    testing_support::TestHive::SetMyMacros({"C:\\m\\a.jsee"});
    Bind(EVENT_FILE_OPENED, true, {{"C:\\m\\a.jsee", 1}});
    Bind(EVENT_CHAR, false, {{"C:\\m\\a.jsee", 1}});
    Bind(EVENT_CREATE, true, {});
    settings.LoggingExec = true;
    const struct {
        const char* name;
        bool disable;
        UINT events;
    } cases[] = {
        {"frequent event, association disabled", false, EVENT_CHAR},
        {"frequent event, nothing bound", false, EVENT_CARET_MOVED | EVENT_SCROLL},
        {"enabled but empty", false, EVENT_CREATE},
        {"no event bit", false, 0x10000},
        {"modified hands back the parameter", false, EVENT_MODIFIED},
        {"plug-in disabled", true, EVENT_FILE_OPENED | EVENT_SET_FOCUS},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        settings.Disable = c.disable;
        recorder.sent.reserve(4);
        standin::ResetRegistryCallCount();
        const std::size_t before = g_allocations;
        Fire(c.events);
        EXPECT_EQ(before, g_allocations.load());
        EXPECT_EQ(0u, standin::RegistryCallCount());
        EXPECT_FALSE(TempDir::Exists(logFile));
    }
    // The counter itself works: running a macro with logging on allocates.
    settings.Disable = false;
    const std::size_t before = g_allocations;
    Fire(EVENT_FILE_OPENED);
    EXPECT_LT(before, g_allocations.load());
    EXPECT_TRUE(TempDir::Exists(logFile));
}

}  // namespace
