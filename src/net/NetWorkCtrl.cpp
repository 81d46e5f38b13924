/*
 * Runs one TCP connection at a time. Connect resolves the address and starts a thread that
 * completes the connect and then appends what it receives to a shared stream; Update drains that
 * stream through the reader, whose handlers run inside it, and reports a failed or lost connection
 * to the listeners. The thread works on Shared and Attempt alone, so a release can abandon it
 * without waiting for its end. The state lock is the innermost: it is taken while the stream, send
 * or attempt lock is held, and no other lock is taken under it.
 */
#include "net/NetWorkCtrl.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <exception>
#include <mutex>
#include <system_error>

#include "engine/Log.h"
#include "net/IPV6Helper.h"

namespace net {
namespace {

std::string errorText(int err) {
    return std::strerror(err);
}

std::string errorName(int err) {
    const char* name = strerrorname_np(err);
    return name != nullptr ? name : std::to_string(err);
}

}  // namespace

// Held by shared_ptr from the controller and from each attempt's thread, so it outlives whichever
// ends first.
struct NetWorkCtrl::Shared {
    std::mutex streamLock;  // guards m_ComunicationMem
    MemoryStreamEx m_ComunicationMem;
    std::mutex m_SendQueue;        // the send lock
    mutable std::mutex stateLock;  // guards the state and the error code
    ClientNetWorkState m_NetWorkState;
    int32_t m_socketErrorCode = 0;  // written before state 4, under the same lock
};

// One connection try and its socket, owned jointly by m_ClientSocket and the attempt's thread.
// While either holds it the descriptor stays open, so its number cannot pass to another socket
// under a running call.
struct NetWorkCtrl::Attempt {
    int fd = -1;
    int cancelFd = -1;  // wakes the thread out of a pending connect
    sockaddr_storage address{};
    socklen_t addressLength = 0;
    std::string host;
    uint16_t port = 0;
    EClientNetWorkServerType serverType = EClientNetWorkServerType::LOGIN;
    dNetConnectCallBack callback;

    std::mutex lock;                   // a release and the connect's completion exclude each other
    std::atomic<bool> stopped{false};  // released: the thread writes nothing more
    std::atomic<bool> connected{false};
    // Held apart from the attempt: a retired thread is watched through this flag alone, which does
    // not keep the socket open.
    std::shared_ptr<std::atomic<bool>> finished = std::make_shared<std::atomic<bool>>(false);

