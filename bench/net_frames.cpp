// Frame decoding against its physical limits: backlogs of plain frames (64-byte frames, the
// size of most game messages, and 1 KiB frames) decoded and delivered against memcpy of the
// same bytes, and large compressed frames against raw libdeflate inflating the same members.
// Prints the ratios after the table, next to their goals.

#include <benchmark/benchmark.h>
#include <libdeflate.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>
#include <vector>

#include "BenchSupport.h"
#include "net/CNetRecvMsgBuilder.h"
#include "net/NetStreamReader.h"
#include "net/NetStreamWriter.h"

namespace {

using Bytes = std::vector<uint8_t>;

constexpr int kSmallFrames = 1000;
constexpr std::size_t kSmallFrameBytes = 64;  // 5 bytes of header and a 59-byte body
constexpr int kKiloFrames = 64;
constexpr std::size_t kKiloFrameBytes = 1024;  // 5 bytes of header and a 1,019-byte body
constexpr int kLargeFrames = 4;
constexpr std::size_t kLargeBody = 30000;

Bytes words(std::size_t n, unsigned seed) {
    static const char* vocabulary[] = {"sword ", "shield ", "potion ", "dragon ", "gold ",
                                       "hero ",  "quest ",  "mana ",   "guild ",  "boss "};
    std::mt19937 rng(seed);
    Bytes out;
    while (out.size() < n) {
        for (const char* p = vocabulary[rng() % 10]; *p && out.size() < n; ++p) {
            out.push_back(static_cast<uint8_t>(*p));
        }
    }
    return out;
}

struct Backlogs {
    Bytes small;                 // kSmallFrames plain frames in one arrival
    Bytes kilo;                  // kKiloFrames plain frames in one arrival
    Bytes large;                 // kLargeFrames compressed frames in one arrival
    std::vector<Bytes> members;  // the gzip members inside `large`
    std::size_t largeBodies = 0;

    Backlogs() {
        net::NetStreamWriter writer;
        std::mt19937 rng(7);
        for (int i = 0; i < kSmallFrames; ++i) {
            Bytes body(kSmallFrameBytes - 5);
            for (auto& b : body) b = static_cast<uint8_t>(rng());
            const Bytes f = writer.MakeStream(300 + i % 50, body);
            small.insert(small.end(), f.begin(), f.end());
        }
        for (int i = 0; i < kKiloFrames; ++i) {
            Bytes body(kKiloFrameBytes - 5);
            for (auto& b : body) b = static_cast<uint8_t>(rng());
            const Bytes f = writer.MakeStream(300 + i % 50, body);
            kilo.insert(kilo.end(), f.begin(), f.end());
        }
        for (int i = 0; i < kLargeFrames; ++i) {
            const Bytes f = writer.MakeStream(381, words(kLargeBody, 11 + i));
            large.insert(large.end(), f.begin(), f.end());
            members.emplace_back(f.begin() + 9, f.end());
            largeBodies += kLargeBody;
        }
    }
};

const Backlogs& backlogs() {
    static const Backlogs b;
    return b;
}

// Decodes into a handler that counts the body bytes and touches each body: one call a
// message, or a batch handler that takes the messages of an arrival in a loop of its own.
struct Decoder {
    net::CNetRecvMsgBuilder builder;
    net::NetStreamReader reader;
    std::size_t bodyBytes = 0;
    explicit Decoder(bool batches = false) {
        if (batches) {
            builder.HandleBatchDelegate([this](net::CNetRecvBatch& batch) {
                std::size_t bytes = 0;
                std::uintptr_t bodies = 0;  // every body's place, so that each one is used
                while (const net::CNetRecvMsgView* m = batch.next()) {
                    bytes += m->length;
                    bodies ^= reinterpret_cast<std::uintptr_t>(m->body);
                }
                bodyBytes += bytes;
                benchmark::DoNotOptimize(bodies);
            });
        } else {
            builder.HandleDelegate([this](const net::CNetRecvMsg& m) {
                bodyBytes += m.m_DataMsg->length();
                benchmark::DoNotOptimize(m.m_DataMsg->bytes().data());
            });
        }
        reader.HandleMessage(&builder);
    }
};

void plainMemcpy(benchmark::State& state, const Bytes& in) {
    Bytes out(in.size());
    for (auto _ : state) {
        std::memcpy(out.data(), in.data(), in.size());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * in.size()));
}

void plainDecode(benchmark::State& state, const Bytes& in, int frames, std::size_t frameBytes,
                 bool batches = false) {
    Decoder d(batches);
    for (auto _ : state) {
        if (!d.reader.DidReadData(in.data(), in.size())) state.SkipWithError("stream broke");
    }
    if (d.bodyBytes != state.iterations() * frames * (frameBytes - 5)) {
        state.SkipWithError("frames lost");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * in.size()));
}

