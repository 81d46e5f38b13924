#pragma once

// What every benchmark program shares: a reporter that prints the table as usual and keeps
// each benchmark's time, and a main that runs the benchmarks with it and then prints the
// ratios to their references, each next to its goal where it has one.
//
// Unless the command line says otherwise, every benchmark runs three times, interleaved with
// the others, and the median stands for it: on a machine shared with builds, a pair measured
// one after the other drifts apart, and the median of interleaved runs does not.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace bench {

// One line of a ratio table: the ratio, then the goal (at most `goal` times the reference)
// and whether this run meets it; no goal when `goal` is 0.
inline void printRatio(const char* what, double ratio, double goal = 0) {
    if (goal > 0) {
        std::printf("%-62s %8.2fx   goal <= %.2fx  %s\n", what, ratio, goal,
                    ratio <= goal ? "met" : "NOT MET");
    } else {
        std::printf("%-62s %8.2fx\n", what, ratio);
    }
}

// A ratio whose goal is to stay where it was. Within a tenth of it counts as kept, since two
// runs on a shared machine differ by that much.
inline void printRatioKept(const char* what, double ratio, double was) {
    std::printf("%-62s %8.2fx   goal: keep %.2fx  %s\n", what, ratio, was,
                ratio <= was * 1.1 ? "kept" : "NOT KEPT");
}

// Prints the table as usual and keeps each benchmark's time per iteration in nanoseconds,
// whatever unit it reports in: CPU time, or real time for benchmarks that use real time
// (those whose work runs on other threads). With repetitions the median stands for the
// benchmark; otherwise its one run does.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const auto& r : runs) {
            if (r.error_occurred) continue;
            const bool median = r.run_type == Run::RT_Aggregate && r.aggregate_name == "median";
            if (r.run_type == Run::RT_Aggregate && !median) continue;
            const std::string name = r.run_name.str();
            if (!median && medians.count(name)) continue;
            if (median) medians.insert(name);
            const bool realTime = r.run_name.time_type.find("real_time") != std::string::npos;
            times[name] = (realTime ? r.GetAdjustedRealTime() : r.GetAdjustedCPUTime()) *
                          nanosPerUnit(r.time_unit);
        }
    }

    bool has(const std::string& name) const { return times.count(name) != 0; }

    // Prints one line of the ratio table: the subject's time over the reference's, and the
    // goal when there is one (0: none); nothing when either did not run.
    void ratio(const char* what, const std::string& subject, const std::string& reference,
               double goal = 0) {
        if (!has(subject) || !has(reference)) return;
        printRatio(what, times[subject] / times[reference], goal);
    }
    // The same for a ratio that the goal keeps where it was (no worse than `was`).
    void ratioKept(const char* what, const std::string& subject, const std::string& reference,
                   double was) {
        if (!has(subject) || !has(reference)) return;
        printRatioKept(what, times[subject] / times[reference], was);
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
    std::set<std::string> medians;        // the names whose time is a median of repetitions
};

// Two pieces of work measured side by side, for a ratio that must hold on a busy machine:
// `rounds` rounds, each timing one batch of the subject and one of the reference right after
// each other (taking turns which goes first), and the medians of the rounds. Two batches a few
// microseconds apart see the same machine, so load that comes and goes moves both alike, and
// a round cut by a switch to another program falls outside the median. A batch should take
// some tens of microseconds, so that reading the clock (tens of nanoseconds) is lost in it.
struct Paired {
    double ratio = 0;          // median of the rounds' subject / reference
    double subject = 0;        // median time of a subject batch, ns
    double reference = 0;      // median time of a reference batch, ns
    double low = 0, high = 0;  // the rounds' ratios at the first and the ninth tenth
};

template <class Subject, class Reference>
Paired measurePaired(Subject&& subject, Reference&& reference, int rounds = 1001) {
    using Clock = std::chrono::steady_clock;
    auto timed = [](auto& work) {
        const auto start = Clock::now();
        work();
        return std::chrono::duration<double, std::nano>(Clock::now() - start).count();
    };
    for (int i = 0; i < 16; ++i) {
        subject();
        reference();
    }
    std::vector<double> ratios, subjects, references;
    for (int i = 0; i < rounds; ++i) {
        double a = 0, b = 0;
        if (i % 2 == 0) {
            a = timed(subject);
            b = timed(reference);
        } else {
            b = timed(reference);
            a = timed(subject);
        }
        ratios.push_back(a / b);
        subjects.push_back(a);
        references.push_back(b);
    }
    auto at = [](std::vector<double>& v, double q) {
        auto nth = v.begin() + static_cast<std::ptrdiff_t>(q * static_cast<double>(v.size() - 1));
        std::nth_element(v.begin(), nth, v.end());
        return *nth;
    };
    Paired p;
    p.ratio = at(ratios, 0.5);
    p.low = at(ratios, 0.1);
    p.high = at(ratios, 0.9);
    p.subject = at(subjects, 0.5);
    p.reference = at(references, 0.5);
    return p;
}

// The heading of a ratio table printed with RatioReporter::ratio.
inline void printRatioHeading() {
    std::printf("\nTime relative to the reference (1.00x = as fast as the reference):\n");
}

// The body of a benchmark program's main: runs the benchmarks the command line selects and
// then hands the reporter to `summary`, which prints the ratios.
template <class Summary>
int runWithRatios(int argc, char** argv, Summary&& summary) {
    std::vector<char*> args(argv, argv + argc);
    const bool repeats = std::any_of(args.begin(), args.end(), [](const char* a) {
        return std::string_view(a).starts_with("--benchmark_repetitions");
    });
    std::string repetitions = "--benchmark_repetitions=3";
    std::string interleave = "--benchmark_enable_random_interleaving=true";
    std::string aggregates = "--benchmark_report_aggregates_only=true";
    if (!repeats) {
        args.push_back(repetitions.data());
        args.push_back(interleave.data());
        args.push_back(aggregates.data());
    }
    args.push_back(nullptr);
    int count = static_cast<int>(args.size()) - 1;
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    if (!reporter.medians.empty()) std::printf("\n(times are medians of the repetitions)\n");
    summary(reporter);
    benchmark::Shutdown();
    return 0;
}

}  // namespace bench
