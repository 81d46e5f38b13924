#pragma once

#include <cstdint>
#include <functional>

#include "net/CNetRecvMsg.h"
#include "net/MemoryStreamEx.h"

namespace net {

using OnHandleOneMessage = std::function<void(const CNetRecvMsg&)>;

// The messages decoded from one arrival, handed over together to a batch handler, which takes
// them in order with next(). A handler that returns before it took them all drops the rest.
class CNetRecvBatch {
public:
    // The messages in [first, end); `stopped` turns true when the reader is reset, which
    // ends the batch.
    CNetRecvBatch(const CNetRecvMsgView* first, const CNetRecvMsgView* end, const bool* stopped)
        : at_(first), end_(end), stopped_(stopped) {}

    // The next message, or null once every message is taken or the reader was reset.
    const CNetRecvMsgView* next() {
        if (at_ == end_ || *stopped_) return nullptr;
        return at_++;
    }

    // Where the next message to take is (the end when none is left).
    const CNetRecvMsgView* position() const { return at_; }
    bool done() const { return at_ == end_ || *stopped_; }
    // Passes over the next message untaken (after a handler failed before taking one).
    void skip() {
        if (at_ != end_) ++at_;
    }

private:
    const CNetRecvMsgView* at_;
    const CNetRecvMsgView* end_;
    const bool* stopped_;
};

using OnHandleMessages = std::function<void(CNetRecvBatch&)>;

// Carries each decoded message to the message handler in one reused record, or the messages
// of an arrival together to a batch handler, which then reads them in place.
class CNetRecvMsgBuilder {
public:
    CNetRecvMsgBuilder() = default;
    explicit CNetRecvMsgBuilder(OnHandleOneMessage handler) : handleDelegate(std::move(handler)) {}

    void HandleDelegate(OnHandleOneMessage handler) { handleDelegate = std::move(handler); }
    // A batch handler takes the place of the one-message handler while it is set.
    void HandleBatchDelegate(OnHandleMessages handler) { batchDelegate = std::move(handler); }
    bool takesBatches() const { return static_cast<bool>(batchDelegate); }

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

    // Hands the batch to the batch handler (set: takesBatches()).
    void HandleMessages(CNetRecvBatch& batch) { batchDelegate(batch); }

private:
    // The reader's road for a run of messages: HandleMessage without the clearing, which the
    // reader does once after the run and before it logs a handler's failure (ClearMessage).
    friend class NetStreamReader;
    void HandleMessageInRun(int32_t msgId, const MemoryStreamEx& body) {
        clientNetMsg.m_nMsgID = msgId;
        clientNetMsg.m_DataMsg = &body;
        if (handleDelegate) handleDelegate(clientNetMsg);
    }
    void ClearMessage() { clientNetMsg = CNetRecvMsg{}; }

    CNetRecvMsg clientNetMsg;
    OnHandleOneMessage handleDelegate;
    OnHandleMessages batchDelegate;
};

}  // namespace net
