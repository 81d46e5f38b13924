#include "peer/GameServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>

#include "net/MemoryStreamEx.h"
#include "net/NetStreamWriter.h"
#include "net/ZXStreamWriter.h"

namespace peer {
namespace {
constexpr int16_t kHeartbeat = 513;
constexpr int16_t kHeartbeatAnswer = 514;
constexpr int16_t kLoginRequest = 101;
constexpr int16_t kCharacterGet = 201;
constexpr int16_t kResult = 99;
}  // namespace

std::vector<uint8_t> GameServer::eventResult(int16_t msgId, int32_t resultCode) {
    using W = net::Utils::ZXStreamWriter;
    net::MemoryStreamEx s;
    W::writeInt16(s, msgId);
    W::writeInt32(s, resultCode);
    W::writeInt64(s, 4242);
    W::writeStr(s, "peer");
    W::writeByte(s, 2);
    W::writeInt32(s, 30);
    return s.toArray();
}

void GameServer::answerLogin(int32_t loginResult, bool serverFull) {
    std::lock_guard lock(lock_);
    answerLogin_ = true;
    loginResult_ = loginResult;
    serverFull_ = serverFull;
}

GameServer::GameServer() {
    listenFd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (listenFd_ < 0 || ::bind(listenFd_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 ||
        ::listen(listenFd_, 8) != 0) {
        throw std::runtime_error("game peer: cannot listen on loopback");
    }
    socklen_t length = sizeof a;
    ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&a), &length);
    port_ = ntohs(a.sin_port);
    wakeFd_ = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    thread_ = std::thread(&GameServer::run, this);
}

GameServer::~GameServer() {
    {
        std::lock_guard lock(lock_);
        stopping_ = true;
    }
    const uint64_t one = 1;
    [[maybe_unused]] const ssize_t n = ::write(wakeFd_, &one, sizeof one);
    thread_.join();
    dropClient();
    if (listenFd_ >= 0) ::close(listenFd_);
    ::close(wakeFd_);
}

void GameServer::run() {
    std::vector<uint8_t> pending;
    for (;;) {
        int listenFd = -1;
        int clientFd = -1;
        bool stalled = false;
        if (takeRequests()) continue;
        sendDue(pending);
        {
            std::lock_guard lock(lock_);
            if (stopping_) return;
            listenFd = listenFd_;
            clientFd = clientFd_;
            stalled = stalled_;
        }
        pollfd fds[3] = {{wakeFd_, POLLIN, 0},
                         {listenFd, static_cast<short>(listenFd >= 0 ? POLLIN : 0), 0},
                         {clientFd, static_cast<short>(clientFd >= 0 && !stalled ? POLLIN : 0), 0}};
        if (::poll(fds, 3, 20) < 0 && errno != EINTR) return;
        if (fds[0].revents != 0) {
            uint64_t value = 0;
            [[maybe_unused]] const ssize_t n = ::read(wakeFd_, &value, sizeof value);
        }
        if (listenFd >= 0 && (fds[1].revents & POLLIN) != 0) {
            const int fd = ::accept4(listenFd, nullptr, nullptr, SOCK_CLOEXEC);
            if (fd >= 0) {
                dropClient();  // one client at a time: the newest wins
                due_.clear();
                std::lock_guard lock(lock_);
                clientFd_ = fd;
                ++connections_;
                pending.clear();
                changed_.notify_all();
            }
        }
        if (clientFd >= 0 && !stalled && (fds[2].revents & (POLLIN | POLLHUP | POLLERR)) != 0) {
            uint8_t buffer[4096];
            const ssize_t n = ::recv(clientFd, buffer, sizeof buffer, 0);
            if (n <= 0) {
                dropClient();
                due_.clear();
                continue;
            }
            pending.insert(pending.end(), buffer, buffer + n);
            readFrames(pending);
        }
    }
}

void GameServer::readFrames(std::vector<uint8_t>& pending) {
    std::size_t at = 0;
    while (pending.size() - at >= 2) {
        const std::size_t length = (static_cast<std::size_t>(pending[at]) << 8) | pending[at + 1];
        if (length < 3) {  // not a frame: nothing after it can be read
            pending.clear();
            return;
        }
        if (pending.size() - at < 2 + length) break;
        Message m;
        m.compressed = pending[at + 2] == 1;
        m.id = static_cast<int16_t>((pending[at + 3] << 8) | pending[at + 4]);
        m.body.assign(pending.begin() + static_cast<std::ptrdiff_t>(at + 5),
                      pending.begin() + static_cast<std::ptrdiff_t>(at + 2 + length));
        at += 2 + length;
        bool answer = false;
        bool login = false, full = false;
        int32_t result = 0;
        std::chrono::milliseconds delay{0};
        const int16_t id = m.id;
        const std::vector<uint8_t> request = m.body;
        std::optional<std::vector<GameScenario::Action>> scripted;
        {
            std::lock_guard lock(lock_);
            answer = answer_ && m.id == kHeartbeat;
            if (scenario_ && scenario_->answers(id)) scripted = scenario_->answer(id);
            login = answerLogin_ && !(scenario_ && scenario_->answers(id));
            result = loginResult_;
            full = serverFull_;
            delay = delay_;
            m.at = std::chrono::steady_clock::now();
            received_.push_back(std::move(m));
            changed_.notify_all();
        }
        // The answers, due `delay_` after the message they answer came.
        const auto due = std::chrono::steady_clock::now() + delay;
        if (answer) due_.push_back(Due{due, kHeartbeatAnswer, {}, false});
        if (scripted) {
            for (const GameScenario::Action& a : *scripted) {
                due_.push_back(
                    Due{due, a.id, a.close ? std::vector<uint8_t>() : a.bodyFor(request), a.close});
                if (a.close) break;
            }
        }
        if (login && id == kLoginRequest)
            due_.push_back(Due{due, kResult, eventResult(kLoginRequest, result), false});
        if (login && id == kCharacterGet) {
            if (full) {
                due_.push_back(Due{due, kResult, eventResult(kCharacterGet, 0), false});
            } else {
                // One character: role id 1, "hero", profession 1, sex 1, level 1.
                const std::vector<uint8_t> characters = {0, 1, 0,   0,   0,   0,   0, 0, 0, 1,
                                                         0, 4, 'h', 'e', 'r', 'o', 1, 1, 0, 1};
                due_.push_back(Due{due, kCharacterList, characters, false});
                due_.push_back(Due{due, kHeartbeatAnswer, {}, false});
            }
        }
        if (!sendDue(pending)) {
            pending.clear();
            return;
        }
    }
    pending.erase(pending.begin(), pending.begin() + static_cast<std::ptrdiff_t>(at));
}

