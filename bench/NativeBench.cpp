// Google Benchmark over the in-memory registry. After the usual table it
// prints each figure as a ratio to its baseline from the same run.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

#include "EditorInterface.h"
#include "Scenarios.h"
#include "TestHive.h"

namespace {

using DispatchFn = DispatchVerdict (*)(PluginSettings&, DispatchState&, const EditorLink&, HWND, UINT, LPARAM);

void Dispatch(benchmark::State& st, DispatchFn fn) {
    PluginSettings settings = bench::NoMacroSettings();
    DispatchState state;
    DispatchFn volatile call = fn;
    for (auto _ : st) {
        call(settings, state, bench::NoEditor(), nullptr, EVENT_CHAR, 0);
        benchmark::ClobberMemory();
    }
}
void BM_EmptyCall(benchmark::State& st) { Dispatch(st, &bench::EmptyCall); }
void BM_NoMacroOnEvents(benchmark::State& st) { Dispatch(st, &DispatchEvents); }

void Refresh(benchmark::State& st, bool oneReading) {
    testing_support::TestHive hive;
    bench::FocusScenario scenario = bench::MakeFocusScenario(1000, 100);
    DispatchState state;
    for (auto _ : st) {
        if (oneReading) {
            DispatchEvents(scenario.settings, state, bench::NoEditor(), nullptr, EVENT_SET_FOCUS, 0);
        } else {
            bench::RefreshOneScanPerMacro(scenario.settings);
        }
    }
}
void BM_FocusRefreshOneReading(benchmark::State& st) { Refresh(st, true); }
void BM_FocusRefreshScanPerMacro(benchmark::State& st) { Refresh(st, false); }

void Load(benchmark::State& st, DWORD number) {
    testing_support::TestHive hive;
    bench::WriteLoadScenario(number);
    for (auto _ : st) bench::LoadOnce();
}
void BM_LoadNumber3(benchmark::State& st) { Load(st, 3); }
void BM_LoadNumber7FFFFFFF(benchmark::State& st) { Load(st, 0x7FFFFFFF); }

BENCHMARK(BM_EmptyCall);
BENCHMARK(BM_NoMacroOnEvents);
BENCHMARK(BM_FocusRefreshScanPerMacro);
BENCHMARK(BM_FocusRefreshOneReading);
BENCHMARK(BM_LoadNumber3);
BENCHMARK(BM_LoadNumber7FFFFFFF);

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) times_[run.benchmark_name()] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        std::printf("\nRatios (same run, native in-memory registry):\n");
        Ratio("no-macro OnEvents / empty call", "BM_NoMacroOnEvents", "BM_EmptyCall");
        Ratio("focus refresh, 100 bound of 1,000 My Macros: one scan per macro / one reading",
              "BM_FocusRefreshScanPerMacro", "BM_FocusRefreshOneReading");
        Ratio("load, \"Number\" 0x7FFFFFFF with 3 entries / \"Number\" 3", "BM_LoadNumber7FFFFFFF",
              "BM_LoadNumber3");
    }

private:
    void Ratio(const char* what, const char* a, const char* b) {
        if (!times_.count(a) || !times_.count(b) || times_[b] <= 0) return;
        std::printf("  %-82s %8.2f\n", what, times_[a] / times_[b]);
    }
    std::map<std::string, double> times_;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
