// Decoding of a maximal area-of-interest message (255 entries in each of the eleven lists,
// every detail entry with a property list of every width, states and a buff) against memcpy of
// the same bytes. Prints the time per list entry of both and their ratio after the table, and
// the heap allocations per list entry of the decode (the message's own and its entries', made
// and freed again with each message).

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "AllocationCounter.h"
#include "AoiWire.h"
#include "BenchSupport.h"
#include "engine/Log.h"
#include "foundation/QVPropertySymbolContext.h"
#include "foundation/TransformHelper.h"
#include "foundation/TransformUtils.h"
#include "net/G2C_Scene_AOI.h"

namespace {

// The allocations per list entry of the last decode run.
double g_allocationsPerEntry = 0;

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
    const std::uint64_t before = bench::g_allocations.load();
    for (auto _ : state) {
        net::G2C_Scene_AOI message;
        message.unpackFormBuffer(in);
        benchmark::DoNotOptimize(message);
        if (!message.PropertyChangeList() || message.PropertyChangeList()->size() != kPerList) {
            state.SkipWithError("lists lost");
        }
    }
    const double entries = static_cast<double>(state.iterations()) * kEntries;
    g_allocationsPerEntry = static_cast<double>(bench::g_allocations.load() - before) / entries;
    state.counters["allocs_per_entry"] = g_allocationsPerEntry;
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * in.size()));
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kEntries));
}
BENCHMARK(BM_AoiDecode);

}  // namespace

int main(int argc, char** argv) {
    engine::Log::setConsoleEnabled(false);
    return bench::runWithRatios(argc, argv, [](bench::RatioReporter& reporter) {
        const auto& t = reporter.times;
        if (!reporter.has("BM_AoiDecode") || !reporter.has("BM_AoiMemcpy")) return;
        const double decode = t.at("BM_AoiDecode") / kEntries;
        const double copy = t.at("BM_AoiMemcpy") / kEntries;
        std::printf("\n%zu bytes, %d list entries (%d in each of %d lists)\n", body().size(),
                    kEntries, kPerList, kLists);
        std::printf("  decode      %10.2f ns per entry\n", decode);
        std::printf("  memcpy      %10.2f ns per entry of the same bytes\n", copy);
        std::printf("  decode / memcpy of the same bytes %10.2fx\n", decode / copy);
        std::printf("  decode allocations %10.2f per entry\n", g_allocationsPerEntry);
    });
}
