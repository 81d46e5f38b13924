/*
 * Drives one skill use over a real socket to a local game server and back. Setup connects the
 * client while stepping frames, then switches the hero online. The test queues a skill, checks the
 * bytes of the request, and has the server answer with a hand-built echo. The effect, the
 * cool-down and the end of the wait are checked after that echo, so the order of the steps
 * matters.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "actor/ActorHelper.h"
#include "control/SkillRoadFixture.h"
#include "net/Client.h"
#include "net/GameServerNetController.h"
#include "net/MemoryStreamEx.h"
#include "net/QVSkillInfo.h"
#include "peer/GameServer.h"

namespace {

using namespace std::chrono_literals;
using Bytes = std::vector<uint8_t>;

class OnlineSkill : public skillroad::SkillRoad {
protected:
    void SetUp() override {
        net::startNetwork();
        net::GameServerNetController::connectToGameServer(
            {std::string("127.0.0.1"), uint32_t{server.port()}});
        ASSERT_TRUE(pumpUntil([] { return net::Client::Instance().isConnected(); }));
        ASSERT_TRUE(server.waitConnected());
        online();
    }
    // Checks the condition before stepping, so one that already holds costs no frame. The deadline
    // uses the steady clock because the network runs in real time while game time moves by frames;
    // false means 5 s passed.
    bool pumpUntil(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + 5s;
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            frame();
            std::this_thread::sleep_for(1ms);
        }
        return true;
    }
    static Bytes bigEndian(std::initializer_list<uint8_t> bytes) { return Bytes(bytes); }

    peer::GameServer server;
};

TEST_F(OnlineSkill, AUseGoesToTheServerAndPlaysWhenItsEchoComesBack) {
    actor::Actor& h = armedHero({2, 0, 5});
    actor::Actor& m = monster({3, 0, 5});
    control::ActorCtrl& c = ctrl(h);
    combat::SkillVo* slash = skill(h, 501);
    c.addSkillAction(slash, &m, pos(m), {1, 0, 0}, 2, false, false);
    // One frame is enough to send the request: no further frame runs while the server waits for
    // it.
    frame();
    ASSERT_TRUE(server.waitFor(401));
    EXPECT_EQ(slash->skillObjId, 1);
    EXPECT_TRUE(fired.empty()) << "nothing plays before the echo";
    EXPECT_EQ(c.getHitRecoverLocker().reason(), control::ActorCtrl::HR_NET);
    EXPECT_FLOAT_EQ(c.hitRecover(), 0.5f);
    // 32 bytes: two strings with two-byte lengths (5 + 3), an eight-byte target and four
    // big-endian floats, 3.0 being 40 40 00 00.
    Bytes sent;
    for (const auto& message : server.received())
        if (message.id == 401) sent = message.body;
    // "501", use 1, target 100, aimed at the target (3, 5), from the hero's (2, 5).
    EXPECT_EQ(sent, (Bytes{0x00, 0x03, '5',  '0',  '1', 0x00, 0x01, '1',  0, 0,    0,
                           0,    0,    0,    0,    100, 0x40, 0x40, 0,    0, 0x40, 0xA0,
                           0,    0,    0x40, 0x00, 0,   0,    0x40, 0xA0, 0, 0}));

    // The echo 20 ms later, with the server's cool-down of 2.5 s.
    static_cast<engine::ManualClock&>(runtime.clock()).advance(0.02);
    net::MemoryStreamEx body;
    net::Utils::ZXStreamWriter::writeInt64(body, 1);
    net::QVSkillInfo info{"501", "1", 100, 3, 5, 2, 5};
    info.pack(body);
    // Milliseconds: the 2500 stays raw in the skill input's cd and becomes 2.5 in the skill's
    // coolDown.
    net::Utils::ZXStreamWriter::writeInt32(body, 2500);
    ASSERT_TRUE(server.send(402, body.bytes()));
    ASSERT_TRUE(pumpUntil([&] { return !fired.empty(); }));
    EXPECT_EQ(firedNames(), (std::vector<std::string>{"act501"}));
    EXPECT_NEAR(slash->coolDown, 2.5f, 0.1f);
    EXPECT_NEAR(actor::ActorInterpreter::serverLagFix(), 0.02f, 1e-4) << "the measured lag";
    EXPECT_FALSE(c.isHitRecover()) << "the wait for the server ends with the echo";
    // The echo's number 100 arrives as the string "100", and its flat pair (3, 5) as a point at
    // height 0.
    const combat::SkillInputData& input = recorders[1]->lastInputs.at(0);
    EXPECT_EQ(input.targetId, "100");
    EXPECT_EQ(input.skillObjId, 1);
    EXPECT_EQ(input.cd, 2500);
    EXPECT_EQ(input.skillPos, glm::vec3(3, 0, 5));
}

}  // namespace
