// Feeds arbitrary bytes to the frame reader as a peer would. The first byte says how many of
// the following bytes give arrival sizes (used in turn, each plus one); the rest is the
// received stream.
// - The stream delivered whole and the same stream cut into those arrivals must give the
//   same messages in the same order (ids and bodies) and end equally broken or not: how TCP
//   happens to cut a stream never changes what it means. Some handlers throw, as real ones
//   may; that changes nothing either.
// - Delivered once more with handlers that also reset the reader now and then, and with the
//   owner resetting a broken reader as it releases the connection: the reader delivers only
//   bodies it could have received, keeps at most one incomplete frame waiting, and, once
//   broken, delivers nothing until a reset.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <stdexcept>
#include <utility>
#include <vector>

#include "engine/Log.h"
#include "net/CNetRecvMsgBuilder.h"
#include "net/NetStreamReader.h"

namespace {

using Message = std::pair<int32_t, std::vector<std::uint8_t>>;

struct Delivery {
    std::vector<Message> messages;
    bool broken = false;
};

// Delivers the stream in arrivals of the given sizes (all of it at once when there are
// none), with a handler that records every message and throws for some ids.
Delivery deliver(const std::uint8_t* stream, std::size_t size, const std::uint8_t* cuts,
                 std::size_t cutCount) {
    Delivery out;
    net::CNetRecvMsgBuilder builder;
    net::NetStreamReader reader;
    const auto record = [&](int32_t id, std::span<const std::uint8_t> body) {
        out.messages.emplace_back(id, std::vector<std::uint8_t>(body.begin(), body.end()));
        if (id % 13 == 0) throw std::runtime_error("handler failure");
    };
    builder.HandleDelegate([&](const net::CNetRecvMsg& m) {
        if (m.m_DataMsg == nullptr) std::abort();
        record(m.m_nMsgID, m.m_DataMsg->bytes());
    });
    reader.HandleMessage(&builder);
    std::size_t pos = 0;
    for (std::size_t turn = 0; pos < size; ++turn) {
        std::size_t n = cutCount == 0 ? size : std::size_t{cuts[turn % cutCount]} + 1;
        if (n > size - pos) n = size - pos;
        static_cast<void>(reader.DidReadData(stream + pos, n));  // broken() tells the end
        pos += n;
    }
    out.broken = reader.broken();
    return out;
}

void withResets(const std::uint8_t* stream, std::size_t streamSize, const std::uint8_t* cuts,
                std::size_t cutCount) {
    net::CNetRecvMsgBuilder builder;
    net::NetStreamReader reader;
    bool mayDeliver = true;
    bool resetThisArrival = false;  // a reset ends the arrival: nothing more is delivered
    const auto handle = [&](int32_t id, std::size_t length) {
        if (!mayDeliver || resetThisArrival) std::abort();
        if (id < INT16_MIN || id > INT16_MAX) std::abort();
        if (length > 65535) std::abort();
        if (id % 13 == 0) throw std::runtime_error("handler failure");
        if (id % 17 == 0) {
            reader.Reset();
            resetThisArrival = true;
        }
    };
    builder.HandleDelegate([&](const net::CNetRecvMsg& m) {
        if (m.m_DataMsg == nullptr) std::abort();
        handle(m.m_nMsgID, m.m_DataMsg->length());
    });
    reader.HandleMessage(&builder);

    std::size_t pos = 0;
    std::size_t turn = 0;
    while (pos < streamSize) {
        std::size_t n = cutCount == 0 ? streamSize : std::size_t{cuts[turn++ % cutCount]} + 1;
        if (n > streamSize - pos) n = streamSize - pos;
        const bool wasBroken = reader.broken();
        mayDeliver = !wasBroken;
        resetThisArrival = false;
        const bool ok = reader.DidReadData(stream + pos, n);
        if (ok == reader.broken()) std::abort();
        if (wasBroken && ok) std::abort();
        if (reader.pending() > 2 + 20480 - 1) std::abort();
        pos += n;
        // The owner releases a broken connection now and then, which resets the reader.
        if (!ok && turn % 2 == 0) reader.Reset();
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::setConsoleEnabled(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::size_t cutCount = data[0] % 8;
    if (size < 1 + cutCount) return 0;
    const std::uint8_t* cuts = data + 1;
    const std::uint8_t* stream = data + 1 + cutCount;
    const std::size_t streamSize = size - 1 - cutCount;

    const Delivery whole = deliver(stream, streamSize, nullptr, 0);
    const Delivery cut = deliver(stream, streamSize, cuts, cutCount);
    if (whole.broken != cut.broken || whole.messages != cut.messages) std::abort();

    withResets(stream, streamSize, cuts, cutCount);
    return 0;
}
