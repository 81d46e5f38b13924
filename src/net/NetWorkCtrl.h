#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "foundation/Delegate.h"
#include "foundation/HandlerList.h"
#include "net/CNetRecvMsgBuilder.h"
#include "net/ClientNetWorkState.h"
#include "net/MemoryStreamEx.h"
#include "net/NetStreamReader.h"
#include "net/NetStreamWriter.h"

namespace net {

// (state, socket error code): the connection was lost or failed.
using dNetWorkStateCallBack = foundation::Delegate<void(int32_t, int32_t)>;
// The connect completed (always with true; a failed connect calls nothing).
using dNetConnectCallBack = std::function<void(bool)>;

// The one TCP connection to the game server.
//
// Threads:
// - main thread: init, Connect, Update, the sends, ReleaseSocket, IsConnected, the listener
//   list. Update decodes the received bytes and runs the message handlers under the lock of
//   the shared receive stream; a handler may send or release the connection.
// - one thread per connection attempt: it completes the connect (the connect callback runs on
//   it), then, unless the server type is INFO, becomes the receive thread, which appends
//   what arrives to the shared receive stream and sets the state when the connection ends.
// Locks, always taken in this order: the receive stream's, the send lock, the state lock.
// A released attempt's thread writes nothing more (not to the stream, the state or the error
// code); it ends on its own within a few milliseconds and is joined later.
class NetWorkCtrl {
public:
    static constexpr std::size_t RECEIVE_BUFFER_SIZE = 1024;
    static constexpr float CHECK_STATE_INTERVAL = 0.1f;  // seconds between state polls

    NetWorkCtrl();
    ~NetWorkCtrl();
    NetWorkCtrl(const NetWorkCtrl&) = delete;
    NetWorkCtrl& operator=(const NetWorkCtrl&) = delete;

    // The message handler of every received message. Called once, before anything else.
    void init(OnHandleOneMessage handler);

    // Releases the current connection and begins a new one. False (with an error line) when
    // the socket cannot be made, or the host cannot be resolved (the state is then
    // CONNECTING, as after a failed connect). A connect that fails later is silent: no
    // callback, and the state stays CONNECTING.
    bool Connect(const std::string& host, uint16_t port, dNetConnectCallBack callback,
                 EClientNetWorkServerType serverType);

    // Ends the connection: NOT_CONNECT, the frame reader and writer emptied, the error code 0,
    // and the bytes received for it dropped. Logs "Shutdown Socket" when a socket existed.
    void ReleaseSocket();

    // The pump, once a frame: decodes and dispatches what arrived; every 0.1 s of unscaled
    // time reports a failed or lost connection to the state callbacks and releases it. A
    // stream that breaks framing counts as lost (error code EPROTO).
    void Update(float unscaledDeltaTime);

    // Copies the bytes and sends them as the body of one message.
    bool SendBinMessage(int32_t msgId, std::span<const uint8_t> body);
    // Frames and sends one message (no body: an empty one). False when the connection is not
    // NORMAL (silently), the frame is refused, or the write fails (logged).
    bool SendMessage(int32_t msgId, const MemoryStreamEx* body);

    // A socket exists and is connected.
    bool IsConnected() const;
    // The connection state (ClientNetWorkState's values).
    int32_t state() const;

    void RegisterNetWorkStateLister(dNetWorkStateCallBack callback);
    void UnRegisterNetWorkStateLister(const dNetWorkStateCallBack& callback);

    // The TCP no-delay option of the current socket.
    void SetSocketSendNoDeley(bool flag);

private:
    struct Shared;   // what the threads touch: locks, receive stream, state, error code
    struct Attempt;  // one socket and its thread's flags

    static void attemptThread(std::shared_ptr<Shared> shared, std::shared_ptr<Attempt> attempt);
    static bool ConnectCallback(Shared& shared, Attempt& attempt);
    static void ReveiveSorket(Shared& shared, Attempt& attempt);

    void setState(int32_t value);
    std::string describeSocket() const;
    void joinFinishedThreads(bool all);

    EClientNetWorkServerType m_server_type = EClientNetWorkServerType::LOGIN;
    std::shared_ptr<Attempt> m_ClientSocket;  // also the pending connect until it completes
    NetStreamReader m_Reader;
    NetStreamWriter m_Writer;
    CNetRecvMsgBuilder m_RecvBuilder;
    foundation::HandlerList<void(int32_t, int32_t)> m_StateCallBack;
    dNetConnectCallBack m_ConnectCallBack;
    MemoryStreamEx m_streamBuff;
    float _checkStateInterval = 0.0f;
    std::shared_ptr<Shared> shared_;
    std::thread m_receiveThread;
    struct Retired {
        std::thread thread;
        std::shared_ptr<const std::atomic<bool>> finished;
    };
    std::vector<Retired> retired_;
    bool draining_ = false;  // Update holds the receive stream's lock
};

}  // namespace net
