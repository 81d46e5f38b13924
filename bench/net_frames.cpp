// Frame decoding against its physical limits: backlogs of plain frames (frames of mixed
// lengths around 64 bytes, the size of most game messages, as the server sends them, and
// 1 KiB frames whose handler reads every body) decoded and delivered against memcpy of the
// same bytes, and large compressed frames against raw libdeflate inflating the same members.
// Prints the ratios after the table, measured in pairs, next to their goals, and beside them
// the floors of two roads: the frames' walk alone for the frames of mixed lengths, and the
// handler's reading alone for the 1 KiB frames.

#include <benchmark/benchmark.h>
#include <libdeflate.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>
#include <span>
#include <vector>

#include "BenchSupport.h"
#include "net/CNetRecvMsgBuilder.h"
#include "net/NetStreamReader.h"
#include "net/NetStreamWriter.h"

namespace {

using Bytes = std::vector<uint8_t>;

constexpr int kSmallFrames = 1000;
// 5 bytes of header and a body of 10 to 118 bytes, drawn at random: 64 bytes on average.
constexpr std::size_t kSmallBodyMin = 10;
constexpr std::size_t kSmallBodyMax = 118;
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
    Bytes small;  // kSmallFrames plain frames in one arrival
    std::size_t smallBodies = 0;
    Bytes kilo;  // kKiloFrames plain frames in one arrival
    std::size_t kiloBodies = 0;
    Bytes large;                 // kLargeFrames compressed frames in one arrival
    std::vector<Bytes> members;  // the gzip members inside `large`
    std::size_t largeBodies = 0;

