// Decoding of a maximal area-of-interest message (255 entries in each of the eleven lists,
// every detail entry with a property list of every width, states and a buff) against memcpy of
// the same bytes. Prints the time per list entry of both and their ratio after the table.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "AoiWire.h"
#include "engine/Log.h"
#include "foundation/QVPropertySymbolContext.h"
#include "foundation/TransformHelper.h"
#include "foundation/TransformUtils.h"
#include "net/G2C_Scene_AOI.h"

namespace {

constexpr int kPerList = 255;
constexpr int kLists = 11;
constexpr int kEntries = kPerList * kLists;

const std::vector<std::uint8_t>& body() {
    static const std::vector<std::uint8_t> bytes = [] {
        for (const auto& s : aoiwire::kSymbols) {
            foundation::QVPropertySymbolContext::AddPropertySymbol(s.id, s.key, s.typeName, "", "");
        }
        foundation::TransformHelper::Implement(
            std::make_shared<foundation::TransformUtilsImplement>());
        return aoiwire::encode(aoiwire::filledBody(kPerList));
    }();
    return bytes;
}

void BM_AoiMemcpy(benchmark::State& state) {
    const auto& in = body();
    std::vector<std::uint8_t> out(in.size());
    for (auto _ : state) {
        std::memcpy(out.data(), in.data(), in.size());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * in.size()));
}
BENCHMARK(BM_AoiMemcpy);

void BM_AoiDecode(benchmark::State& state) {
    const auto& in = body();
    for (auto _ : state) {
        net::G2C_Scene_AOI message;
        message.unpackFormBuffer(in);
        benchmark::DoNotOptimize(message);
        if (!message.PropertyChangeList() || message.PropertyChangeList()->size() != kPerList) {
            state.SkipWithError("lists lost");
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * in.size()));
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kEntries));
}
BENCHMARK(BM_AoiDecode);

// Prints the table as usual and keeps each run's real time (ns per iteration).
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const auto& r : runs) {
            if (r.error_occurred) continue;
            if (r.run_type == Run::RT_Aggregate && r.aggregate_name != "mean") continue;
            const std::string name = r.run_name.str();
            if (r.run_type == Run::RT_Iteration && means.count(name)) continue;
            if (r.run_type == Run::RT_Aggregate) means.insert(name);
            times[name] = r.GetAdjustedRealTime() * nanosPerUnit(r.time_unit);
        }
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
    std::map<std::string, double> times;
    std::set<std::string> means;
};

}  // namespace

int main(int argc, char** argv) {
    engine::Log::setConsoleEnabled(false);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto& t = reporter.times;
    if (t.count("BM_AoiDecode") && t.count("BM_AoiMemcpy")) {
        const double decode = t.at("BM_AoiDecode") / kEntries;
        const double copy = t.at("BM_AoiMemcpy") / kEntries;
        std::printf("\n%zu bytes, %d list entries (%d in each of %d lists)\n", body().size(),
                    kEntries, kPerList, kLists);
        std::printf("  decode      %10.2f ns per entry\n", decode);
        std::printf("  memcpy      %10.2f ns per entry of the same bytes\n", copy);
        std::printf("  decode / memcpy of the same bytes %10.2fx\n", decode / copy);
    }
    benchmark::Shutdown();
    return 0;
}
