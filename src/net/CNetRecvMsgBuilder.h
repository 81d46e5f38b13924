#pragma once

#include <cstdint>
#include <functional>

#include "net/CNetRecvMsg.h"
#include "net/MemoryStreamEx.h"

namespace net {

using OnHandleOneMessage = std::function<void(const CNetRecvMsg&)>;

// Carries each decoded message to the message handler in one reused record.
class CNetRecvMsgBuilder {
public:
    CNetRecvMsgBuilder() = default;
    explicit CNetRecvMsgBuilder(OnHandleOneMessage handler) : handleDelegate(std::move(handler)) {}

    void HandleDelegate(OnHandleOneMessage handler) { handleDelegate = std::move(handler); }

    // Fills the record, calls the handler, then clears the record (id 0, no body), also when
    // the handler throws. `dataType` is always 0 and unused.
    void HandleMessage(int32_t msgId, int32_t /*dataType*/, const MemoryStreamEx& body) {
        struct ClearAfter {
            CNetRecvMsg& msg;
            ~ClearAfter() { msg = CNetRecvMsg{}; }
        } clear{clientNetMsg};
        clientNetMsg.m_nMsgID = msgId;
        clientNetMsg.m_DataMsg = &body;
        if (handleDelegate) handleDelegate(clientNetMsg);
    }

private:
    CNetRecvMsg clientNetMsg;
    OnHandleOneMessage handleDelegate;
};

}  // namespace net
