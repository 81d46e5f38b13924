#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/Log.h"
#include "net/IPV6Helper.h"
#include "net/NetStreamWriter.h"
#include "net/NetWorkCtrl.h"

namespace {

using net::ClientNetWorkState;
using net::EClientNetWorkServerType;
using Bytes = std::vector<uint8_t>;
using namespace std::chrono_literals;

// A listening socket on a loopback port of the system's choosing.
class Listener {
public:
    Listener() {
        fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(fd_, 8) != 0) {
            throw std::runtime_error("cannot listen on loopback");
        }
        socklen_t length = sizeof a;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &length);
        port_ = ntohs(a.sin_port);
    }
    ~Listener() { close(); }
    void close() {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }
    uint16_t port() const { return port_; }
    // The next connection, or -1 after five seconds.
    int accept() {
        pollfd p{fd_, POLLIN, 0};
        if (::poll(&p, 1, 5000) != 1) return -1;
        return ::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
    }

private:
    int fd_ = -1;
    uint16_t port_ = 0;
};

// One accepted connection, closed at the end.
struct Peer {
    int fd = -1;
    explicit Peer(int f) : fd(f) {}
    ~Peer() { close(); }
    void close() {
        if (fd >= 0) ::close(fd);
        fd = -1;
    }
    void send(const Bytes& b) const {
        ASSERT_EQ(::send(fd, b.data(), b.size(), MSG_NOSIGNAL), static_cast<ssize_t>(b.size()));
    }
    Bytes read(std::size_t n) const {
        Bytes out(n);
        std::size_t got = 0;
        while (got < n) {
            pollfd p{fd, POLLIN, 0};
            if (::poll(&p, 1, 5000) != 1) break;
            const ssize_t r = ::recv(fd, out.data() + got, n - got, 0);
            if (r <= 0) break;
            got += static_cast<std::size_t>(r);
        }
        out.resize(got);
        return out;
    }
    // Closes with a reset instead of an orderly close.
    void reset() {
        linger l{1, 0};
        ::setsockopt(fd, SOL_SOCKET, SO_LINGER, &l, sizeof l);
        close();
    }
};

struct Message {
    int32_t id;
    Bytes body;
    bool operator==(const Message&) const = default;
};

class NetWorkCtrlTest : public ::testing::Test {
protected:
    NetWorkCtrlTest() {
        ctrl.init([this](const net::CNetRecvMsg& m) {
            got.push_back({m.m_nMsgID, m.m_DataMsg->toArray()});
            if (onMessage) onMessage(m);
        });
        ctrl.RegisterNetWorkStateLister(net::dNetWorkStateCallBack(
            foundation::OwnerToken{this, 1},
            [this](int32_t s, int32_t c) { reports.emplace_back(s, c); }));
    }

    bool connect(uint16_t port, EClientNetWorkServerType type = EClientNetWorkServerType::LOGIN) {
        return ctrl.Connect(
            "127.0.0.1", port, [this](bool ok) { connected += ok ? 1 : 100; }, type);
    }

    // Runs frames of `dt` seconds until `done` holds (false after five seconds).
    bool pumpUntil(const std::function<bool()>& done, float dt = 0.0f) {
        const auto deadline = std::chrono::steady_clock::now() + 5s;
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            ctrl.Update(dt);
            std::this_thread::sleep_for(1ms);
        }
        return true;
    }
    void pumpFor(std::chrono::milliseconds time) {
        const auto end = std::chrono::steady_clock::now() + time;
        while (std::chrono::steady_clock::now() < end) {
            ctrl.Update(0.0f);
            std::this_thread::sleep_for(1ms);
        }
    }

    Bytes frame(int32_t id, const Bytes& body) { return writer.MakeStream(id, body); }

    engine::LogCapture capture;
    net::NetWorkCtrl ctrl;
    net::NetStreamWriter writer;
    std::vector<Message> got;
    std::vector<std::pair<int32_t, int32_t>> reports;
    std::function<void(const net::CNetRecvMsg&)> onMessage;
    std::atomic<int> connected{0};
};

