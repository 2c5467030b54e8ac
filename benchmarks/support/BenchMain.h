#pragma once
// The run of a benchmark program: every benchmark chosen on the command line,
// reported on the console. A benchmark whose set-up fails says so with
// state.SkipWithError("why") and returns; the program then ends with 1, so
// the test command stops instead of passing over a benchmark that measured
// nothing. Times never fail a run.

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <vector>

namespace kvbench {

// The console report, keeping count of the runs that ended in an error.
class FehlerZaehler : public benchmark::ConsoleReporter {
public:
    FehlerZaehler() : benchmark::ConsoleReporter(isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular) {}
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& r : runs)
            if (r.error_occurred)
                ++fehler;
        benchmark::ConsoleReporter::ReportRuns(runs);
    }
    int fehler = 0;
};

// Runs the benchmarks; 0 when every one of them ran, 1 otherwise (an error
// in a set-up, an unknown argument).
inline int Ausfuehren(int& argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    FehlerZaehler bericht;
    benchmark::RunSpecifiedBenchmarks(&bericht);
    benchmark::Shutdown();
    if (bericht.fehler > 0) {
        std::fprintf(stderr, "%d benchmark(s) could not run: see the error above\n", bericht.fehler);
        return 1;
    }
    return 0;
}

} // namespace kvbench
