#pragma once

#include <cstdint>
#include <span>

#include "net/MemoryStreamEx.h"

namespace net {

// A received message: its id and its body. Valid only during the handler's call: the record
// is cleared afterwards and the body's buffer is reused for the next frame. A handler that
// needs the bytes later copies them.
struct CNetRecvMsg {
    int32_t m_nMsgID = 0;
    const MemoryStreamEx* m_DataMsg = nullptr;
};

// A received message seen where its bytes lie, as a batch handler gets it (CNetRecvBatch):
// the id and the body's bytes, valid only during the handler's call, like CNetRecvMsg.
struct CNetRecvMsgView {
    int32_t m_nMsgID = 0;
    uint32_t length = 0;  // of the body
    const uint8_t* body = nullptr;

    std::span<const uint8_t> bytes() const { return {body, length}; }
};

}  // namespace net
