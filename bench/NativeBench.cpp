// Google Benchmark over the in-memory registry. After the usual table it
// prints each figure as a ratio to its baseline from the same run.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "EditorInterface.h"
#include "FilePatterns.h"
#include "OrdinalCase.h"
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
// The count claims 2,147,483,647 entries while three are stored, so the ratio shows whether load
// time follows the claim or the entries.
void BM_LoadNumber7FFFFFFF(benchmark::State& st) { Load(st, 0x7FFFFFFF); }

// The file patterns against the longest path Windows has: "C:\" and a name
// of 32,764 characters. The baseline is one pass over the path, the least a
// check that ignores case must do: each unit copied and upper-cased once.
const std::vector<wchar_t>& LongestPath() {
    static const std::vector<wchar_t> path = [] {
        std::vector<wchar_t> units = {L'C', L':', L'\\'};
        units.resize(32767, L'a');
        return units;
    }();
    return path;
}

void BM_OnePassOverPath(benchmark::State& st) {
    const std::vector<wchar_t>& path = LongestPath();
    std::vector<wchar_t> copy(path.size());
    for (auto _ : st) {
        copy.assign(path.begin(), path.end());
        OrdinalUpper(copy.data(), copy.size());
        benchmark::DoNotOptimize(copy.data());
        benchmark::ClobberMemory();
    }
}

void Check(benchmark::State& st, const std::string& value, bool admitted) {
    const FilePatterns patterns(value);
    const std::vector<wchar_t>& path = LongestPath();
    if (patterns.Check(path.data(), path.size()).admitted != admitted) st.SkipWithError("wrong verdict");
    for (auto _ : st) benchmark::DoNotOptimize(patterns.Check(path.data(), path.size()));
}

void BM_ThousandStars(benchmark::State& st) { Check(st, std::string(1000, '*'), true); }

// "*a*a…*a" and a final "b", of st.range(0) characters: every state stays
// live to the end, where a matcher that backtracked would try the ways of
// spreading the path over the stars, more than the atoms of the universe.
void BM_StarsAndLetters(benchmark::State& st) {
    std::string pattern;
    while (pattern.size() + 1 < static_cast<std::size_t>(st.range(0))) pattern += "*a";
    Check(st, pattern + "b", false);
}

BENCHMARK(BM_EmptyCall);
BENCHMARK(BM_NoMacroOnEvents);
BENCHMARK(BM_FocusRefreshScanPerMacro);
BENCHMARK(BM_FocusRefreshOneReading);
BENCHMARK(BM_LoadNumber3);
BENCHMARK(BM_LoadNumber7FFFFFFF);
BENCHMARK(BM_OnePassOverPath);
BENCHMARK(BM_ThousandStars);
BENCHMARK(BM_StarsAndLetters)->Arg(251)->Arg(501)->Arg(1001);

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            times_[run.benchmark_name()] = run.GetAdjustedRealTime();
            cpuTimes_[run.benchmark_name()] = run.GetAdjustedCPUTime();
        }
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
        // Pure computation: its CPU time, which a shared machine does not stretch.
        Ratio("file pattern of 1,000 '*', 32,767-unit path / one pass over the path (CPU)", "BM_ThousandStars",
              "BM_OnePassOverPath", cpuTimes_);
        for (const char* length : {"251", "501", "1001"}) {
            Ratio(("file pattern \"*a*a...*ab\" of " + std::string(length) + " characters, same path / one pass (CPU)")
                      .c_str(),
                  ("BM_StarsAndLetters/" + std::string(length)).c_str(), "BM_OnePassOverPath", cpuTimes_);
        }
    }

private:
    void Ratio(const char* what, const char* a, const char* b) { Ratio(what, a, b, times_); }
    void Ratio(const char* what, const char* a, const char* b, std::map<std::string, double>& times) {
        if (!times.count(a) || !times.count(b) || times[b] <= 0) return;
        std::printf("  %-82s %8.2f\n", what, times[a] / times[b]);
    }
    std::map<std::string, double> times_;
    std::map<std::string, double> cpuTimes_;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