bool GameServer::sendDue(std::vector<uint8_t>& pending) {
    // The oldest answer held is due: it and every later one go together.
    if (due_.empty() || due_.front().at > std::chrono::steady_clock::now()) return true;
    while (!due_.empty()) {
        Due d = std::move(due_.front());
        due_.pop_front();
        if (d.close) {
            dropClient();
            due_.clear();
            pending.clear();
            return false;
        }
        send(d.id, d.body);
    }
    return true;
}

bool GameServer::send(int16_t id, std::span<const uint8_t> body, std::size_t pieceSize) {
    net::NetStreamWriter writer;
    const std::vector<uint8_t> frame = writer.MakeStream(id, body);
    if (frame.empty()) return false;
    return writeAll(frame, pieceSize);
}

bool GameServer::sendRaw(std::span<const uint8_t> bytes, std::size_t pieceSize) {
    return writeAll(bytes, pieceSize);
}

bool GameServer::writeAll(std::span<const uint8_t> bytes, std::size_t pieceSize) {
    std::lock_guard sending(sendLock_);
    int fd = -1;
    {
        std::lock_guard lock(lock_);
        fd = clientFd_;
    }
    if (fd < 0) return false;
    {
        std::lock_guard lock(lock_);
        ++sent_;
    }
    const std::size_t piece = pieceSize > 0 ? pieceSize : bytes.size();
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        const std::size_t count = std::min(piece, bytes.size() - sent);
        const ssize_t n = ::send(fd, bytes.data() + sent, count, MSG_NOSIGNAL);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        sent += static_cast<std::size_t>(n);
        if (pieceSize > 0 && sent < bytes.size()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    return true;
}

void GameServer::dropClient() {
    std::lock_guard sending(sendLock_);
    std::lock_guard lock(lock_);
    if (clientFd_ >= 0) {
        ::shutdown(clientFd_, SHUT_RDWR);
        ::close(clientFd_);
        clientFd_ = -1;
    }
    changed_.notify_all();
}

// The server's thread closes the sockets it waits on, so that a socket is never closed
// under a call that still uses it (a listener closed that way would go on accepting).
bool GameServer::takeRequests() {
    bool close = false;
    {
        std::lock_guard lock(lock_);
        if (refuseRequested_ && listenFd_ >= 0) {
            ::close(listenFd_);
            listenFd_ = -1;
            changed_.notify_all();
        }
        close = closeRequested_;
        closeRequested_ = false;
    }
    if (close) dropClient();
    return close;
}

void GameServer::request(bool& flag, const std::function<bool()>& done) {
    std::unique_lock lock(lock_);
    flag = true;
    const uint64_t one = 1;
    [[maybe_unused]] const ssize_t n = ::write(wakeFd_, &one, sizeof one);
    changed_.wait_for(lock, std::chrono::seconds(5), done);
}

void GameServer::closeClient() {
    request(closeRequested_, [&] { return clientFd_ < 0; });
}

void GameServer::refuse() {
    request(refuseRequested_, [&] { return listenFd_ < 0; });
}

void GameServer::stall(bool stalled) {
    std::lock_guard lock(lock_);
    stalled_ = stalled;
}

void GameServer::delayAnswers(std::chrono::milliseconds delay) {
    std::lock_guard lock(lock_);
    delay_ = delay;
}

void GameServer::answerHeartbeats(bool answer) {
    std::lock_guard lock(lock_);
    answer_ = answer;
}

bool GameServer::waitConnected(std::chrono::milliseconds timeout) {
    std::unique_lock lock(lock_);
    return changed_.wait_for(lock, timeout, [&] { return clientFd_ >= 0; });
}

bool GameServer::waitFor(int16_t id, std::size_t count, std::chrono::milliseconds timeout) {
    std::unique_lock lock(lock_);
    return changed_.wait_for(lock, timeout, [&] {
        std::size_t seen = 0;
        for (const Message& m : received_) seen += m.id == id ? 1 : 0;
        return seen >= count;
    });
}

std::vector<GameServer::Message> GameServer::received() const {
    std::lock_guard lock(lock_);
    return received_;
}

void GameServer::play(GameScenario scenario) {
    std::lock_guard lock(lock_);
    scenario_ = std::move(scenario);
}

std::size_t GameServer::scenarioPending() const {
    std::lock_guard lock(lock_);
    return scenario_ ? scenario_->pending() : 0;
}

std::size_t GameServer::sentCount() const {
    std::lock_guard lock(lock_);
    return sent_;
}

std::size_t GameServer::connections() const {
    std::lock_guard lock(lock_);
    return connections_;
}

}  // namespace peer
