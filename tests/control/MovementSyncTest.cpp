// The hero's movement messages on the real road: the controller, the actor interpreter's
// sends, the game context and the client, to a local game server that records every frame.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <thread>
#include <vector>

#include "MovementFixture.h"
#include "control/PathFindingHelper.h"
#include "net/Client.h"
#include "net/GameServerNetController.h"
#include "peer/GameServer.h"

namespace {

using namespace std::chrono_literals;
using control::ActorCtrl;
using movementtest::MovementTest;

constexpr int16_t kStartMove = 303;
constexpr int16_t kStopMove = 305;

float floatAt(const std::vector<uint8_t>& body, std::size_t offset) {
    uint32_t bits = 0;
    for (std::size_t i = 0; i < 4; ++i) bits = (bits << 8) | body.at(offset + i);
    float f;
    std::memcpy(&f, &bits, 4);
    return f;
}

std::vector<uint8_t> bigEndian(std::initializer_list<float> values) {
    std::vector<uint8_t> out;
    for (float v : values) {
        uint32_t bits;
        std::memcpy(&bits, &v, 4);
        for (int shift = 24; shift >= 0; shift -= 8) out.push_back((bits >> shift) & 0xff);
    }
    return out;
}

// One start-move message as sent.
struct Move {
    float XX, YY, X, Y, Dir;
};

class MovementSync : public MovementTest {
protected:
    void SetUp() override {
        connectTo(server);
        if (HasFatalFailure()) return;
        online();
    }

    // The messages of the id that arrived; waits for `atLeast` of them, then a moment for any
    // that should not have come.
    std::vector<peer::GameServer::Message> sent(int16_t id, std::size_t atLeast) {
        if (atLeast > 0) {
            EXPECT_TRUE(server.waitFor(id, atLeast));
        }
        std::this_thread::sleep_for(50ms);
        std::vector<peer::GameServer::Message> out;
        for (auto& m : server.received())
            if (m.id == id) out.push_back(m);
        return out;
    }
    std::vector<Move> moves(std::size_t atLeast) {
        std::vector<Move> out;
        for (const auto& m : sent(kStartMove, atLeast)) {
            EXPECT_EQ(m.body.size(), 28u) << "five floats and the clock";
            out.push_back({floatAt(m.body, 0), floatAt(m.body, 4), floatAt(m.body, 8),
                           floatAt(m.body, 12), floatAt(m.body, 16)});
        }
        return out;
    }

