#pragma once

// What every benchmark program shares: a reporter that prints the table as usual and keeps
// each benchmark's time, and a main that runs the benchmarks with it and then prints the
// ratios to their references.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace bench {

// Prints the table as usual and keeps each run's real time, in nanoseconds per iteration
// whatever unit the benchmark reports in.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const auto& r : runs) {
            if (r.error_occurred) continue;
            // With repetitions the mean stands for the benchmark; otherwise the one run does.
            if (r.run_type == Run::RT_Aggregate && r.aggregate_name != "mean") continue;
            const std::string name = r.run_name.str();
            if (r.run_type == Run::RT_Iteration && means.count(name)) continue;
            if (r.run_type == Run::RT_Aggregate) means.insert(name);
            times[name] = r.GetAdjustedRealTime() * nanosPerUnit(r.time_unit);
        }
    }

    bool has(const std::string& name) const { return times.count(name) != 0; }
    // Prints one line of the ratio table: the subject's time over the reference's; nothing
    // when either did not run.
    void ratio(const char* what, const std::string& subject, const std::string& reference) {
        if (!has(subject) || !has(reference)) return;
        std::printf("%-62s %8.2fx\n", what, times[subject] / times[reference]);
    }

    static double nanosPerUnit(benchmark::TimeUnit unit) {
        switch (unit) {
            case benchmark::kNanosecond:
                return 1.0;
            case benchmark::kMicrosecond:
                return 1e3;
            case benchmark::kMillisecond:
                return 1e6;
            case benchmark::kSecond:
                return 1e9;
        }
        return 1.0;
    }

    std::map<std::string, double> times;  // ns per iteration, by run name
    std::set<std::string> means;
};

// The heading of a ratio table printed with RatioReporter::ratio.
inline void printRatioHeading() {
    std::printf("\nTime relative to the reference (1.00x = as fast as the reference):\n");
}

// The body of a benchmark program's main: runs the benchmarks the command line selects and
// then hands the reporter to `summary`, which prints the ratios.
template <class Summary>
int runWithRatios(int argc, char** argv, Summary&& summary) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    summary(reporter);
    benchmark::Shutdown();
    return 0;
}

}  // namespace bench
