#include <gtest/gtest.h>

#include <vector>

#include "MovementFixture.h"
#include "control/ActorRemoteCtrl.h"

namespace {

using control::ActorRemoteCtrl;
using movementtest::MovementTest;

class RemoteCtrl : public MovementTest {
protected:
    ActorRemoteCtrl& remoteCtrl(actor::Actor& a) {
        auto* c = dynamic_cast<ActorRemoteCtrl*>(a.ActCtrl);
        EXPECT_NE(c, nullptr);
        return *c;
    }
    // Seconds until the glide ends (the controller no longer smoothing).
    float glideTime(ActorRemoteCtrl& c) {
        float t = 0;
        while (c.smoothMoveType() != ActorRemoteCtrl::SMOOTH_TYPE_NONE && t < 5) {
            frame();
            t += kDt;
        }
        return t;
    }
};

// A stop report glides the actor when it is close (longer the closer it is) and walks it
// there when it is farther than 1.2.
TEST_F(RemoteCtrl, StopReportsGlideCloseActorsAndWalkFarOnes) {
    struct Case {
        float distance;
        bool glides;
        float seconds;
    } cases[] = {{1.0f, true, 1.0f}, {0.5f, true, 2.0f}, {0.8f, true, 1.25f}, {2.0f, false, 0}};
    int64_t id = 200;
    for (const Case& k : cases) {
        actor::Actor& r = remote({5, 0, 5}, ++id);
        ActorRemoteCtrl& c = remoteCtrl(r);
        frame();
        const glm::vec3 target(5 + k.distance, 0, 5);
        c.setRemoteMoveVector({target}, {1, 0, 0}, 255);
        if (k.glides) {
            EXPECT_EQ(c.smoothMoveType(), ActorRemoteCtrl::SMOOTH_TYPE_MOVE) << k.distance;
            EXPECT_NEAR(c.smoothMoveTime(), k.seconds, 1e-3f) << k.distance;
            EXPECT_FALSE(c.isPathMove) << "stopped, gliding";
            EXPECT_NEAR(glideTime(c), k.seconds, kDt + 1e-4f) << k.distance;
        } else {
            EXPECT_EQ(c.smoothMoveType(), ActorRemoteCtrl::SMOOTH_TYPE_NONE);
            EXPECT_TRUE(c.isPathMove) << "walks there";
            ASSERT_TRUE(framesUntil([&] { return !c.isPathMove; }, 3));
        }
        EXPECT_LT(flatDistance(pos(r), target), 0.1f) << k.distance;
        engine::Object::destroy(&r.object());
        frame();
    }
}

// A skill report glides a caster more than 0.5 away, over 1/d s clamped to [0.1, 2.5].
TEST_F(RemoteCtrl, SkillReportsGlideTheCasterIntoPlace) {
    actor::Actor& r = remote({5, 0, 25});
    ActorRemoteCtrl& c = remoteCtrl(r);
    frame();
    struct Case {
        float distance;
        bool glides;
        float seconds;
    } cases[] = {{0.4f, false, 0}, {0.6f, true, 1 / 0.6f}, {2, true, 0.5f}, {20, true, 0.1f}};
    for (const Case& k : cases) {
        EXPECT_EQ(
            c.smoothMove(pos(r) + glm::vec3(k.distance, 0, 0), ActorRemoteCtrl::SMOOTH_TYPE_SKILL),
            k.glides)
            << k.distance;
        if (k.glides) {
            EXPECT_NEAR(c.smoothMoveTime(), k.seconds, 1e-3f) << k.distance;
        }
    }
    EXPECT_NEAR(c.smoothTargetPos().y, 0, 1e-4f) << "the ground under the point";
    EXPECT_NEAR(glideTime(c), 0.1f, kDt + 1e-4f);
    EXPECT_LT(flatDistance(pos(r), {25, 0, 25}), 0.05f);
    c.clearSmooth();
    EXPECT_TRUE(c.smoothMove({29, 0, 25}, 7)) << "other types start nothing";
    EXPECT_EQ(c.smoothMoveType(), ActorRemoteCtrl::SMOOTH_TYPE_NONE);
}

// A drift during a glide first puts the actor on the glide's target.
TEST_F(RemoteCtrl, ADriftDuringAGlideSnapsToItsTarget) {
    actor::Actor& r = remote({5, 0, 5});
    ActorRemoteCtrl& c = remoteCtrl(r);
    frame();
    c.setRemoteMoveVector({{6, 0, 5}}, {1, 0, 0}, 255);
    frame();
    c.hitBack({0, 0, 1}, 2, 0.2f, 1);
    EXPECT_EQ(c.smoothMoveType(), ActorRemoteCtrl::SMOOTH_TYPE_NONE);
    EXPECT_NEAR(c.driftOrigin().x, 6, 1e-4f);
    EXPECT_NEAR(c.driftOrigin().z, 5, 1e-4f);
    for (int i = 0; i < 10; ++i) frame();
    EXPECT_NEAR(pos(r).x, 6, 1e-3f);
    EXPECT_NEAR(pos(r).z, 7, 0.01f);
}

// Move reports: still running, the point is moved 0.5 on along the direction and the actor
// keeps going; paths are followed as given or sought to their last point; an empty one stops.
TEST_F(RemoteCtrl, MoveReportsKeepTheActorRunning) {
    actor::Actor& r = remote({5, 0, 5});
    ActorRemoteCtrl& c = remoteCtrl(r);
    animated(r);
    int stops = 0;
    c.STOP_MOVE.add(control::ActorCtrl::MoveHandler::Handler::fromCallable(
        [&](control::IActorCtrl*) { ++stops; }));
    c.setRemoteMoveVector({{8, 0, 5}}, {1, 0, 0}, 0);
    ASSERT_EQ(c.path().size(), 1u);
    EXPECT_EQ(c.path()[0], glm::vec3(8.5f, 0, 5));
    ASSERT_TRUE(framesUntil([&] { return !c.isPathMove; }, 3));
    EXPECT_EQ(c.moveAnimState(), 1) << "no stop animation at the end";
    EXPECT_EQ(stops, 1);

    c.setRemoteMoveVector({{9, 0, 5}}, {1, 0, 0}, 254);
    EXPECT_FALSE(c.isPathMove) << "only stops are handled among the codes";

    c.setRemotePath({{6, 0, 6}, {7, 0, 7}}, false);
    EXPECT_EQ(c.pathIndex(), 0);
    EXPECT_EQ(c.path().size(), 2u);
    c.setRemotePath({{6, 0, 6}, {7, 0, 9}}, true);
    EXPECT_EQ(c.path(), std::vector<glm::vec3>{glm::vec3(7, 0, 9)})
        << "an actor that does not seek walks straight to the last point";
    c.setRemotePath({}, true);
    EXPECT_FALSE(c.isPathMove);

    c.setRemoteAction({3, 0, 4}, 0);
    EXPECT_EQ(pos(r), glm::vec3(3, 0, 4));
}

// With a life time the actor dies when it runs out, and the controller then does nothing.
TEST_F(RemoteCtrl, ALifeTimeEndsTheActor) {
    actor::Actor& r = remote({5, 0, 5});
    ActorRemoteCtrl& c = remoteCtrl(r);
    c.destroyByTime(0.3f);
    for (int i = 0; i < 8; ++i) frame();
    EXPECT_FALSE(r.isDead);
    for (int i = 0; i < 3; ++i) frame();
    EXPECT_TRUE(r.isDead);
    EXPECT_TRUE(c.disabled());
    c.smoothMove({5.5f, 0, 5}, ActorRemoteCtrl::SMOOTH_TYPE_MOVE);
    const glm::vec3 at = pos(r);
    for (int i = 0; i < 5; ++i) frame();
    EXPECT_EQ(flatDistance(pos(r), at), 0) << "no glide once disabled";
}

}  // namespace
