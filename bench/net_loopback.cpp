// Messages per second from the local game server through the socket, the receive thread,
// the pump, the connection controller and the game context to an action handler, with the
// server streaming: a thread of its own keeps batches in flight, so the client never waits
// for the next one and the figure is the road's throughput, not the time of a round trip.
// Next to the raw frame decoder over the same bytes (and the decoder feeding the same
// handler without the socket). Prints the ratios after the table.

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "BenchSupport.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "net/CNetRecvMsgBuilder.h"
#include "net/Client.h"
#include "net/GameServerNetController.h"
#include "net/NetStreamReader.h"
#include "net/NetStreamWriter.h"
#include "net/QVGameContext.h"
#include "net/ZXStreamWriter.h"
#include "peer/GameServer.h"

namespace {

using Bytes = std::vector<uint8_t>;
constexpr int kBatch = 200;   // messages sent in one go
constexpr int kInFlight = 8;  // batches the streaming server keeps ahead of the client

// kBatch skill cool-down messages, one after the other.
const Bytes& batch() {
    static const Bytes bytes = [] {
        net::NetStreamWriter writer;
        Bytes out;
        for (int i = 0; i < kBatch; ++i) {
            net::MemoryStreamEx body;
            net::Utils::ZXStreamWriter::writeStr(body, std::to_string(1000 + i));
            net::Utils::ZXStreamWriter::writeInt32(body, i);
            const Bytes f = writer.MakeStream(413, &body);
            out.insert(out.end(), f.begin(), f.end());
        }
        return out;
    }();
    return bytes;
}

struct Counter {
    // Written on the main thread only; the streaming server's thread reads it.
    std::atomic<int64_t> taken{0};
    void take(foundation::QVSimulationObject*,
              const foundation::QVEventPack<foundation::QVActionEvent>& pack) {
        taken.store(taken.load(std::memory_order_relaxed) + 1, std::memory_order_relaxed);
        benchmark::DoNotOptimize(pack.Data());
    }
};

// The client wired as at start-up, its context counting the cool-down messages.
struct Game {
    engine::Runtime runtime;
    Counter counter;
    Game() {
        engine::Log::setConsoleLevel(engine::LogLevel::Warning);
        net::startNetwork();
        net::QVGameContext::Instance()->addActionEventListener(
            413, foundation::QVSimulationObject::ActionHandler(&counter, &Counter::take));
    }
};

void BM_LoopbackToHandlers(benchmark::State& state) {
    Game game;
    peer::GameServer server;
    net::GameServerNetController::connectToGameServer(
        {std::string("127.0.0.1"), uint32_t{server.port()}});
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!net::Client::Instance().isConnected() || !server.waitConnected({})) {
        if (std::chrono::steady_clock::now() > deadline) {
            state.SkipWithError("no connection");
            return;
        }
        game.runtime.step(0.0);
    }
    // The server streams: it sends a batch whenever fewer than kInFlight are ahead of what the
    // client took, until the run ends.
    std::atomic<bool> stop{false};
    std::atomic<bool> sendFailed{false};
    std::thread streamer([&] {
        int64_t sent = 0;
        while (!stop.load(std::memory_order_relaxed)) {
            if (sent - game.counter.taken.load(std::memory_order_relaxed) >= kInFlight * kBatch) {
                std::this_thread::yield();
                continue;
            }
            if (!server.sendRaw(batch())) {
                sendFailed = true;
                return;
            }
            sent += kBatch;
        }
    });
    for (auto _ : state) {
        const int64_t target = game.counter.taken.load(std::memory_order_relaxed) + kBatch;
        while (game.counter.taken.load(std::memory_order_relaxed) < target && !sendFailed)
            game.runtime.step(0.0);
    }
    stop = true;
    streamer.join();
    if (sendFailed) state.SkipWithError("the server could not send");
    state.SetItemsProcessed(state.iterations() * kBatch);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * batch().size()));
}
BENCHMARK(BM_LoopbackToHandlers)->UseRealTime();

// The same bytes through the frame decoder into the controller and the context, no socket.
void BM_DecoderToHandlers(benchmark::State& state) {
    Game game;
    net::CNetRecvMsgBuilder builder(&net::GameServerNetController::HandleMessage);
    net::NetStreamReader reader;
    reader.HandleMessage(&builder);
    for (auto _ : state) {
        if (!reader.DidReadData(batch().data(), batch().size())) state.SkipWithError("broke");
    }
    if (game.counter.taken.load() != state.iterations() * kBatch) state.SkipWithError("lost");
    state.SetItemsProcessed(state.iterations() * kBatch);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * batch().size()));
}
BENCHMARK(BM_DecoderToHandlers)->UseRealTime();

// The raw frame decoder over the same bytes, each message only counted.
void BM_RawDecoder(benchmark::State& state) {
    int64_t frames = 0;
    net::CNetRecvMsgBuilder builder([&](const net::CNetRecvMsg& m) {
        ++frames;
        benchmark::DoNotOptimize(m.m_DataMsg);
    });
    net::NetStreamReader reader;
    reader.HandleMessage(&builder);
    for (auto _ : state) {
        if (!reader.DidReadData(batch().data(), batch().size())) state.SkipWithError("broke");
    }
    if (frames != state.iterations() * kBatch) state.SkipWithError("lost");
    state.SetItemsProcessed(state.iterations() * kBatch);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * batch().size()));
}
BENCHMARK(BM_RawDecoder)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    return bench::runWithRatios(argc, argv, [](bench::RatioReporter& reporter) {
        std::printf("\nTime relative to the raw frame decoder (1.00x = as fast as the decoder):\n");
        std::printf("  %d messages, %zu bytes per batch\n", kBatch, batch().size());
        reporter.ratio("loopback peer streaming to the handlers / raw decoder",
                       "BM_LoopbackToHandlers/real_time", "BM_RawDecoder/real_time");
        reporter.ratio("decoder to the handlers, no socket / raw decoder",
                       "BM_DecoderToHandlers/real_time", "BM_RawDecoder/real_time");
    });
}