TEST_F(NetWorkCtrlTest, ConnectsReceivesFramesAndSends) {
    Listener server;
    EXPECT_EQ(ctrl.state(), ClientNetWorkState::NOT_CONNECT);
    ASSERT_TRUE(connect(server.port()));
    EXPECT_TRUE(capture.contains("Connect IPV6------127.0.0.1&&ipv4"));
    EXPECT_TRUE(capture.contains("Established Socket 127.0.0.1"));
    Peer peer(server.accept());
    ASSERT_GE(peer.fd, 0);
    ASSERT_TRUE(pumpUntil([&] { return connected > 0; }));
    EXPECT_EQ(connected, 1);
    EXPECT_EQ(ctrl.state(), ClientNetWorkState::NORMAL);
    EXPECT_TRUE(ctrl.IsConnected());

    // Frames split over several segments arrive whole and in order.
    const Bytes stream = [&] {
        Bytes s = frame(201, {1, 2, 3});
        const Bytes big = frame(381, Bytes(3000, 'x'));
        s.insert(s.end(), big.begin(), big.end());
        return s;
    }();
    peer.send(Bytes(stream.begin(), stream.begin() + 4));
    std::this_thread::sleep_for(5ms);
    peer.send(Bytes(stream.begin() + 4, stream.end()));
    ASSERT_TRUE(pumpUntil([&] { return got.size() == 2; }));
    EXPECT_EQ(got, (std::vector<Message>{{201, {1, 2, 3}}, {381, Bytes(3000, 'x')}}));

    EXPECT_TRUE(ctrl.SendBinMessage(513, Bytes{9, 8, 7}));
    EXPECT_EQ(peer.read(8), (Bytes{0x00, 0x06, 0x00, 0x02, 0x01, 9, 8, 7}));
    EXPECT_TRUE(ctrl.SendMessage(514, nullptr));
    EXPECT_EQ(peer.read(5), (Bytes{0x00, 0x03, 0x00, 0x02, 0x02}));
    EXPECT_TRUE(reports.empty());
}

TEST_F(NetWorkCtrlTest, PeerCloseIsReportedAtTheNextPollAndReleases) {
    Listener server;
    std::vector<std::pair<int32_t, int32_t>> other;
    const net::dNetWorkStateCallBack second(
        foundation::OwnerToken{&other, 2}, [&](int32_t s, int32_t c) { other.emplace_back(s, c); });
    ctrl.RegisterNetWorkStateLister(second);
    ctrl.UnRegisterNetWorkStateLister(second);

    ASSERT_TRUE(connect(server.port()));
    Peer peer(server.accept());
    ASSERT_TRUE(pumpUntil([&] { return ctrl.state() == ClientNetWorkState::NORMAL; }));
    peer.close();
    ASSERT_TRUE(pumpUntil([&] { return ctrl.state() == ClientNetWorkState::ON_DISCONNECTED; }));
    EXPECT_TRUE(reports.empty());

    // Frames of 0.04 s poll on every third one.
    ctrl.Update(0.04f);
    ctrl.Update(0.04f);
    EXPECT_TRUE(reports.empty());
    ctrl.Update(0.04f);
    EXPECT_EQ(reports, (std::vector<std::pair<int32_t, int32_t>>{{4, 0}}));
    EXPECT_TRUE(other.empty());
    EXPECT_EQ(ctrl.state(), ClientNetWorkState::NOT_CONNECT);
    EXPECT_FALSE(ctrl.IsConnected());
    EXPECT_EQ(capture.count("update-->net state-->4-->m_ClientSocket-->"), 1u);
    EXPECT_EQ(capture.count("Shutdown Socket"), 1u);
    EXPECT_FALSE(ctrl.SendBinMessage(513, Bytes{}));
}

TEST_F(NetWorkCtrlTest, RefusedConnectIsSilentAndDropsSends) {
    uint16_t port = 0;
    {
        Listener closed;
        port = closed.port();
    }
    ASSERT_TRUE(connect(port));
    pumpFor(100ms);
    EXPECT_EQ(connected, 0);
    EXPECT_EQ(ctrl.state(), ClientNetWorkState::CONNECTING);
    EXPECT_FALSE(ctrl.IsConnected());
    EXPECT_FALSE(ctrl.SendBinMessage(513, Bytes{1}));
    EXPECT_TRUE(reports.empty());
    ctrl.ReleaseSocket();
    EXPECT_EQ(ctrl.state(), ClientNetWorkState::NOT_CONNECT);
    EXPECT_EQ(capture.count("Shutdown Socket"), 1u);
    // Releasing again, with no socket, logs nothing more.
    ctrl.ReleaseSocket();
    EXPECT_EQ(capture.count("Shutdown Socket"), 1u);
}

TEST_F(NetWorkCtrlTest, ANewConnectionNeverReadsTheOldOnesBytes) {
    Listener first;
    Listener second;
    ASSERT_TRUE(connect(first.port()));
    Peer a(first.accept());
    ASSERT_TRUE(pumpUntil([&] { return connected == 1; }));
    // The first server's frame, and the first half of another, wait unread in the shared
    // stream when the second connection begins.
    const Bytes half = frame(2, Bytes(40, 'h'));
    Bytes early = frame(1, {'a'});
    early.insert(early.end(), half.begin(), half.begin() + 20);
    a.send(early);
    std::this_thread::sleep_for(30ms);

    ASSERT_TRUE(connect(second.port()));
    Peer b(second.accept());
    ASSERT_TRUE(pumpUntil([&] { return connected == 2; }));
    // The old connection's thread has stopped: never read. The client may already have
    // reset that connection, so the send itself may fail.
    const Bytes late = frame(3, {'c'});
    [[maybe_unused]] const ssize_t sent = ::send(a.fd, late.data(), late.size(), MSG_NOSIGNAL);
    b.send(frame(4, {'d'}));
    ASSERT_TRUE(pumpUntil([&] { return !got.empty(); }));
    pumpFor(30ms);
    EXPECT_EQ(got, (std::vector<Message>{{4, {'d'}}}));
    EXPECT_EQ(connected, 2);
}