    ~Attempt() {
        // The last owner closes: the main thread never closes a socket its thread still uses.
        if (fd >= 0 && ::close(fd) != 0) engine::Log::error("{}", errorText(errno));
        if (cancelFd >= 0) ::close(cancelFd);
    }
};

NetWorkCtrl::NetWorkCtrl() : shared_(std::make_shared<Shared>()) {}

NetWorkCtrl::~NetWorkCtrl() {
    // Tells the thread to stop and moves it to retired_, where the blocking join that follows
    // finds it.
    if (m_ClientSocket) ReleaseSocket();
    joinFinishedThreads(true);
}

void NetWorkCtrl::init(OnHandleOneMessage handler) {
    m_RecvBuilder.HandleDelegate(std::move(handler));
    m_Reader.HandleMessage(&m_RecvBuilder);
}

void NetWorkCtrl::setState(int32_t value) {
    std::lock_guard lock(shared_->stateLock);
    shared_->m_NetWorkState.value = value;
}

int32_t NetWorkCtrl::state() const {
    std::lock_guard lock(shared_->stateLock);
    return shared_->m_NetWorkState.value;
}

bool NetWorkCtrl::IsConnected() const {
    return m_ClientSocket && m_ClientSocket->connected;
}

void NetWorkCtrl::RegisterNetWorkStateLister(dNetWorkStateCallBack callback) {
    m_StateCallBack.add(std::move(callback));
}

void NetWorkCtrl::UnRegisterNetWorkStateLister(const dNetWorkStateCallBack& callback) {
    m_StateCallBack.remove(callback);
}

void NetWorkCtrl::SetSocketSendNoDeley(bool flag) {
    // Without a socket the wish is dropped, not kept for the next connection.
    if (!m_ClientSocket) return;
    const int value = flag ? 1 : 0;
    if (::setsockopt(m_ClientSocket->fd, IPPROTO_TCP, TCP_NODELAY, &value, sizeof value) != 0) {
        engine::Log::error("{}", errorText(errno));
    }
}

// True means only that the attempt's thread has started. Success arrives later through the
// callback and the NORMAL state; a connect that fails on the thread changes no state and calls
// nothing.
bool NetWorkCtrl::Connect(const std::string& host, uint16_t port, dNetConnectCallBack callback,
                          EClientNetWorkServerType serverType) {
    // Besides ending the old connection, this moves its thread out of m_receiveThread: assigning
    // to a std::thread that is still joinable would terminate the program.
    ReleaseSocket();
    m_server_type = serverType;
    m_ConnectCallBack = std::move(callback);

    const std::string portText = std::to_string(port);
    int family = AF_INET;
    const std::string target = IPV6Helper::getIPType(host, portText, family);
    const int fd = ::socket(family, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        engine::Log::error("{}", errorText(errno));
        return false;
    }
    auto attempt = std::make_shared<Attempt>();
    // From here the attempt owns the descriptor, so the early returns below need not close it.
    attempt->fd = fd;
    attempt->host = target;
    attempt->port = port;
    attempt->serverType = serverType;
    attempt->callback = m_ConnectCallBack;
    m_ClientSocket = attempt;
    engine::Log::info("Established Socket {}", target);
    // Set before the thread exists, or it could overwrite the NORMAL that a fast connect has
    // already written.
    setState(ClientNetWorkState::CONNECTING);

    // Begin the connect: resolve here, complete on the attempt's own thread.
    addrinfo hints{};
    // The same family as the socket's, so that the address found fits it. Only the first result is
    // tried.
    hints.ai_family = family;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_NUMERICSERV;
    addrinfo* found = nullptr;
    const int rc = ::getaddrinfo(target.c_str(), portText.c_str(), &hints, &found);
    if (rc != 0 || found == nullptr) {
        engine::Log::error("{}", rc == EAI_SYSTEM ? errorText(errno) : gai_strerror(rc));
        return false;
    }
    std::memcpy(&attempt->address, found->ai_addr, found->ai_addrlen);
    attempt->addressLength = found->ai_addrlen;
    ::freeaddrinfo(found);

    // The connect must not block: the thread waits in poll for either its completion or this
    // descriptor.
    attempt->cancelFd = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    const int flags = ::fcntl(fd, F_GETFL);
    if (attempt->cancelFd < 0 || flags < 0 || ::fcntl(fd, F_SETFL, flags | O_NONBLOCK) != 0) {
        engine::Log::error("{}", errorText(errno));
        return false;
    }
    try {
        m_receiveThread = std::thread(&NetWorkCtrl::attemptThread, shared_, attempt);
    } catch (const std::system_error& e) {
        engine::Log::error("{}", e.what());
        return false;
    }
    return true;
}

void NetWorkCtrl::attemptThread(std::shared_ptr<Shared> shared, std::shared_ptr<Attempt> a) {
    // Raises the flag on every way out of the function, so that joinFinishedThreads(false) can
    // tell a thread it may join without a long wait.
    struct Finished {
        std::atomic<bool>& flag;
        ~Finished() { flag = true; }
    } finished{*a->finished};
    // An exception that left the thread's function would end the program.
    try {
        if (::connect(a->fd, reinterpret_cast<const sockaddr*>(&a->address), a->addressLength) !=
            0) {
            if (errno != EINPROGRESS) return;  // refused at once: as silent as a late refusal
            pollfd fds[2] = {{a->fd, POLLOUT, 0}, {a->cancelFd, POLLIN, 0}};
            while (::poll(fds, 2, -1) < 0) {
                if (errno != EINTR) return;
            }
            // Cancellation is looked at first: a release wins over a connect that completed at the
            // same moment.
            if (fds[1].revents != 0 || a->stopped) return;
            int err = 0;
            socklen_t length = sizeof err;
            // A writable socket says only that the connect is over; SO_ERROR tells whether it
            // succeeded.
            if (::getsockopt(a->fd, SOL_SOCKET, SO_ERROR, &err, &length) != 0 || err != 0) return;
        }
        // Receiving blocks from here on.
        const int flags = ::fcntl(a->fd, F_GETFL);
        // Left non-blocking, an idle recv would fail with EAGAIN and be taken for a lost
        // connection.
        if (flags < 0 || ::fcntl(a->fd, F_SETFL, flags & ~O_NONBLOCK) != 0) return;
        if (!ConnectCallback(*shared, *a)) return;
        // An INFO connection has no receive loop: its thread ends here, while m_ClientSocket keeps
        // the socket open.
        if (a->serverType != EClientNetWorkServerType::INFO) ReveiveSorket(*shared, *a);
    } catch (const std::exception& e) {
        engine::Log::error("{}", e.what());
    }
}

// Runs on the attempt's thread. With a.lock held throughout, a release either comes first and
// makes this return false, or waits until the callback has returned. The callback must therefore
// not release this connection itself, since the lock is not recursive.
bool NetWorkCtrl::ConnectCallback(Shared& shared, Attempt& a) {
    std::lock_guard lock(a.lock);
    if (a.stopped) return false;  // a release abandoned this attempt
    a.connected = true;
    {
        std::lock_guard stateLock(shared.stateLock);
        shared.m_NetWorkState.value = ClientNetWorkState::NORMAL;
    }
    if (a.callback) a.callback(true);
    return true;
}

void NetWorkCtrl::ReveiveSorket(Shared& shared, Attempt& a) {
    uint8_t m_receivebuff[RECEIVE_BUFFER_SIZE];  // one per thread: an old and a new may overlap
    const auto lost = [&](int32_t code) {
        std::lock_guard lock(shared.stateLock);
        // ReleaseSocket sets stopped before it takes the state lock to write NOT_CONNECT. So
        // either this test sees the release, or the state written below is overwritten by it.
        if (a.stopped) return;
        shared.m_socketErrorCode = code;
        shared.m_NetWorkState.value = ClientNetWorkState::ON_DISCONNECTED;
    };
    for (;;) {
        // Also paces the loop after the peer has closed, when recv returns 0 at once each time.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        if (a.stopped || !a.connected) return;
        const ssize_t n = ::recv(a.fd, m_receivebuff, sizeof m_receivebuff, 0);
        if (n > 0) {
            std::lock_guard lock(shared.streamLock);
            // Tested again under the stream lock: a release sets stopped before it clears the
            // stream, so late bytes are either dropped here or cleared there.
            if (a.stopped) return;
            shared.m_ComunicationMem.setPosition(shared.m_ComunicationMem.length());
            shared.m_ComunicationMem.write(m_receivebuff, 0, static_cast<std::size_t>(n));
        } else if (n == 0) {
            // The peer closed; receiving goes on returning nothing until the release.
            lost(0);
        } else if (errno != EINTR) {
            // Copied at once, since later calls may change errno.
            const int err = errno;
            if (a.stopped) return;
            a.connected = false;
            engine::Log::error("网络异常:{}", errorName(err));
            lost(err);
            return;
        }
    }
}

void NetWorkCtrl::Update(float unscaledDeltaTime) {
    {
        // Held through the whole delivery: handlers read plain bodies in place in this stream, and
        // an append by the receive thread could move them.
        std::lock_guard lock(shared_->streamLock);
        struct Draining {
            bool& flag;
            ~Draining() { flag = false; }
        } draining{draining_};
        // Tells a ReleaseSocket called from a handler that this thread already holds the stream
        // lock.
        draining_ = true;
        MemoryStreamEx& received = shared_->m_ComunicationMem;
        if (received.length() > 0) {
            const bool whole = m_Reader.DidReadData(received.bytes().data(), received.length());
            // Nothing is lost here: the reader has copied an incomplete last frame into its own
            // buffer.
            received.Clear();
            if (!whole && m_ClientSocket) {
                // Framing is lost: nothing that follows can be read. Lost like a socket error.
                std::lock_guard stateLock(shared_->stateLock);
                if (!m_ClientSocket->stopped) {
                    shared_->m_socketErrorCode = EPROTO;
                    shared_->m_NetWorkState.value = ClientNetWorkState::ON_DISCONNECTED;
                }
            }
        }
    }
    joinFinishedThreads(false);

    _checkStateInterval += unscaledDeltaTime;
    if (_checkStateInterval <= CHECK_STATE_INTERVAL) return;
    _checkStateInterval = 0.0f;
    int32_t current = 0;
    int32_t code = 0;
    {
        // State and code are copied together so that they match, and the lock is let go before the
        // listeners run, as they may call Connect or ReleaseSocket, which take it.
        std::lock_guard lock(shared_->stateLock);
        current = shared_->m_NetWorkState.value;
        code = shared_->m_socketErrorCode;
    }
    if (current < ClientNetWorkState::ON_CONNECTED_FAILED) return;
    engine::Log::info("update-->net state-->{}-->m_ClientSocket-->{}", current, describeSocket());
    const std::shared_ptr<Attempt> reported = m_ClientSocket;  // held: no address reuse
    m_StateCallBack.fire(current, code);
    // A callback that already began a new connection keeps it.
    if (m_ClientSocket == reported || !m_ClientSocket) ReleaseSocket();
}

std::string NetWorkCtrl::describeSocket() const {
    if (!m_ClientSocket) return "none";
    return "fd " + std::to_string(m_ClientSocket->fd) + " " + m_ClientSocket->host + ":" +
           std::to_string(m_ClientSocket->port);
}

// Can be called repeatedly: the move leaves m_ClientSocket null, so a second call only resets the
// state and the buffers. The order matters: stopped is set before the thread is woken and before
// state and stream are reset, so that the old thread cannot write into what the next connection
// uses.
void NetWorkCtrl::ReleaseSocket() {
    if (std::shared_ptr<Attempt> a = std::move(m_ClientSocket)) {
        {
            std::lock_guard lock(a->lock);  // waits out a completing connect's callback
            a->stopped = true;
        }
        // Still -1 when Connect gave up before creating it. The written count stays readable, so a
        // thread that has not yet reached poll is woken as well.
        if (a->cancelFd >= 0) {
            const uint64_t one = 1;
            [[maybe_unused]] const ssize_t n = ::write(a->cancelFd, &one, sizeof one);
        }
        // Wakes a blocked receive; the socket is closed by whoever lets go of it last.
        if (::shutdown(a->fd, SHUT_RDWR) != 0) engine::Log::error("{}", errorText(errno));
        engine::Log::info("Shutdown Socket");
        if (m_receiveThread.joinable()) {
            retired_.push_back({std::move(m_receiveThread), a->finished});
        }
    }
    {
        std::lock_guard lock(shared_->stateLock);
        shared_->m_NetWorkState.value = ClientNetWorkState::NOT_CONNECT;
        shared_->m_socketErrorCode = 0;
    }
    m_Reader.Reset();
    m_Writer.Reset();
    // What was received belongs to the connection just ended: never read it as the start of
    // the next one.
    if (draining_) {
        // Called from a handler inside Update: locking again would deadlock. Clear keeps the
        // buffer, so the message being handled can still be read.
        shared_->m_ComunicationMem.Clear();
    } else {
        std::lock_guard lock(shared_->streamLock);
        shared_->m_ComunicationMem.Clear();
    }
}

// With `all` it blocks until each retired thread has ended; otherwise it passes over those still
// running, so that Update does not wait for them.
void NetWorkCtrl::joinFinishedThreads(bool all) {
    for (auto it = retired_.begin(); it != retired_.end();) {
        if (all || *it->finished) {
            it->thread.join();
            it = retired_.erase(it);
        } else {
            ++it;
        }
    }
}

bool NetWorkCtrl::SendBinMessage(int32_t msgId, std::span<const uint8_t> body) {
    m_streamBuff.Clear();
    m_streamBuff.write(body);
    return SendMessage(msgId, &m_streamBuff);
}

// True means the kernel took the whole frame, not that the peer received it. After a false from a
// failed send, part of the frame may already be on its way.
bool NetWorkCtrl::SendMessage(int32_t msgId, const MemoryStreamEx* body) {
    const std::vector<uint8_t> frame = m_Writer.MakeStream(msgId, body);
    if (frame.empty()) return false;  // refused, logged by the writer
    // Held until the last byte is sent, so that two frames cannot interleave. The state lock is
    // held only for the test, not across a send that may block.
    std::lock_guard sendLock(shared_->m_SendQueue);
    {
        std::lock_guard stateLock(shared_->stateLock);
        if (shared_->m_NetWorkState.value != ClientNetWorkState::NORMAL) return false;
    }
    if (!m_ClientSocket) return false;
    std::size_t sent = 0;
    // send may take less than asked: if 1800 of 3000 bytes go, the next round sends 1200 from
    // offset 1800. MSG_NOSIGNAL turns a closed peer into an error return instead of a SIGPIPE.
    while (sent < frame.size()) {
        const ssize_t n =
            ::send(m_ClientSocket->fd, frame.data() + sent, frame.size() - sent, MSG_NOSIGNAL);
        if (n < 0) {
            if (errno == EINTR) continue;
            engine::Log::info("MsgID-->{}-->发送失败！{}", msgId, errorText(errno));
            return false;
        }
        sent += static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace net
