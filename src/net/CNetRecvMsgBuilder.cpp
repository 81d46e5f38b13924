#include "net/CNetRecvMsgBuilder.h"

namespace net {

void CNetRecvMsgBuilder::HandleMessage(int32_t msgId, int32_t /*dataType*/,
                                       const MemoryStreamEx& body) {
    struct ClearAfter {
        CNetRecvMsg& msg;
        ~ClearAfter() { msg = CNetRecvMsg{}; }
    } clear{clientNetMsg};
    clientNetMsg.m_nMsgID = msgId;
    clientNetMsg.m_DataMsg = &body;
    if (handleDelegate) handleDelegate(clientNetMsg);
}

}  // namespace net
