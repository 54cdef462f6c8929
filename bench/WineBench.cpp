// Timing program for the real registry under Wine (or Windows): the same
// situations as the native benchmark, timed with the performance counter,
// printed as ratios to their baselines from the same run.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include "EventFlags.h"
#include "Scenarios.h"
#include "TestHive.h"

namespace {

// Median seconds per call over several rounds of `calls` calls each.
double SecondsPerCall(const std::function<void()>& body, int calls, int roundCount = 7) {
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    std::vector<double> rounds;
    for (int round = 0; round < roundCount; ++round) {
        LARGE_INTEGER start, end;
        QueryPerformanceCounter(&start);
        for (int i = 0; i < calls; ++i) body();
        QueryPerformanceCounter(&end);
        rounds.push_back(static_cast<double>(end.QuadPart - start.QuadPart) /
                         static_cast<double>(frequency.QuadPart) / calls);
    }
    std::sort(rounds.begin(), rounds.end());
    return rounds[rounds.size() / 2];
}

void Print(const char* what, double a, double b) {
    std::printf("  %-82s %10.2f   (%.3g s / %.3g s)\n", what, a / b, a, b);
}

}  // namespace

int main() {
    testing_support::TestHive hive;
    std::printf("Ratios (same run, Wine's registry):\n");

    using DispatchFn = void (*)(PluginSettings&, DispatchState&, HWND, UINT, LPARAM, SendMessageFn);
    PluginSettings quiet = bench::NoMacroSettings();
    DispatchState state;
    DispatchFn volatile empty = &bench::EmptyCall;
    DispatchFn volatile dispatch = &DispatchEvents;
    const double emptyCall = SecondsPerCall([&] { empty(quiet, state, nullptr, EVENT_CHAR, 0, &bench::NoSend); }, 200000);
    const double noMacro = SecondsPerCall([&] { dispatch(quiet, state, nullptr, EVENT_CHAR, 0, &bench::NoSend); }, 200000);
    Print("no-macro OnEvents / empty call", noMacro, emptyCall);

    bench::FocusScenario scenario = bench::MakeFocusScenario(1000, 100);
    // The baseline takes seconds a round under Wine: three rounds suffice.
    const double perMacro = SecondsPerCall([&] { bench::RefreshOneScanPerMacro(scenario.settings); }, 1, 3);
    const double oneReading = SecondsPerCall(
        [&] { DispatchEvents(scenario.settings, state, nullptr, EVENT_SET_FOCUS, 0, &bench::NoSend); }, 3);
    Print("focus refresh, 100 bound of 1,000 My Macros: one scan per macro / one reading", perMacro,
          oneReading);

    bench::WriteLoadScenario(3);
    const double load3 = SecondsPerCall(&bench::LoadOnce, 20);
    bench::WriteLoadScenario(0x7FFFFFFF);
    const double loadHuge = SecondsPerCall(&bench::LoadOnce, 20);
    Print("load, \"Number\" 0x7FFFFFFF with 3 entries / \"Number\" 3", loadHuge, load3);
    return 0;
}
