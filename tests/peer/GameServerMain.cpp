// The local game server as a program: prints "port <n>" on its first line, waits for a
// client, sends it a few scripted messages (one of them compressed and split into pieces),
// answers its heartbeats, and ends after the given seconds (default 30).
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "net/MemoryStreamEx.h"
#include "net/ZXStreamWriter.h"
#include "peer/GameServer.h"

namespace {

using W = net::Utils::ZXStreamWriter;

std::vector<uint8_t> eventResult() {
    net::MemoryStreamEx s;
    W::writeInt16(s, 101);
    W::writeInt32(s, 1);
    W::writeInt64(s, 4242);
    W::writeStr(s, "peer");
    W::writeByte(s, 2);
    W::writeInt32(s, 30);
    return s.toArray();
}

std::vector<uint8_t> skillCd() {
    net::MemoryStreamEx s;
    W::writeStr(s, "1001");
    W::writeInt32(s, 1500);
    return s.toArray();
}

std::vector<uint8_t> skillProcess(int records) {
    net::MemoryStreamEx s;
    W::writeByte(s, records);
    for (int i = 0; i < records; ++i) {
        for (int64_t v : {int64_t{7}, int64_t{8}, int64_t{900 - i}, int64_t{i}}) {
            W::writeInt64(s, v);
        }
        W::writeInt32(s, 1001);
        W::writeInt32(s, 1);
        W::writeInt32(s, 0);
        W::writeByte(s, 0);
        W::writeByte(s, i % 2);
        W::writeInt32(s, 0);
        W::writeByte(s, 0);
        W::writeFloat(s, 1.5f);
        W::writeFloat(s, 2.5f);
    }
    return s.toArray();
}

}  // namespace

int main(int argc, char** argv) {
    const double seconds = argc > 1 ? std::atof(argv[1]) : 30.0;
    peer::GameServer server;
    std::printf("port %u\n", static_cast<unsigned>(server.port()));
    std::fflush(stdout);

    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    bool scripted = false;
    while (std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        if (!scripted && server.waitConnected(std::chrono::milliseconds(0))) {
            scripted = true;
            server.send(99, eventResult());
            server.send(413, skillCd());
            const std::vector<uint8_t> unknown = {1, 2, 3};
            server.send(7001, unknown);
            server.send(403, skillProcess(40), 100);
        }
    }
    std::printf("messages received %zu\n", server.received().size());
    return 0;
}