TEST_F(NetWorkCtrlTest, InfoConnectionReachesNormalButReceivesNothing) {
    Listener server;
    ASSERT_TRUE(connect(server.port(), EClientNetWorkServerType::INFO));
    Peer peer(server.accept());
    ASSERT_TRUE(pumpUntil([&] { return connected == 1; }));
    EXPECT_EQ(ctrl.state(), ClientNetWorkState::NORMAL);
    peer.send(frame(5, {'x'}));
    pumpFor(50ms);
    EXPECT_TRUE(got.empty());
    EXPECT_TRUE(ctrl.IsConnected());
}

TEST_F(NetWorkCtrlTest, HandlerThatReleasesDuringTheDrainReturns) {
    Listener server;
    ASSERT_TRUE(connect(server.port()));
    Peer peer(server.accept());
    ASSERT_TRUE(pumpUntil([&] { return connected == 1; }));
    onMessage = [&](const net::CNetRecvMsg& m) {
        if (m.m_nMsgID == 1) ctrl.ReleaseSocket();
    };
    Bytes both = frame(1, {'a'});
    const Bytes next = frame(2, {'b'});
    both.insert(both.end(), next.begin(), next.end());
    peer.send(both);
    ASSERT_TRUE(pumpUntil([&] { return !got.empty(); }));
    pumpFor(20ms);
    EXPECT_EQ(got, (std::vector<Message>{{1, {'a'}}}));
    EXPECT_EQ(ctrl.state(), ClientNetWorkState::NOT_CONNECT);
    EXPECT_TRUE(reports.empty());
}

TEST_F(NetWorkCtrlTest, BrokenFramingIsReportedAsALostConnection) {
    Listener server;
    ASSERT_TRUE(connect(server.port()));
    Peer peer(server.accept());
    ASSERT_TRUE(pumpUntil([&] { return connected == 1; }));
    Bytes bad = frame(1, {'a'});
    for (uint8_t b : {0x50, 0x01, 0x00, 0x00, 0x03, 0x00, 0x00, 0x02}) bad.push_back(b);
    peer.send(bad);
    ASSERT_TRUE(pumpUntil([&] { return !reports.empty(); }, 0.05f));
    EXPECT_EQ(reports, (std::vector<std::pair<int32_t, int32_t>>{{4, EPROTO}}));
    EXPECT_EQ(got, (std::vector<Message>{{1, {'a'}}}));
    EXPECT_EQ(capture.count("Wrong Massage Len! Pass 20481", engine::LogLevel::Error), 1u);
    EXPECT_EQ(ctrl.state(), ClientNetWorkState::NOT_CONNECT);
}

TEST_F(NetWorkCtrlTest, SocketErrorIsReportedWithItsCode) {
    Listener server;
    ASSERT_TRUE(connect(server.port()));
    Peer peer(server.accept());
    ASSERT_TRUE(pumpUntil([&] { return connected == 1; }));
    std::this_thread::sleep_for(5ms);  // the receive thread waits in its receive
    peer.reset();
    ASSERT_TRUE(pumpUntil([&] { return !reports.empty(); }, 0.05f));
    EXPECT_EQ(reports, (std::vector<std::pair<int32_t, int32_t>>{{4, ECONNRESET}}));
    EXPECT_EQ(capture.count("网络异常:ECONNRESET", engine::LogLevel::Error), 1u);
}

TEST_F(NetWorkCtrlTest, StateCallbackThatConnectsAgainKeepsTheNewConnection) {
    Listener first;
    Listener second;
    ASSERT_TRUE(connect(first.port()));
    Peer a(first.accept());
    ASSERT_TRUE(pumpUntil([&] { return connected == 1; }));
    ctrl.RegisterNetWorkStateLister(net::dNetWorkStateCallBack(
        foundation::OwnerToken{&second, 3}, [&](int32_t, int32_t) { connect(second.port()); }));
    a.close();
    ASSERT_TRUE(pumpUntil([&] { return !reports.empty(); }, 0.05f));
    Peer b(second.accept());
    ASSERT_TRUE(pumpUntil([&] { return connected == 2; }));
    EXPECT_EQ(ctrl.state(), ClientNetWorkState::NORMAL);
    b.send(frame(6, {'n'}));
    ASSERT_TRUE(pumpUntil([&] { return !got.empty(); }));
    EXPECT_EQ(got, (std::vector<Message>{{6, {'n'}}}));
}

TEST(IPV6Helper, TagsEveryHostAsIPv4) {
    engine::LogCapture capture;
    EXPECT_EQ(net::IPV6Helper::GetIPv6("game.example", "4000"), "game.example&&ipv4");
    int family = -1;
    EXPECT_EQ(net::IPV6Helper::getIPType("game.example", "4000", family), "game.example");
    EXPECT_EQ(family, AF_INET);
    EXPECT_TRUE(capture.contains("Connect IPV6------game.example&&ipv4"));
}

}  // namespace