    Backlogs() {
        net::NetStreamWriter writer;
        std::mt19937 rng(7);
        std::uniform_int_distribution<std::size_t> bodyLength(kSmallBodyMin, kSmallBodyMax);
        for (int i = 0; i < kSmallFrames; ++i) {
            Bytes body(bodyLength(rng));
            smallBodies += body.size();
            for (auto& b : body) b = static_cast<uint8_t>(rng());
            const Bytes f = writer.MakeStream(300 + i % 50, body);
            small.insert(small.end(), f.begin(), f.end());
        }
        for (int i = 0; i < kKiloFrames; ++i) {
            Bytes body(kKiloFrameBytes - 5);
            kiloBodies += body.size();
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

// Reads every byte of a body, eight at a time, as a handler that unpacks it does.
[[gnu::noinline]] std::uint64_t foldBody(std::span<const uint8_t> body) {
    std::uint64_t fold = 0;
    std::size_t i = 0;
    for (; i + 8 <= body.size(); i += 8) {
        std::uint64_t word;
        std::memcpy(&word, body.data() + i, 8);
        fold ^= word;
    }
    for (; i < body.size(); ++i) fold ^= body[i];
    return fold;
}

enum class Handler {
    Touches,  // counts the body bytes and touches each body, one call a message
    Reads,    // the same, and reads every byte of each body
};

// Decodes into a handler that counts the body bytes.
struct Decoder {
    net::CNetRecvMsgBuilder builder;
    net::NetStreamReader reader;
    std::size_t bodyBytes = 0;
    std::uint64_t fold = 0;
    explicit Decoder(Handler handler = Handler::Touches) {
        if (handler == Handler::Reads) {
            builder.HandleDelegate([this](const net::CNetRecvMsg& m) {
                bodyBytes += m.m_DataMsg->length();
                fold ^= foldBody(m.m_DataMsg->bytes());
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

// The frames' walk alone: each frame's length read and stepped over, nothing delivered. Where
// a frame lies follows from the length before it, so every road that decodes the backlog goes
// through this chain of loads: it is the floor of those roads on the machine at hand. The
// length is read as the reader reads it: a frame under 258 bytes has a high byte of 0, and the
// next frame's place waits on the low byte alone.
[[gnu::noinline]] const uint8_t* walkFrames(const uint8_t* next, const uint8_t* end) {
    while (end - next >= 2) {
        const uint8_t* const content = next + 2;
        std::ptrdiff_t length = next[1];
        if (next[0] != 0) [[unlikely]]
            length = static_cast<int16_t>(next[0] << 8 | next[1]);
        if (length < 3 || end - content < length) break;
        next = content + length;
    }
    return next;
}

// One walk over the backlog; false when it did not reach the end.
bool walkBacklog(const Bytes& in) {
    const uint8_t* data = in.data();
    benchmark::DoNotOptimize(data);
    const uint8_t* const end = walkFrames(data, data + in.size());
    benchmark::DoNotOptimize(end);
    return end == data + in.size();
}

void plainMemcpy(benchmark::State& state, const Bytes& in) {
    Bytes out(in.size());
    for (auto _ : state) {
        std::memcpy(out.data(), in.data(), in.size());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * in.size()));
}

void plainDecode(benchmark::State& state, const Bytes& in, std::size_t bodies,
                 Handler handler = Handler::Touches) {
    Decoder d(handler);
    for (auto _ : state) {
        if (!d.reader.DidReadData(in.data(), in.size())) state.SkipWithError("stream broke");
    }
    benchmark::DoNotOptimize(d.fold);
    if (d.bodyBytes != state.iterations() * bodies) {
        state.SkipWithError("frames lost");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * in.size()));
}

void BM_SmallBacklogMemcpy(benchmark::State& state) {
    plainMemcpy(state, backlogs().small);
}
BENCHMARK(BM_SmallBacklogMemcpy);

void BM_SmallBacklogWalk(benchmark::State& state) {
    const Bytes& in = backlogs().small;
    for (auto _ : state) {
        if (!walkBacklog(in)) state.SkipWithError("walk stopped short");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * in.size()));
}
BENCHMARK(BM_SmallBacklogWalk);

void BM_SmallBacklogDecode(benchmark::State& state) {
    plainDecode(state, backlogs().small, backlogs().smallBodies);
}
BENCHMARK(BM_SmallBacklogDecode);

void BM_KiloBacklogMemcpy(benchmark::State& state) {
    plainMemcpy(state, backlogs().kilo);
}
BENCHMARK(BM_KiloBacklogMemcpy);

void BM_KiloBacklogDecode(benchmark::State& state) {
    plainDecode(state, backlogs().kilo, backlogs().kiloBodies, Handler::Reads);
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

// One pass of each road and of each reference over the same backlogs, for the ratios that
// are measured in pairs.
struct Passes {
    const Backlogs& b = backlogs();
    Decoder perMessage;
    Decoder arrivals;
    Decoder kilo{Handler::Reads};
    Decoder large;
    Bytes out = Bytes(std::max(b.small.size(), b.kilo.size()));
    Bytes inflated = Bytes(kLargeBody);
    libdeflate_decompressor* inflater = libdeflate_alloc_decompressor();
    bool ok = true;

    Passes() = default;
    Passes(const Passes&) = delete;
    Passes& operator=(const Passes&) = delete;
    ~Passes() { libdeflate_free_decompressor(inflater); }

    void copy(const Bytes& in) {
        std::memcpy(out.data(), in.data(), in.size());
        benchmark::ClobberMemory();
    }
    void decode(Decoder& d, const Bytes& in) {
        ok = d.reader.DidReadData(in.data(), in.size()) && ok;
    }
    void walk(const Bytes& in) { ok = walkBacklog(in) && ok; }
    // The 1 KiB frames' handler alone: each body read as the handler reads it, where it lies
    // in the backlog, with no reader around it. The floor of the road over those frames.
    void readKiloBodies() {
        std::uint64_t fold = 0;
        for (std::size_t at = 0; at + kKiloFrameBytes <= b.kilo.size(); at += kKiloFrameBytes) {
            fold ^= foldBody({b.kilo.data() + at + 5, kKiloFrameBytes - 5});
        }
        benchmark::DoNotOptimize(fold);
    }
    void decodeIn1024ByteArrivals() {
        for (std::size_t pos = 0; pos < b.small.size(); pos += 1024) {
            const std::size_t n = std::min<std::size_t>(1024, b.small.size() - pos);
            ok = arrivals.reader.DidReadData(b.small.data() + pos, n) && ok;
        }
    }
    void rawInflate() {
        for (const Bytes& m : b.members) {
            std::size_t actual = 0;
            ok = libdeflate_gzip_decompress(inflater, m.data(), m.size(), inflated.data(),
                                            inflated.size(), &actual) == LIBDEFLATE_SUCCESS &&
                 ok;
            benchmark::DoNotOptimize(inflated.data());
        }
    }
};

}  // namespace

int main(int argc, char** argv) {
    return bench::runWithRatios(argc, argv, [](bench::RatioReporter& reporter) {
        const Backlogs& b = backlogs();
        bench::printRatioHeading();
        std::printf("  %zu bytes of %d frames of mixed lengths (bodies of %zu-%zu bytes),\n",
                    b.small.size(), kSmallFrames, kSmallBodyMin, kSmallBodyMax);
        std::printf("  %zu bytes of %d 1 KiB frames (the handler reads every body),\n",
                    b.kilo.size(), kKiloFrames);
        std::printf("  %zu compressed bytes in %d large frames\n", b.large.size(), kLargeFrames);
        // Measured in pairs, a pass of the road and one of its reference in turns, so that a
        // machine changing speed moves both sides alike; each road only when its benchmark
        // was selected.
        std::printf(
            "  in pairs, 1001 rounds (the rounds' ratios at the first and the ninth "
            "tenth)\n");
        Passes passes;
        auto paired = [&](const char* what, const char* road, auto subject, auto reference,
                          double goal, bool kept) {
            if (!reporter.has(road)) return;
            const bench::Paired p = bench::measurePaired(subject, reference);
            if (kept) {
                bench::printRatioKept(what, p.ratio, goal);
            } else {
                bench::printRatio(what, p.ratio, goal);
            }
            std::printf("    rounds %.2fx-%.2fx\n", p.low, p.high);
        };
        Passes& q = passes;
        paired(
            "mixed frames, one arrival, a call a message / memcpy", "BM_SmallBacklogDecode",
            [&] { q.decode(q.perMessage, b.small); }, [&] { q.copy(b.small); }, 3.0, false);
        paired(
            "mixed frames, the frames' walk alone / memcpy", "BM_SmallBacklogWalk",
            [&] { q.walk(b.small); }, [&] { q.copy(b.small); }, 0, false);
        paired(
            "mixed frames, 1,024-byte arrivals / memcpy", "BM_SmallBacklogDecodeIn1024ByteArrivals",
            [&] { q.decodeIn1024ByteArrivals(); }, [&] { q.copy(b.small); }, 0, false);
        paired(
            "1 KiB frames read, one arrival / memcpy of the same bytes", "BM_KiloBacklogDecode",
            [&] { q.decode(q.kilo, b.kilo); }, [&] { q.copy(b.kilo); }, 2.12, true);
        paired(
            "1 KiB frames, the handler's reading alone / memcpy", "BM_KiloBacklogDecode",
            [&] { q.readKiloBodies(); }, [&] { q.copy(b.kilo); }, 0, false);
        paired(
            "large compressed frames / raw libdeflate inflate", "BM_LargeFramesDecode",
            [&] { q.decode(q.large, b.large); }, [&] { q.rawInflate(); }, 1.03, true);
        if (!passes.ok) std::printf("  a paired pass failed: its figure means nothing\n");
    });
}
