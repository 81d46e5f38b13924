// The cost of firing a handler list: 16 member-function handlers fired again and again, next
// to a plain loop over the same objects calling the same member function directly. Prints
// the cost per handler call and the ratio after the table.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

#include "BenchSupport.h"
#include "foundation/HandlerList.h"

namespace {

constexpr int kHandlers = 16;
constexpr int kFirings = 10'000;

class Listener {
public:
    explicit Listener(std::uint64_t seed) : seed_(seed) {}
    [[gnu::noinline]] void onEvent(int v) { n_ = n_ * 31 + seed_ + static_cast<std::uint64_t>(v); }
    std::uint64_t sum() const { return n_; }

private:
    std::uint64_t n_ = 0;
    std::uint64_t seed_;
};

std::vector<std::unique_ptr<Listener>> makeListeners() {
    std::vector<std::unique_ptr<Listener>> out;
    for (int i = 0; i < kHandlers; ++i) out.push_back(std::make_unique<Listener>(i));
    return out;
}

void report(benchmark::State& state, const std::vector<std::unique_ptr<Listener>>& listeners) {
    std::uint64_t check = 0;
    for (const auto& l : listeners) check += l->sum();
    benchmark::DoNotOptimize(check);
    state.counters["ns_per_call"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kFirings * kHandlers,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_HandlerListFire(benchmark::State& state) {
    auto listeners = makeListeners();
    foundation::HandlerList<void(int)> list;
    for (auto& l : listeners) list.add({l.get(), &Listener::onEvent});
    for (auto _ : state) {
        for (int f = 0; f < kFirings; ++f) list.fire(f);
        benchmark::ClobberMemory();
    }
    report(state, listeners);
}
BENCHMARK(BM_HandlerListFire)->Unit(benchmark::kMicrosecond);

// The reference: the same calls, made directly on the objects in the same order.
void BM_PlainMemberCalls(benchmark::State& state) {
    auto listeners = makeListeners();
    std::vector<Listener*> list;
    for (auto& l : listeners) list.push_back(l.get());
    for (auto _ : state) {
        for (int f = 0; f < kFirings; ++f) {
            for (Listener* l : list) l->onEvent(f);
        }
        benchmark::ClobberMemory();
    }
    report(state, listeners);
}
BENCHMARK(BM_PlainMemberCalls)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    return bench::runWithRatios(argc, argv, [](bench::RatioReporter& reporter) {
        auto& t = reporter.times;
        if (!reporter.has("BM_HandlerListFire") || !reporter.has("BM_PlainMemberCalls")) return;
        // Real times are in ns per kFirings firings of kHandlers handlers.
        const double calls = double(kFirings) * kHandlers;
        const double perCall = t["BM_HandlerListFire"] / calls;
        const double perPlain = t["BM_PlainMemberCalls"] / calls;
        std::printf("\n%d handlers, %d firings\n", kHandlers, kFirings);
        std::printf("  handler list, per handler call:     %8.2f ns\n", perCall);
        std::printf("  plain direct member calls:          %8.2f ns\n", perPlain);
        bench::printRatio("  handler list / plain calls", perCall / perPlain);
    });
}
