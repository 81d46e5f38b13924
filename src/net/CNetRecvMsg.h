#pragma once

#include <cstdint>

#include "net/MemoryStreamEx.h"

namespace net {

// A received message: its id and its body. Valid only during the handler's call: the record
// is cleared afterwards and the body's buffer is reused for the next frame. A handler that
// needs the bytes later copies them.
struct CNetRecvMsg {
    int32_t m_nMsgID = 0;
    const MemoryStreamEx* m_DataMsg = nullptr;
};

}  // namespace net
