// The kept reading of the My Macros key: whatever happens to the key between
// two readings, the list is what a fresh scan by name finds at that moment.
#include "RegistryMacroSnapshot.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "MacroLookup.h"
#include "MyMacrosByName.h"
#include "TestHive.h"
#ifndef _WIN32
#include "RegistryStandin.h"
#endif

using testing_support::FindMyMacroByName;
using testing_support::MyMacrosByName;
using testing_support::TestHive;

namespace {

const char kMacros[] = "Software\\EmSoft\\EmEditor v3\\Macros";

std::vector<std::string> Paths(const std::vector<MyMacro>& list) {
    std::vector<std::string> paths;
    for (const MyMacro& entry : list) {
        EXPECT_TRUE(entry.exact);
        paths.push_back(entry.path);
    }
    return paths;
}

// Passes the bytes with their own count and adds no terminator, so a step can store another type,
// an embedded NUL or no data at all.
void SetRaw(const char* name, DWORD type, const std::string& bytes) {
    TestHive::SetBytes(kMacros, name, type, reinterpret_cast<const BYTE*>(bytes.data()),
                       static_cast<DWORD>(bytes.size()));
}

void Set(const char* name, const std::string& path) { TestHive::SetString(kMacros, name, path); }

struct Step {
    const char* what;
    std::function<void()> change;
    std::vector<std::string> expected;
};

// The steps build on each other and must run in this order. After Macro2 is removed the key still
// holds Macro3, so the list is a, B; putting Macro2 back brings c and d into it together.
std::vector<Step> Steps() {
    // 3 + 3000 + 5 = 3008 characters. The step that writes it captures a copy, since it runs after
    // this function has returned.
    const std::string longPath = "C:\\" + std::string(3000, 'l') + ".jsee";  // above the reading's buffer
    return {
        {"no key", [] { TestHive::DeleteTree(kMacros); }, {}},
        {"key made", [] { TestHive::SetMyMacros({"a", "b", "c"}); }, {"a", "b", "c"}},
        {"value changed", [] { Set("Macro1", "B"); }, {"a", "B", "c"}},
        {"value added", [] { Set("Macro3", "d"); }, {"a", "B", "c", "d"}},
        {"value removed: the list ends there", [] { TestHive::DeleteValue(kMacros, "Macro2"); }, {"a", "B"}},
        {"a gap filled", [] { Set("Macro2", "c"); }, {"a", "B", "c", "d"}},
        {"positions past a gap, near and far, are no entries", [] {
             // Macro4 is missing, so the list stays at four entries. 4294967295 is the largest
             // 32-bit unsigned value, where adding one wraps to 0; filling Macro4 in the next step
             // admits Macro5 but not this one.
             Set("Macro5", "five");
             Set("Macro4294967295", "far");
         }, {"a", "B", "c", "d"}},
        {"the gap before them filled", [] { Set("Macro4", "four"); }, {"a", "B", "c", "d", "four", "five"}},
        {"and opened again", [] { TestHive::DeleteValue(kMacros, "Macro4"); }, {"a", "B", "c", "d"}},
        {"letter case of a name", [] {
             TestHive::DeleteValue(kMacros, "Macro1");
             Set("MACRO1", "upper");
         }, {"a", "upper", "c", "d"}},
        {"a leading zero is no position", [] {
             TestHive::DeleteValue(kMacros, "Macro3");
             Set("Macro03", "zero three");
             Set("Macro00", "zero zero");
         }, {"a", "upper", "c"}},
        {"a value larger than the buffer", [=] { Set("Macro3", longPath); }, {"a", "upper", "c", longPath}},
        {"non-string values", [] {
             // The type makes no difference to the expected list: 0x41 is stored low byte first as
             // 41 00 00 00 and reads as the text A, and the binary value ends at its first NUL and
             // reads as x.
             const DWORD dword = 0x41;
             SetRaw("Macro1", REG_DWORD, std::string(reinterpret_cast<const char*>(&dword), 4));
             SetRaw("Macro2", REG_BINARY, std::string("x\0y", 3));
         }, {"a", "A", "x", longPath}},
        {"an empty text stays an entry", [] { SetRaw("Macro1", REG_SZ, std::string("\0", 1)); },
         {"a", "", "x", longPath}},
        {"zero bytes end the list", [] { SetRaw("Macro2", REG_SZ, ""); }, {"a", ""}},
        {"key deleted", [] { TestHive::DeleteTree(kMacros); }, {}},
        {"key made again", [] { TestHive::SetMyMacros({"new"}); }, {"new"}},
        {"key deleted and made again between two readings", [] {
             // No reading falls between these two calls, so a key handle kept from before belongs
             // to the deleted key and the new one has to be opened.
             TestHive::DeleteTree(kMacros);
             TestHive::SetMyMacros({"newer", "list"});
         }, {"newer", "list"}},
        {"nothing changed", [] {}, {"newer", "list"}},
        {"the first value removed", [] { TestHive::DeleteValue(kMacros, "Macro0"); }, {}},
    };
}

// One snapshot lives through all the steps of a test, so what it kept from one reading is put to
// the test by the next. hive is declared first and so outlives it.
class RegistryMacroSnapshotTest : public ::testing::Test {
protected:
    TestHive hive;
    RegistryMacroSnapshot snapshot;

