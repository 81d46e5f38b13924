// Feeds arbitrary bytes to the frame reader as a peer would, cut into arrivals. The first
// byte says how many of the following bytes give arrival sizes (used in turn, each plus one);
// the rest is the received stream. Some handlers throw or reset the reader, as real ones may.
// Whatever arrives, the reader must deliver only bodies it could have received, keep at most
// one incomplete frame waiting, and, once broken, deliver nothing until a reset.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>

#include "engine/Log.h"
#include "net/CNetRecvMsgBuilder.h"
#include "net/NetStreamReader.h"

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

    net::CNetRecvMsgBuilder builder;
    net::NetStreamReader reader;
    bool mayDeliver = true;
    builder.HandleDelegate([&](const net::CNetRecvMsg& m) {
        if (!mayDeliver || m.m_DataMsg == nullptr) std::abort();
        if (m.m_nMsgID < INT16_MIN || m.m_nMsgID > INT16_MAX) std::abort();
        if (m.m_DataMsg->length() > 65535) std::abort();
        if (m.m_nMsgID % 13 == 0) throw std::runtime_error("handler failure");
        if (m.m_nMsgID % 17 == 0) reader.Reset();
    });
    reader.HandleMessage(&builder);

    std::size_t pos = 0;
    std::size_t turn = 0;
    while (pos < streamSize) {
        std::size_t n = cutCount == 0 ? streamSize : std::size_t{cuts[turn++ % cutCount]} + 1;
        if (n > streamSize - pos) n = streamSize - pos;
        const bool wasBroken = reader.broken();
        mayDeliver = !wasBroken;
        const bool ok = reader.DidReadData(stream + pos, n);
        if (ok == reader.broken()) std::abort();
        if (wasBroken && ok) std::abort();
        if (reader.pending() > 2 + 20480 - 1) std::abort();
        pos += n;
        // The owner releases a broken connection now and then, which resets the reader.
        if (!ok && turn % 2 == 0) reader.Reset();
    }
    return 0;
}
