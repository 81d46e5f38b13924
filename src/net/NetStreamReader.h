#pragma once

#include <cstddef>
#include <cstdint>

#include "net/CNetRecvMsgBuilder.h"
#include "net/MemoryStreamEx.h"

namespace net {

// Cuts the received byte stream into frames (see NetStreamWriter for the layout), inflates
// compressed bodies and hands each message, in order, to the builder.
//
// Threads: not synchronised. The owner calls DidReadData and Reset on one thread (the main
// thread, under the lock of the connection's shared receive stream, which a receive thread
// fills); handlers run inside DidReadData on that thread and may call Reset.
class NetStreamReader {
public:
    static constexpr int32_t MIN_FRAME_LENGTH = 3;
    static constexpr int32_t MIN_ZIP_FRAME_LENGTH = 7;
    static constexpr int32_t MAX_FRAME_LENGTH = 20480;

    // The builder to deliver to (not owned). Without one, frames are decoded and dropped.
    void HandleMessage(CNetRecvMsgBuilder* builder) {
        _handleMessage = builder;
        _runEnds = true;
    }

    // Takes newly received bytes and delivers every complete frame among the buffered bytes,
    // in order; an incomplete frame waits for the next call. A handler that throws is logged
    // and the next frame follows.
    //
    // Returns false when the stream is broken: a frame length outside the accepted range was
    // met, the buffered bytes were dropped, and every later arrival is dropped too until
    // Reset(), since what follows can no longer be told apart from the middle of a frame. The
    // owner treats this as a lost connection.
    [[nodiscard]] bool DidReadData(const uint8_t* bytes, std::size_t count);

    // Drops every buffered byte and the broken state (used when the socket is released).
    // Called from a handler, it also ends the delivery of the current arrival.
    void Reset();

    bool broken() const { return _broken; }
    // Bytes of an incomplete frame waiting for the rest.
    std::size_t pending() const { return _currentBuffer.length(); }

private:
    // Delivers the complete frames in data[0, size) and returns the bytes consumed.
    std::size_t consume(const uint8_t* data, std::size_t size);
    // Inflates the compressed frame whose flag byte is at `content`, `length` bytes from
    // there, and hands it to the loop's builder as a message of its record.
    void deliverCompressed(CNetRecvMsgBuilder* builder, const uint8_t* content,
                           std::ptrdiff_t length);
    // Inflates the body of the compressed frame whose flag byte is at `frame` into
    // _msgContent; false (logged) when it cannot be delivered.
    bool inflate(const uint8_t* frame, int32_t length, int32_t msgId);
    [[gnu::cold]] void breakStream(int32_t length);
    [[gnu::cold]] static void handlerFailed(int32_t msgId);

    CNetRecvMsgBuilder* _handleMessage = nullptr;
    // Takes the frames while no builder is set, and drops them.
    CNetRecvMsgBuilder _dropAll;
    // The bytes of the one frame waiting for its rest, from its length field on.
    MemoryStreamEx _currentBuffer;
    // The body being delivered: a plain body is read in place where it arrived, an inflated
    // one from the stream's own buffer.
    MemoryStreamEx _msgContent;
    bool _broken = false;
    bool _reading = false;
    bool _interrupted = false;  // a handler reset the reader during this arrival
    // A handler reset the reader or handed it another builder: the loop's record ends.
    bool _runEnds = false;
};

}  // namespace net