    peer::GameServer server;
};

// The hero seeks its way round the wall online: one move message at the start, reports on the
// way, and exactly one stop message at the end, with the stopping point and code 255.
TEST_F(MovementSync, ArrivalSendsExactlyOneStopWithItsBytes) {
    actor::Actor& h = hero({10, 0, 10});
    ActorCtrl& c = ctrl(h);
    c.resetSendSync();
    c.goToPosition({20, 0, 10});
    ASSERT_TRUE(framesUntil([&] { return !c.isPathMove; }, 10));
    const glm::vec3 end = pos(h);
    for (int i = 0; i < 10; ++i) frame();

    const auto stops = sent(kStopMove, 1);
    ASSERT_EQ(stops.size(), 1u);
    EXPECT_EQ(stops[0].body, bigEndian({end.x, end.z, 255.0f}));
    EXPECT_EQ(stops[0].body.size(), 12u);
    EXPECT_LT(flatDistance(c.lastSendPoint(), end), 1e-5f);

    const std::vector<Move> m = moves(1);
    ASSERT_GE(m.size(), 3u) << "the start and the reports on the way";
    EXPECT_FLOAT_EQ(m[0].XX, 10);
    EXPECT_FLOAT_EQ(m[0].YY, 10);
    EXPECT_FLOAT_EQ(m[0].X, 10) << "the start: where the hero stands";
    for (std::size_t i = 1; i < m.size(); ++i) {
        EXPECT_GT(glm::distance(glm::vec2(m[i].X, m[i].Y), glm::vec2(m[i - 1].X, m[i - 1].Y)),
                  0.25f);
        EXPECT_EQ(m[i].X, m[i].XX) << "a report is where the hero is";
    }
}

// A report goes out on a tick of more than 0.1 s, and only when the hero is more than 0.25
// from the last one: at 5 units a second on every tick, at 1.5 on every second one, at 2/3 on
// every fourth; standing still, never.
TEST_F(MovementSync, ReportsGoOutEveryTenthOfASecondOnlyBeyondAQuarter) {
    actor::Actor& h = hero({5, 0, 3});
    ActorCtrl& c = ctrl(h);
    struct Case {
        float speed;
        std::size_t reports;
    } cases[] = {{5, 10}, {1.5f, 5}, {2.0f / 3, 2}, {0, 0}};
    constexpr float dt = 0.04f;  // a tick every third frame
    std::size_t before = 0;
    for (const Case& k : cases) {
        place(h, {5, 0, 3});
        frame(dt);
        c.resetSendSync();
        c.updateMoveSpeed(k.speed, false);
        c.setMoveState(16, {0, 0, 1}, false);
        for (int i = 0; i < 29; ++i) frame(dt);  // with the frame above, ten ticks
        c.stopMove(1, false, false);
        const std::vector<Move> m = moves(before + 1 + k.reports);
        ASSERT_EQ(m.size(), before + 1 + k.reports) << "speed " << k.speed;
        EXPECT_EQ(m[before].Dir, 0) << "the start along +z";
        for (std::size_t i = before + 1; i < m.size(); ++i) EXPECT_EQ(m[i].Dir, 0);
        before = m.size();
    }
}

// The direction code is the signed yaw of the direction: positive to the right of +z, 0
// along it; negative positions go out as 0 in the target, with their sign in the start.
TEST_F(MovementSync, DirectionCodesAndNegativeCoordinates) {
    actor::Actor& h = hero({5, 0, 5});
    ActorCtrl& c = ctrl(h);
    const glm::vec3 dirs[] = {{0, 0, 1}, {1, 0, 0}, {-1, 0, 0}, {0, 0, -1}, {1, 0, 1}, {-2, 0, 1}};
    const float codes[] = {0, 90, -90, -180, 45, -63.434948f};
    for (const glm::vec3& d : dirs) {
        c.setMoveState(16, d, false);
        c.stopMove(1, false, false);
    }
    std::vector<Move> m = moves(6);
    ASSERT_EQ(m.size(), 6u);
    for (std::size_t i = 0; i < m.size(); ++i) EXPECT_NEAR(m[i].Dir, codes[i], 1e-3f) << i;

    place(h, {-1.5f, 0, -2.5f});
    c.sendMoveVector({-4, 0, 2}, {-1, 0, 0}, 0, 1);
    c.sentMoveStop({-4, 0, -2}, {}, 255, 1);
    m = moves(7);
    ASSERT_EQ(m.size(), 7u);
    EXPECT_FLOAT_EQ(m[6].XX, -1.5f);
    EXPECT_FLOAT_EQ(m[6].YY, -2.5f);
    EXPECT_FLOAT_EQ(m[6].X, 0);
    EXPECT_FLOAT_EQ(m[6].Y, 2);
    EXPECT_FLOAT_EQ(m[6].Dir, -90);
    const auto stops = sent(kStopMove, 1);
    ASSERT_EQ(stops.size(), 1u);
    EXPECT_EQ(stops[0].body, bigEndian({0, 0, 255}));
}

// Offline nothing is built; in another non-zero mode the last point still follows; online a
// move waits for the level, a stop does not.
TEST_F(MovementSync, MessagesGoOutOnlyOnlineAndMovesOnlyOnceTheLevelIsLoaded) {
    actor::Actor& h = hero({5, 0, 5});
    ActorCtrl& c = ctrl(h);
    actor::ActorInterpreter::setMode(0);
    c.setMoveState(16, {1, 0, 0}, false);
    for (int i = 0; i < 10; ++i) frame();
    c.setMoveState(0, {}, false);
    actor::ActorInterpreter::setMode(2);
    const glm::vec3 before = c.lastSendPoint();
    c.setMoveState(16, {1, 0, 0}, false);
    for (int i = 0; i < 10; ++i) frame();
    c.setMoveState(0, {}, false);
    EXPECT_NE(c.lastSendPoint(), before) << "the stop takes the position";
    EXPECT_EQ(c.lastSendPoint(), pos(h));

    actor::ActorInterpreter::setMode(1);
    scene::LevelManager::Instance().curScene().isLoaded = false;
    c.setMoveState(16, {1, 0, 0}, false);
    c.setMoveState(0, {}, false);
    EXPECT_TRUE(moves(0).empty());
    EXPECT_EQ(sent(kStopMove, 1).size(), 1u);

    // Only the hero reports.
    scene::LevelManager::Instance().curScene().isLoaded = true;
    actor::Actor& m = monster({8, 0, 8});
    ctrl(m).setMoveState(16, {1, 0, 0}, false);
    for (int i = 0; i < 10; ++i) frame();
    ctrl(m).setMoveState(0, {}, false);
    EXPECT_TRUE(moves(0).empty());
    EXPECT_EQ(sent(kStopMove, 0).size(), 1u);
}

// A drift reports its end point with code 254 once; while it slides the last point follows
// the hero, so no report repeats its motion.
TEST_F(MovementSync, ADriftSendsItsEndPointOnce) {
    actor::Actor& h = hero({5, 0, 5});
    ActorCtrl& c = ctrl(h);
    frame();
    const glm::vec3 start = pos(h);
    c.setDrift({1, 0, 0}, 3, 0.3f, 1, false, false);
    for (int i = 0; i < 20; ++i) frame();
    const std::vector<Move> m = moves(1);
    ASSERT_EQ(m.size(), 1u);
    EXPECT_FLOAT_EQ(m[0].Dir, 254);
    EXPECT_FLOAT_EQ(m[0].X, start.x + 3);
    EXPECT_FLOAT_EQ(m[0].Y, start.z);
    EXPECT_FLOAT_EQ(m[0].XX, start.x);
    EXPECT_EQ(c.lastSendPoint(), pos(h));
}

// The server's correction: a line toward the point stops at a wall; without a wall the ground
// under the point; without either nothing happens. The applied point is reported with 254.
TEST_F(MovementSync, ServerCorrectionsMeetWallsAndGround) {
    actor::Actor& h = hero({10, 0, 10});
    ActorCtrl& c = ctrl(h);
    frame();
    EXPECT_FALSE(c.CheckSetSerPosition(20, 10));
    EXPECT_NEAR(pos(h).x, 14.8f - 0.32f, 0.02f) << "against the wall";
    EXPECT_FALSE(c.CheckSetSerPosition(5, 20));
    EXPECT_NEAR(flatDistance(pos(h), {5, 0, 20}), 0, 0.02f) << "on the ground there";
    place(h, {5, 0, 25});
    frame();
    const glm::vec3 rest = pos(h);
    EXPECT_TRUE(c.CheckSetSerPosition(-50, -50)) << "nothing to meet";
    EXPECT_EQ(pos(h), rest);
    const std::vector<Move> m = moves(2);
    ASSERT_EQ(m.size(), 2u);
    EXPECT_NEAR(m[0].X, 14.8f, 1e-3f);
    EXPECT_FLOAT_EQ(m[0].Y, 10);
    EXPECT_FLOAT_EQ(m[0].Dir, 254);
    EXPECT_FLOAT_EQ(m[1].X, 5);
    EXPECT_FLOAT_EQ(m[1].Y, 20);

    // Placed outright: the facing's goal looks along the jump, no turn starts.
    c.setSerPosition(8, 25);
    EXPECT_EQ(pos(h), glm::vec3(8, rest.y, 25));
    EXPECT_EQ(c.lastSendPoint(), rest);
    EXPECT_NEAR(c.getTargetHRotateDir().x, 1, 1e-5f);
    EXPECT_EQ(c.rotationHRate(), ActorCtrl::ROTATE_RATE_NONE);

    actor::ActorInterpreter::setMode(0);
    EXPECT_TRUE(c.CheckSetSerPosition(20, 25)) << "offline";
    c.setSerPosition(1, 1);
    EXPECT_EQ(pos(h), glm::vec3(8, rest.y, 25));
}

}  // namespace
