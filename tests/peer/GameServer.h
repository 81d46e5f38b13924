#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <span>
#include <thread>
#include <vector>

#include "peer/GameScenario.h"

namespace peer {

// A small game server on loopback, on a port chosen when it starts, speaking the client's
// frame format. It takes one client at a time, answers each heartbeat (513) with its answer
// (514), records what the client sends, and sends what a test scripts, whole, split into
// small pieces or compressed (the frame writer compresses bodies over its limit). It can also
// close the client's connection, refuse new ones and stall (read and answer nothing).
class GameServer {
public:
    struct Message {
        int16_t id = 0;
        std::vector<uint8_t> body;
        bool compressed = false;
        // When it arrived, by the machine's steady clock.
        std::chrono::steady_clock::time_point at;
    };

    GameServer();
    ~GameServer();
    GameServer(const GameServer&) = delete;
    GameServer& operator=(const GameServer&) = delete;

    uint16_t port() const { return port_; }

    // Sends one message as one frame; with `pieceSize` above 0 the frame's bytes go out in
    // pieces of that size, a moment apart. False when no client is connected.
    bool send(int16_t id, std::span<const uint8_t> body, std::size_t pieceSize = 0);
    // Sends bytes as they are.
    bool sendRaw(std::span<const uint8_t> bytes, std::size_t pieceSize = 0);

    // Closes the client's connection.
    void closeClient();
    // Stops listening: later connects are refused.
    void refuse();
    // While stalled, nothing is read or answered.
    void stall(bool stalled);
    // Answers (the heartbeat's, the login's, the scenario's, a close among them) are held
    // until this long after the message of the oldest one held came; then every answer held
    // goes at once, in order, as a lagging server catches up in one burst. 0 answers at once.
    void delayAnswers(std::chrono::milliseconds delay);
    // Heartbeats are answered unless switched off.
    void answerHeartbeats(bool answer);
    // Plays the game's side of the login: a login request (101) is answered with a result
    // (99) of `loginResult`; the character-list request (201) with a result for 201 when
    // `serverFull`, otherwise with the character list (kCharacterList, a message the client
    // has no class for) and a heartbeat answer.
    static constexpr int16_t kCharacterList = 202;
    void answerLogin(int32_t loginResult, bool serverFull = false);
    // Plays a scripted world: its rules answer what the client sends (before the login's
    // answers above, for the ids a rule names).
    void play(GameScenario scenario);
    // The scenario's rules that have not fired yet (0 without a scenario).
    std::size_t scenarioPending() const;
    // The body of a result (99) for the request `msgId`.
    static std::vector<uint8_t> eventResult(int16_t msgId, int32_t resultCode);

    // Waits until a client is connected, or the time is up.
    bool waitConnected(std::chrono::milliseconds timeout = std::chrono::seconds(5));
    // Waits until `count` messages with the id have arrived, or the time is up.
    bool waitFor(int16_t id, std::size_t count = 1,
                 std::chrono::milliseconds timeout = std::chrono::seconds(5));
    // What the client sent so far, in order.
    std::vector<Message> received() const;
    std::size_t connections() const;
    // How many messages the server sent the client (heartbeat answers included).
    std::size_t sentCount() const;

private:
    void run();
    void readFrames(std::vector<uint8_t>& pending);
    bool writeAll(std::span<const uint8_t> bytes, std::size_t pieceSize);
    void dropClient();
    bool takeRequests();
    // Sends the answers that are due; false after one closed the connection.
    bool sendDue(std::vector<uint8_t>& pending);
    void request(bool& flag, const std::function<bool()>& done);

    int listenFd_ = -1;
    int wakeFd_ = -1;
    uint16_t port_ = 0;
    bool stopping_ = false;
    bool stalled_ = false;
    bool answer_ = true;
    bool answerLogin_ = false;
    int32_t loginResult_ = 1;
    bool serverFull_ = false;
    bool refuseRequested_ = false;
    bool closeRequested_ = false;
    int clientFd_ = -1;
    std::size_t connections_ = 0;
    std::size_t sent_ = 0;
    std::chrono::milliseconds delay_{0};
    std::optional<GameScenario> scenario_;
    std::vector<Message> received_;
    mutable std::mutex lock_;  // the fields above
    std::mutex sendLock_;      // one frame at a time to the client
    std::condition_variable changed_;
    // Answers not yet sent (the server's thread alone).
    struct Due {
        std::chrono::steady_clock::time_point at;
        int16_t id = 0;
        std::vector<uint8_t> body;
        bool close = false;
    };
    std::deque<Due> due_;
    std::thread thread_;
};

}  // namespace peer