    void Check(const Step& step) {
        const std::vector<std::string> scan = MyMacrosByName();
        EXPECT_EQ(step.expected, scan) << "the scan by name itself";
        EXPECT_EQ(scan, Paths(snapshot.Current()));
        EXPECT_EQ(scan, Paths(snapshot.Current())) << "read again at once";
        // The empty path is among the probes because one step stores an empty text as Macro1, and
        // both lookups must treat it alike.
        for (const std::string& path : {std::string("a"), std::string("c"), std::string("new"),
                                        std::string("list"), std::string("")}) {
            EXPECT_EQ(FindMyMacroByName(path), MyMacrosSnapshot::Of(snapshot.Current()).Find(path)) << path;
        }
    }
};

// Changes in quick succession, each within the clock tick of the reading
// before it, so that no change is told by its stamp alone.
TEST_F(RegistryMacroSnapshotTest, EveryChangeIsSeenEvenWithinTheSameTick) {
#ifndef _WIN32
    // With the clock held still, a write gets the same time as the reading before it, so a
    // snapshot that took an equal stamp for an unchanged key would return the old list.
    standin::SetClock(130000000000000000ull);
#endif
    for (const Step& step : Steps()) {
        SCOPED_TRACE(step.what);
        step.change();
        Check(step);
    }
#ifndef _WIN32
    standin::ResumeClock();
#endif
}

// Changes that come long after the reading before them, which was then trusted.
TEST_F(RegistryMacroSnapshotTest, EveryChangeIsSeenAfterATrustedReading) {
#ifndef _WIN32
    std::uint64_t clock = 130000000000000000ull;
#endif
    for (const Step& step : Steps()) {
        SCOPED_TRACE(step.what);
#ifndef _WIN32
        // Three ticks pass before the change and three after it, which keeps the write well apart
        // from the readings on both sides.
        standin::SetClock(clock += 3 * standin::kClockTick);
#else
        std::this_thread::sleep_for(std::chrono::milliseconds(40));
#endif
        step.change();
#ifndef _WIN32
        standin::SetClock(clock += 3 * standin::kClockTick);
#else
        std::this_thread::sleep_for(std::chrono::milliseconds(40));
#endif
        Check(step);
    }
#ifndef _WIN32
    standin::ResumeClock();
#endif
}

#ifndef _WIN32
// What each refresh asks of the registry: RegQueryInfoKeyA alone while a trusted
// reading holds; one RegEnumValueA per value more (and one for the end) when
// the list may have changed.
TEST_F(RegistryMacroSnapshotTest, RequestsPerRefresh) {
    std::uint64_t clock = 130000000000000000ull;
    standin::SetClock(clock);
    TestHive::SetMyMacros({"a", "b", "c"});

    // The open alone: the root is never closed (KRegistry::Root).
    const std::size_t open = 1;
    // The sums follow the order of the calls: the open if no key is held, the stamp, one
    // enumeration per value and one for the end, then a last call. That last call closes the key
    // after an untrusted reading, or asks for the stamp again after a trusted one. With four
    // values and the key held, that is 1 + 5 + 1 = 7.
    const struct {
        const char* what;
        std::function<void()> change;
        // Added after the change has run, and summed over the cases: the first list, written at
        // tick 0, is read at ticks 0, 0, 2 and 3, so the fourth reading is the first to be
        // trusted.
        std::uint64_t advance;  // ticks before the reading
        std::size_t requests;
    } cases[] = {
        {"written in the reading's tick: open, stamp, three values, the end, close", [] {}, 0,
         open + 1 + 4 + 1},
        {"the same again", [] {}, 0, open + 1 + 4 + 1},
        {"two ticks on: still too close to trust", [] {}, 2, open + 1 + 4 + 1},
        {"three ticks on: trusted once the stamp is seen again, the key kept", [] {}, 1, open + 1 + 4 + 1},
        {"unchanged since a trusted reading", [] {}, 5, 1},
        {"unchanged again", [] {}, 0, 1},
        {"value changed", [] { Set("Macro1", "B"); }, 3, 1 + 4 + 1},
        {"value added", [] { Set("Macro3", "d"); }, 3, 1 + 5 + 1},
        {"trusted again", [] {}, 3, 1},
        {"value changed in the reading's tick: read, then closed", [] { Set("Macro0", "A"); }, 0, 1 + 5 + 1},
        {"and read again", [] {}, 0, open + 1 + 5 + 1},
        {"trusted again", [] {}, 3, open + 1 + 5 + 1},
        {"key deleted: stamp fails, the old handle closed, open fails", [] { TestHive::DeleteTree(kMacros); },
         3, 1 + 1 + open},
        {"still no key: one open", [] {}, 3, open},
        {"key made again", [] { TestHive::SetMyMacros({"x", "y"}); }, 3, open + 1 + 3 + 1},
        {"kept", [] {}, 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.change();
        // The clock moves only after the change, so the write bears the earlier time; the count is
        // reset after both, which leaves only the refresh in it.
        standin::SetClock(clock += c.advance * standin::kClockTick);
        standin::ResetRegistryCallCount();
        snapshot.Current();
        EXPECT_EQ(c.requests, standin::RegistryCallCount());
        // This second reading is not counted, but it moves the snapshot on: the next case starts
        // from the state it leaves behind.
        EXPECT_EQ(MyMacrosByName(), Paths(snapshot.Current()));
    }
    standin::ResumeClock();
}
#endif

}  // namespace
