/*
 * Keeps dispatch verdicts in a fixed ring and flattens them into lines for display. Add passes a
 * verdict through Keeps and writes it at _next, which holds the oldest run once the ring is full.
 * Newest counts back from _next, and RecentRunLines walks it from age 0 up to Size().
 */
#include "RecentRuns.h"

#include <utility>

#include "EventCatalogue.h"

namespace {

// What follows a path's last separator, '\' or '/'.
std::string FileName(const std::string& path) {
    const std::size_t separator = path.find_last_of("\\/");
    return separator == std::string::npos ? path : path.substr(separator + 1);
}

}  // namespace

bool RecentRuns::Keeps(const DispatchVerdict& verdict) {
    if (!verdict.macros.empty()) return true;
    if (verdict.flag == 0) return false;
    switch (verdict.outcome) {
    case Outcome::noMatch:
    case Outcome::noMacros:
    case Outcome::notEnabled:
    case Outcome::disabled:
        return false;
    default:
        return true;
    }
}

void RecentRuns::Add(const TimeOfDay& time, DispatchVerdict&& verdict) {
    // A rejected verdict is left unmoved and takes no slot.
    if (!Keeps(verdict)) return;
    _runs[_next].time = time;
    _runs[_next].verdict = std::move(verdict);
    _next = (_next + 1) % kCapacity;
    if (_count < kCapacity) ++_count;
}

const RecentRun& RecentRuns::Newest(std::size_t age) const {
    // Adding kCapacity first keeps the unsigned sum from going below zero: with _next 0 and age 0,
    // (0 + 32 - 1 - 0) % 32 is slot 31.
    return _runs[(_next + kCapacity - 1 - age) % kCapacity];
}

void RecentRuns::Clear() {
    for (RecentRun& run : _runs) run = RecentRun();
    _next = 0;
    _count = 0;
}

std::vector<RecentRunLine> RecentRunLines(const RecentRuns& runs) {
    std::vector<RecentRunLine> lines;
    for (std::size_t age = 0; age < runs.Size(); ++age) {
        const RecentRun& run = runs.Newest(age);
        const DispatchVerdict& verdict = run.verdict;
        // Keeps accepts a verdict with macros even when its flag is 0; no event is looked up then.
        const std::string event = verdict.flag ? EventRow(verdict.flag).name : std::string();
        for (const MacroVerdict& macro : verdict.macros) {
            lines.push_back({run.time, event, FileName(macro.path), macro.outcome, macro.answer, macro.files, macro.configs});
        }
        if (verdict.macros.empty()) {
            lines.push_back({run.time, event, std::string(), verdict.outcome, 0, {}, {}});
        } else if (verdict.stoppedBy != Outcome::ran && verdict.macros.back().outcome != verdict.stoppedBy) {
            // A macro whose send found no window says so itself.
            lines.push_back({run.time, event, std::string(), verdict.stoppedBy, 0, {}, {}});
        }
    }
    return lines;
}
