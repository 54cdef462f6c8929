// Writes settings/OrdinalCaseTable.inc from the system's own upper-casing
// (OrdinalUpper on Windows), so that the portable core holds the same table as
// the system it runs beside. Run under a Windows tree's Wine:
//     build/win64/wine-run build/win64/tools/ordinal_case/bramblehook_ordinal_case.exe settings/OrdinalCaseTable.inc
// OrdinalCaseTest holds the written table against the system unit by unit.
#include <cstdio>
#include <vector>

#include "OrdinalCase.h"

namespace {

struct Run {
    unsigned first;
    unsigned last;
    long delta;
    unsigned stride;
};

// Runs of units upper-cased by one delta: consecutive where they can be, else
// every other unit (as Latin Extended pairs its letters), skipping only units
// that are their own upper case, so that no two runs overlap.
std::vector<Run> RunsOf(const std::vector<wchar_t>& upper) {
    auto delta = [&](unsigned c) { return static_cast<long>(upper[c]) - static_cast<long>(c); };
    auto mapped = [&](unsigned c) { return c < upper.size() && delta(c) != 0; };
    std::vector<bool> taken(upper.size());
    std::vector<Run> runs;
    for (unsigned c = 0; c < upper.size(); ++c) {
        if (!mapped(c) || taken[c]) continue;
        Run run{c, c, delta(c), 1};
        while (mapped(run.last + 1) && !taken[run.last + 1] && delta(run.last + 1) == run.delta) ++run.last;
        if (run.last == c) {
            while (mapped(run.last + 2) && !taken[run.last + 2] && delta(run.last + 2) == run.delta &&
                   !mapped(run.last + 1))
                run.last += 2;
            if (run.last != c) run.stride = 2;
        }
        for (unsigned k = run.first; k <= run.last; k += run.stride) taken[k] = true;
        runs.push_back(run);
    }
    return runs;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: bramblehook_ordinal_case OUTPUT\n");
        return 2;
    }
    std::vector<wchar_t> upper(0x10000);
    for (unsigned c = 0; c < upper.size(); ++c) upper[c] = static_cast<wchar_t>(c);
    OrdinalUpper(upper.data(), upper.size());
    std::FILE* out = std::fopen(argv[1], "wb");
    if (!out) {
        std::perror(argv[1]);
        return 1;
    }
    std::fprintf(out,
                 "// The system's ordinal upper-casing as runs {first, last, delta, stride}:\n"
                 "// written by tools/ordinal_case from the system it ran on; not edited by hand.\n");
    for (const Run& run : RunsOf(upper))
        std::fprintf(out, "{0x%04X, 0x%04X, %ld, %u},\n", run.first, run.last, run.delta, run.stride);
    return std::fclose(out) == 0 ? 0 : 1;
}
