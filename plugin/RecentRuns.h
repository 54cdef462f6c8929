// The last verdicts of dispatch, kept in memory so that the configuration
// dialog can tell why a macro did or did not run ("Recent runs..."). Only
// read from the verdicts; nothing of it goes to the log. Portable.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "DispatchVerdict.h"

// When a verdict was given, in the local time of day.
struct TimeOfDay {
    std::uint8_t hour = 0;
    std::uint8_t minute = 0;
    std::uint8_t second = 0;
};

struct RecentRun {
    TimeOfDay time;
    DispatchVerdict verdict;
};

// A ring of the last kCapacity verdicts worth keeping.
class RecentRuns {
public:
    static constexpr std::size_t kCapacity = 32;

    // Whether a verdict is worth keeping: its call reached an association
    // that is enabled and binds macros (whatever became of them). A call that
    // found nothing to do (no association, none bound, not enabled, Disable
    // on) is not kept: focus and modified events reach dispatch all the time
    // and would push out every run worth seeing.
    static bool Keeps(const DispatchVerdict& verdict);

    // Keeps `verdict` as the newest, when Keeps says so; once kCapacity are
    // kept the oldest goes.
    void Add(const TimeOfDay& time, DispatchVerdict&& verdict);

    std::size_t Size() const { return _count; }
    // The run `age` places before the newest (0: the newest); age < Size().
    const RecentRun& Newest(std::size_t age) const;
    // Forgets every run.
    void Clear();

private:
    std::array<RecentRun, kCapacity> _runs;
    std::size_t _next = 0;  // where the next run goes
    std::size_t _count = 0;
};

// One line of what the runs tell: a macro of a call's walk, or the call
// itself where it met no macro or its walk stopped before the list's end.
struct RecentRunLine {
    TimeOfDay time;
    std::string event;  // the name of the association's event ("EVENT_SAVING")
    std::string macro;  // the macro's file name as bound (UTF-8); empty for a line of the call
    Outcome outcome;    // ran, or why not
    LRESULT answer;     // the editor's answer to the macro's send, else 0
    // What the macro's conditions decided, as far as they were checked.
    ConditionCheck files;
    ConditionCheck configs;
};

// The lines of `runs`, the newest call first; a call's lines in the order
// of its walk, the line of a walk that stopped last.
std::vector<RecentRunLine> RecentRunLines(const RecentRuns& runs);

// The plug-in's ring, fed by OnEvents (ModuleGlobals.cpp).
extern RecentRuns g_recentRuns;