void BM_SmallBacklogMemcpy(benchmark::State& state) {
    plainMemcpy(state, backlogs().small);
}
BENCHMARK(BM_SmallBacklogMemcpy);

void BM_SmallBacklogDecode(benchmark::State& state) {
    plainDecode(state, backlogs().small, kSmallFrames, kSmallFrameBytes);
}
BENCHMARK(BM_SmallBacklogDecode);

void BM_SmallBacklogDecodeBatches(benchmark::State& state) {
    plainDecode(state, backlogs().small, kSmallFrames, kSmallFrameBytes, true);
}
BENCHMARK(BM_SmallBacklogDecodeBatches);

void BM_KiloBacklogMemcpy(benchmark::State& state) {
    plainMemcpy(state, backlogs().kilo);
}
BENCHMARK(BM_KiloBacklogMemcpy);

void BM_KiloBacklogDecode(benchmark::State& state) {
    plainDecode(state, backlogs().kilo, kKiloFrames, kKiloFrameBytes);
}
BENCHMARK(BM_KiloBacklogDecode);

// The same backlog handed over in the receive thread's 1,024-byte pieces, so that frames
// straddle arrivals and go through the waiting buffer.
void BM_SmallBacklogDecodeIn1024ByteArrivals(benchmark::State& state) {
    const Bytes& in = backlogs().small;
    Decoder d;
    for (auto _ : state) {
        for (std::size_t pos = 0; pos < in.size(); pos += 1024) {
            const std::size_t n = std::min<std::size_t>(1024, in.size() - pos);
            if (!d.reader.DidReadData(in.data() + pos, n)) state.SkipWithError("stream broke");
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * in.size()));
}
BENCHMARK(BM_SmallBacklogDecodeIn1024ByteArrivals);

void BM_LargeMembersRawInflate(benchmark::State& state) {
    const auto& b = backlogs();
    libdeflate_decompressor* d = libdeflate_alloc_decompressor();
    Bytes out(kLargeBody);
    for (auto _ : state) {
        for (const Bytes& m : b.members) {
            std::size_t actual = 0;
            if (libdeflate_gzip_decompress(d, m.data(), m.size(), out.data(), out.size(),
                                           &actual) != LIBDEFLATE_SUCCESS) {
                state.SkipWithError("inflate failed");
            }
            benchmark::DoNotOptimize(out.data());
        }
    }
    libdeflate_free_decompressor(d);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * b.largeBodies));
}
BENCHMARK(BM_LargeMembersRawInflate);

void BM_LargeFramesDecode(benchmark::State& state) {
    const auto& b = backlogs();
    Decoder d;
    for (auto _ : state) {
        if (!d.reader.DidReadData(b.large.data(), b.large.size())) {
            state.SkipWithError("stream broke");
        }
    }
    if (d.bodyBytes != state.iterations() * b.largeBodies) state.SkipWithError("frames lost");
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * b.largeBodies));
}
BENCHMARK(BM_LargeFramesDecode);

}  // namespace

int main(int argc, char** argv) {
    return bench::runWithRatios(argc, argv, [](bench::RatioReporter& reporter) {
        const Backlogs& b = backlogs();
        bench::printRatioHeading();
        std::printf("  %zu bytes of %d 64-byte frames, %zu bytes of %d 1 KiB frames,\n",
                    b.small.size(), kSmallFrames, b.kilo.size(), kKiloFrames);
        std::printf("  %zu compressed bytes in %d large frames\n", b.large.size(), kLargeFrames);
        reporter.ratio("64-byte frames, one arrival, batch handler / memcpy",
                       "BM_SmallBacklogDecodeBatches", "BM_SmallBacklogMemcpy", 3.0);
        reporter.ratio("64-byte frames, one arrival, a call a message / memcpy",
                       "BM_SmallBacklogDecode", "BM_SmallBacklogMemcpy", 3.0);
        reporter.ratio("64-byte frames, 1,024-byte arrivals / memcpy",
                       "BM_SmallBacklogDecodeIn1024ByteArrivals", "BM_SmallBacklogMemcpy");
        reporter.ratioKept("1 KiB frames, one arrival / memcpy of the same bytes",
                           "BM_KiloBacklogDecode", "BM_KiloBacklogMemcpy", 1.4);
        reporter.ratioKept("large compressed frames / raw libdeflate inflate",
                           "BM_LargeFramesDecode", "BM_LargeMembersRawInflate", 1.03);
    });
}
