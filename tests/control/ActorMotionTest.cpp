#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "MovementFixture.h"
#include "actor/QVActorProxy3DComponent.h"
#include "control/ActorNPCCtrl.h"
#include "control/ActorShowCtrl.h"
#include "control/ManualCtrl.h"
#include "engine/Random.h"
#include "engine/Transform.h"
#include "foundation/TransformHelper.h"
#include "foundation/TransformUtils.h"

namespace {

using control::ActorCtrl;
using movementtest::MovementTest;

int lastAnim(actor::Actor& a) {
    return a.Proxy3DComponent()->animState();
}

class ActorMotion : public MovementTest {
protected:
    // An actor of the controller kind (1 local, 3 show, 4 NPC), with its body unless not.
    actor::Actor& ofKind(int ctrlType, int32_t speed, glm::vec3 at, bool body = true) {
        actor::Actor* a = actor::Actor::getInstance(true);
        a->init(record(actor::ActorVo::TYPE_NPC, speed, 300), "kind", ctrlType, false,
                movementtest::layer("Role"), actor::Actor::DEFAULT_SHADER, 0, false, true);
        if (body) a->ActCtrl->setCharCtrl(0.27f, 1.4f);
        place(*a, at);
        return *a;
    }
};

// 16 is re-sent every step and raises MOVE only when the actor was standing; any other
// non-zero state is ignored when repeated; 0 stops.
TEST_F(ActorMotion, MoveStatesRaiseMoveOnceAndStopWithStopMove) {
    actor::Actor& m = monster({5, 0, 5});
    ActorCtrl& c = ctrl(m);
    int moves = 0, stops = 0;
    c.MOVE.add(
        ActorCtrl::MoveHandler::Handler::fromCallable([&](control::IActorCtrl*) { ++moves; }));
    c.STOP_MOVE.add(
        ActorCtrl::MoveHandler::Handler::fromCallable([&](control::IActorCtrl*) { ++stops; }));

    c.setMoveState(16, {1, 0, 0}, false);
    c.setMoveState(16, {0, 0, 1}, false);
    EXPECT_EQ(moves, 1);
    EXPECT_EQ(c.accDir(), glm::vec3(0, 0, 1)) << "the direction follows every time";

    c.setMoveState(0, {}, false);
    EXPECT_EQ(stops, 1);
    c.setMoveState(4, {-1, 0, 0}, false);
    c.setMoveState(4, {0, 0, -1}, false);
    EXPECT_EQ(moves, 2);
    EXPECT_EQ(c.accDir(), glm::vec3(-1, 0, 0)) << "a repeated key state is ignored";
    EXPECT_EQ(c.moveState(), 4);

    // A stop while recovering only zeroes the state: no stop, no stop animation.
    c.setHitRecover(1, ActorCtrl::HR_STUN);
    c.setMoveState(0, {}, false);
    EXPECT_EQ(stops, 1);
    EXPECT_EQ(c.moveState(), 0);
}

// The body moves at full speed at once, slides along the ground, climbs the slope and stops
// at the wall; gravity keeps it down.
TEST_F(ActorMotion, TheBodyRunsAtFullSpeedClimbsTheSlopeAndStopsAtTheWall) {
    actor::Actor& m = monster({5, 0, 5});
    ActorCtrl& c = ctrl(m);
    engine::Animator& anim = animated(m);
    EXPECT_FLOAT_EQ(c.maxMoveSpeedValue(), 5);
    c.setMoveState(16, {0, 0, 1}, false);
    for (int i = 0; i < 30; ++i) frame();
    EXPECT_NEAR(pos(m).z, 10, 0.02f) << "5 units a second from the first step";
    EXPECT_NEAR(pos(m).y, -0.01f, 0.02f) << "on the ground";
    EXPECT_NEAR(glm::length(c.actualSpeed()), 5, 1e-4f);
    EXPECT_EQ(lastAnim(m), 0) << "the move animation";
    EXPECT_NEAR(anim.GetFloat("speed"), 1, 1e-4f) << "blended to running";

    place(m, {27, 0, 25});
    c.setMoveState(16, {1, 0, 0}, false);
    for (int i = 0; i < 30; ++i) frame();
    EXPECT_NEAR(pos(m).x, 32, 0.2f);
    EXPECT_NEAR(pos(m).y, 0.2f * (pos(m).x - 30), 0.06f) << "up the slope";

    place(m, {10, 0, 5});
    c.setMoveState(16, {1, 0, 0}, false);
    for (int i = 0; i < 60; ++i) frame();
    EXPECT_NEAR(pos(m).x, 14.8f - 0.27f - 0.05f, 0.02f) << "against the wall";

    c.stopMove();
    frame();
    EXPECT_EQ(c.moveState(), 0);
    EXPECT_EQ(c.actualSpeed(), glm::vec3(0));
    for (int i = 0; i < 6; ++i) frame();
    EXPECT_FLOAT_EQ(anim.GetFloat("speed"), 0) << "back to standing over 0.2 s";
}

// A jump keeps its vertical speed but the step never applies it: the body stays on the
// ground and the landing clears the jump.
TEST_F(ActorMotion, TheVerticalSpeedIsNeverApplied) {
    actor::Actor& m = monster({5, 0, 5});
    ActorCtrl& c = ctrl(m);
    frame();
    const float y = pos(m).y;
    c.setJump(8);
    EXPECT_TRUE(c.isInAir());
    EXPECT_FLOAT_EQ(c.vSpeed(), 8);
    EXPECT_EQ(c.jumpTimes(), 1);
    EXPECT_EQ(lastAnim(m), 40);
    frame();
    EXPECT_NEAR(pos(m).y, y, 1e-4f) << "no rise";
    EXPECT_FALSE(c.isInAir()) << "landed at once";
    EXPECT_EQ(lastAnim(m), 2040);
    EXPECT_EQ(c.jumpTimes(), 0);
    EXPECT_EQ(c.vSpeed(), 0);

    // Off the ground the vertical speed falls by the gravity, still without moving the body
    // faster than the global gravity does.
    place(m, {5, 3, 5});
    frame();
    EXPECT_NEAR(pos(m).y, 3 - 20 * kDt, 1e-3f);
    EXPECT_NEAR(c.vSpeed(), -20 * kDt, 1e-4f);

    // Jump refusals, high in the air: cool-down, count limit, recovery; a negative limit
    // allows any number.
    place(m, {5, 30, 5});
    frame();
    ASSERT_FALSE(m.object().getBehaviour<engine::CharacterController>()->isGrounded());
    c.jumpLimit = 1;
    c.update(0.31f);  // the first jump's cool-down
    c.setJump(1);
    EXPECT_EQ(c.jumpTimes(), 1);
    c.setJump(1);
    EXPECT_EQ(c.jumpTimes(), 1) << "cool-down";
    c.update(0.31f);
    c.setJump(1);
    EXPECT_EQ(c.jumpTimes(), 1) << "limit";
    c.jumpLimit = -1;
    c.setJump(1);
    EXPECT_EQ(c.jumpTimes(), 2) << "no limit";
    c.setHitRecover(1, ActorCtrl::HR_STUN);
    c.update(0.31f);
    c.setJump(1);
    EXPECT_EQ(c.jumpTimes(), 2) << "recovering";
}

// The turn: 50 degrees or more in 1/24 s, 12.5 or less in 1/6 s, at the default speed 6.
TEST_F(ActorMotion, TurnTimesFollowTheAngle) {
    actor::Actor& m = monster({5, 0, 5});
    ActorCtrl& c = ctrl(m);
    struct Case {
        float degrees;
        float seconds;
    } cases[] = {{180, 1.0f / 24}, {90, 1.0f / 24},   {50, 1.0f / 24},
                 {25, 1.0f / 12},  {12.5f, 1.0f / 6}, {5, 1.0f / 6}};
    constexpr float dt = 1.0f / 2400;
    for (const Case& k : cases) {
        m.transform().setRotation(glm::quat(1, 0, 0, 0));
        const float a = glm::radians(k.degrees);
        const glm::vec3 dir(std::sin(a), 0, std::cos(a));
        c.setDesRotationDir(dir, 0, 6);
        float t = 0;
        while (c.rotationHRate() != ActorCtrl::ROTATE_RATE_NONE && t < 1) {
            c.update(dt);
            t += dt;
        }
        EXPECT_NEAR(t, k.seconds, 2 * dt) << k.degrees;
        EXPECT_NEAR(glm::dot(m.transform().forward(), dir), 1, 1e-5f) << k.degrees;
    }
    // Speed 0 turns at once; no angle leaves nothing to turn.
    c.setDesRotationDir({-1, 0, 0}, 0, 0);
    EXPECT_NEAR(m.transform().forward().x, -1, 1e-5f);
    EXPECT_EQ(c.rotationHRate(), ActorCtrl::ROTATE_RATE_NONE);
    c.setDesRotationDir({-1, 0, 0}, 0, 6);
    EXPECT_EQ(c.rotationHRate(), ActorCtrl::ROTATE_RATE_NONE);
    // Half way through a turn the facing is the blend of both.
    m.transform().setRotation(glm::quat(1, 0, 0, 0));
    c.setDesRotationDir({1, 0, 0}, 0, 6);
    c.update(1.0f / 48);
    EXPECT_NEAR(foundation::TransformUtils::getAngleFromToAxixsY(m.transform().forward()), 45,
                0.5f);
    c.lockRotation(true);
    c.update(1.0f / 48);
    EXPECT_NEAR(foundation::TransformUtils::getAngleFromToAxixsY(m.transform().forward()), 45, 0.5f)
        << "locked rotation stays";
}

// One convention: yaw turns +z toward +x, positive to the right; the move direction codes and
// the engine's Euler angles agree on it.
TEST_F(ActorMotion, YawSignAndHandednessAgreeEverywhere) {
    actor::Actor& m = monster({5, 0, 5});
    ActorCtrl& c = ctrl(m);
    struct Case {
        glm::vec3 dir;
        float yaw;    // signed, as the direction codes give it
        float euler;  // the engine's Euler yaw in [0, 360)
    } cases[] = {{{0, 0, 1}, 0, 0},
                 {{1, 0, 0}, 90, 90},
                 {{-1, 0, 0}, -90, 270},
                 {{1, 0, 1}, 45, 45},
                 {{-1, 0, -1}, -135, 225}};
    for (const Case& k : cases) {
        c.setDesRotationDir(k.dir, 0, 0);
        const glm::vec3 f = m.transform().forward();
        EXPECT_NEAR(foundation::TransformUtils::getAngleFromToAxixsY(f), k.yaw, 1e-3f);
        EXPECT_NEAR(m.transform().eulerAngles().y, k.euler, 1e-3f);
        EXPECT_NEAR(glm::dot(c.getTargetHRotateDir(), glm::normalize(k.dir)), 1, 1e-5f);
        const glm::vec3 turned =
            glm::angleAxis(glm::radians(k.yaw), glm::vec3(0, 1, 0)) * glm::vec3(0, 0, 1);
        EXPECT_NEAR(glm::dot(turned, f), 1, 1e-5f) << "a positive yaw turns right-handed about +y";
    }
    // An absolute yaw of 90 degrees faces +x.
    c.setDesRotationHAngle(90, 0, 0);
    EXPECT_NEAR(m.transform().forward().x, 1, 1e-5f);
}

// The rotation turned toward is the one facing each direction asked for, however the asks
// repeat, alternate, come back or differ only in the last bit or the sign of a zero, and for
// the directions walkers ask along: their way's point less their position, made a unit and
// added back to the position, whose low bits change as they walk (straight along x, or with
// the sideways drift of a push).
TEST_F(ActorMotion, TheTargetRotationFacesEachDirectionAskedFor) {
    actor::Actor& m = monster({5, 0, 5});
    ActorCtrl& c = ctrl(m);
    const float up = std::nextafter(0.6f, 1.0f);
    const std::vector<glm::vec3> asks = {
        {0.6f, 0, 0.8f}, {0.6f, 0, 0.8f}, {0.6f, 3, 0.8f},  {up, 0, 0.8f},  {0.6f, 0, 0.8f},
        {0, 0, 1},       {-0.0f, 0, 1},   {-0.0f, 0, 1},    {0, 0, 1},      {-1, 0, 0},
        {0, 2, 0},       {-1, 0, 0},      {0.6f, -1, 0.8f}, {1e-20f, 0, 0}, {-0.6f, 0, -0.8f}};
    engine::Random rnd(3);
    std::vector<glm::vec3> random;
    for (int i = 0; i < 40; ++i) {
        random.push_back({rnd.range(-1.0f, 1.0f), 0, rnd.range(-1.0f, 1.0f)});
        if (i % 3 == 0) random.push_back(random.back());
    }
    std::vector<glm::vec3> walks;
    for (const float drift : {0.0f, 1e-6f, 3e-4f}) {
        for (const float to : {5.0f, -1.0f, 44.5f}) {
            glm::vec3 at(2.0f, 0.03f, 7.6f);
            const glm::vec3 end(to, 0.03f, 7.6f);
            for (int step = 0; step < 80; ++step) {
                const glm::vec3 way = end - at;
                const glm::vec3 along = way / glm::length(way);
                walks.push_back((at + along) - at);
                at += along * (5.0f / 60.0f);
                at.z += step % 2 == 0 ? drift : -0.5f * drift;
            }
        }
    }
    const std::vector<glm::vec3>* lists[] = {&asks, &random, &walks};
    for (const std::vector<glm::vec3>* list : lists) {
        for (const glm::vec3& dir : *list) {
            c.setDesRotationDir(dir, 0, 6);
            const glm::vec3 flat(dir.x, 0, dir.z);
            if (flat == glm::vec3(0.0f)) continue;
            const glm::quat want = engine::lookRotation(flat, {0, 1, 0});
            const glm::vec3 faced = c.getTargetHRotateDir();
            const glm::vec3 wanted = want * glm::vec3(0, 0, 1);
            EXPECT_EQ(std::memcmp(&faced, &wanted, sizeof faced), 0)
                << movementtest::fmtVec(dir) << " faces " << movementtest::fmtVec(faced);
            c.update(kDt);  // the turn goes on between asks
        }
    }
}

// A timed facing lock blocks untimed requests; a zero direction still stores the lock.
TEST_F(ActorMotion, ATimedFacingLockBlocksUntimedTurns) {
    actor::Actor& m = monster({5, 0, 5});
    ActorCtrl& c = ctrl(m);
    c.setDesRotationDir({1, 0, 0}, 0.5f, 0);
    c.setDesRotationDir({-1, 0, 0}, 0, 0);
    EXPECT_NEAR(m.transform().forward().x, 1, 1e-5f) << "blocked";
    c.setDesRotationDir({0, 5, 0}, 0.8f, 0);
    EXPECT_FLOAT_EQ(c.lockDir(), 0.8f) << "zero horizontal part: only the lock";
    for (int i = 0; i < 25; ++i) c.update(kDt);
    c.setDesRotationDir({-1, 0, 0}, 0, 0);
    EXPECT_NEAR(m.transform().forward().x, -1, 1e-5f) << "the lock ran out";
}

// The owner may shorten its own recovery; another may only lengthen it; force always wins;
// the locker clears when the time runs out.
TEST_F(ActorMotion, HitRecoveryLockerRules) {
    actor::Actor& m = monster({5, 0, 5});
    ActorCtrl& c = ctrl(m);
    struct Step {
        float time;
        const char* locker;
        bool force;
        float recover;
        const char* holder;
    } steps[] = {
        {0.5f, "net", false, 0.5f, "net"},  {0.2f, "net", false, 0.2f, "net"},
        {0.1f, "stun", false, 0.2f, "net"}, {0.3f, "stun", false, 0.3f, "stun"},
        {0.1f, "net", true, 0.1f, "net"},   {0.1f, "", false, 0.1f, "net"},
        {0.4f, "", false, 0.4f, "net"},     {0.0f, "net", false, 0.0f, "net"},
    };
    for (const Step& s : steps) {
        c.setHitRecover(s.time, ActorCtrl::Locker(s.locker), s.force);
        EXPECT_FLOAT_EQ(c.hitRecover(), s.recover) << s.time << " " << s.locker;
        EXPECT_EQ(c.getHitRecoverLocker().reason(), s.holder) << s.time << " " << s.locker;
    }
    EXPECT_FALSE(c.isHitRecover());

    // A skill holds it by its record.
    combat::ISkillVo skillA, skillB;
    c.setHitRecover(1, ActorCtrl::Locker::skill(&skillA));
    c.setHitRecover(0.2f, ActorCtrl::Locker::skill(&skillB));
    EXPECT_FLOAT_EQ(c.hitRecover(), 1) << "another skill";
    c.setHitRecover(0.2f, ActorCtrl::Locker::skill(&skillA));
    EXPECT_FLOAT_EQ(c.hitRecover(), 0.2f) << "the same skill";
    EXPECT_TRUE(c.getHitRecoverLocker().isSkill());
    c.update(0.25f);
    EXPECT_TRUE(c.getHitRecoverLocker().empty()) << "ran out";

    // While recovering the body does not move.
    c.setHitRecover(0.5f, ActorCtrl::HR_HITBACK);
    c.setMoveState(16, {1, 0, 0}, false);
    const float x = pos(m).x;
    frame();
    EXPECT_NEAR(pos(m).x, x, 1e-4f);
    EXPECT_EQ(c.currentSpeedValue(), 0);
}

TEST_F(ActorMotion, MoveAnimationMixValuesFollowTheLayout) {
    actor::Actor& m = monster({5, 0, 5});
    ActorCtrl& c = ctrl(m);
    c.refreshMoveAnim(2);
    EXPECT_FLOAT_EQ(c.moveMixValue(0), 0);
    EXPECT_FLOAT_EQ(c.moveMixValue(1), 1.0f / 3);
    c.setMoveValue(1, 0.1f);
    EXPECT_EQ(c.moveAnimState(), 0) << "nothing to blend before the body's animator";

    engine::Animator& anim = animated(m);
    auto settled = [&] {
        for (int i = 0; i < 4; ++i) frame();
        return anim.GetFloat("speed");
    };
    c.setMoveValue(1, 0.1f);
    EXPECT_EQ(c.moveAnimState(), 1);
    EXPECT_FLOAT_EQ(settled(), 1.0f / 3);
    c.setMoveAnimIndex(1);
    EXPECT_FLOAT_EQ(c.moveMixValue(0), 2.0f / 3);
    EXPECT_FLOAT_EQ(c.moveMixValue(1), 1);
    EXPECT_FLOAT_EQ(settled(), 1) << "the index change re-applies the state";
    c.setMoveValue(0, 0);
    EXPECT_FLOAT_EQ(anim.GetFloat("speed"), 2.0f / 3) << "no mix time: at once";
    c.setMoveAnimIndex(2);
    EXPECT_EQ(c.moveAnimIndex(), 1) << "beyond the layout";
    EXPECT_FLOAT_EQ(c.moveMixValue(7), -1);
    c.refreshMoveAnim(1);
    EXPECT_FLOAT_EQ(c.moveMixValue(1), 1);
}

TEST_F(ActorMotion, LocksStopTheActorAndSwitchInputAndAiOff) {
    actor::Actor& h = hero({5, 0, 5});
    ActorCtrl& c = ctrl(h);
    ASSERT_NE(c.manual, nullptr);
    EXPECT_EQ(c.manual->actor(), &h);
    c.setMoveState(16, {1, 0, 0}, true);
    EXPECT_TRUE(c.isManualMoving());
    c.lockRoleActionImm();
    EXPECT_TRUE(c.lockAction);
    EXPECT_EQ(c.moveState(), 0);
    EXPECT_EQ(c.accDir(), glm::vec3(0));
    EXPECT_FALSE(h.aiActive);
    EXPECT_FALSE(c.manual->inputEnabled());
    ASSERT_FALSE(skillManagers.empty());
    EXPECT_EQ(skillManagers.back()->interrupts, 1);
    c.unlockRoleAction();
    EXPECT_FALSE(c.lockAction);
    EXPECT_TRUE(h.aiActive);
    EXPECT_TRUE(c.manual->inputEnabled());

    c.lockMoveActionImm();
    EXPECT_TRUE(c.lockMoveAction);
    EXPECT_FALSE(c.manual->moveInputEnabled());
    EXPECT_TRUE(c.manual->inputEnabled());
    EXPECT_EQ(skillManagers.back()->interrupts, 2);
    c.unlockMoveAction();
    EXPECT_TRUE(c.manual->moveInputEnabled());
}

// An NPC without speed is never moved by its controller, not even by gravity; a show model
// never moves by itself; an NPC with speed walks.
TEST_F(ActorMotion, NpcsWithoutSpeedAndShowModelsStayPut) {
    actor::Actor& still = ofKind(4, 0, {5, 1, 5});
    actor::Actor& show = ofKind(3, 5000, {7, 1, 5});
    actor::Actor& walker = ofKind(4, 2000, {9, 1, 5});
    ASSERT_NE(dynamic_cast<control::ActorNPCCtrl*>(still.ActCtrl), nullptr);
    ASSERT_NE(dynamic_cast<control::ActorShowCtrl*>(show.ActCtrl), nullptr);
    for (actor::Actor* a : {&still, &show, &walker}) ctrl(*a).setMoveState(16, {0, 0, 1}, false);
    for (int i = 0; i < 15; ++i) frame();
    EXPECT_EQ(pos(still), glm::vec3(5, 1, 5));
    EXPECT_EQ(pos(show), glm::vec3(7, 1, 5));
    EXPECT_NEAR(pos(walker).z, 6, 0.02f);
    EXPECT_LT(pos(walker).y, 1) << "falls";
}

// The character body is sized as every actor's, and without a body the controller does not
// move the actor.
TEST_F(ActorMotion, TheBodyIsSizedAndWithoutOneNothingMoves) {
    actor::Actor& m = monster({5, 0, 5});
    ActorCtrl& c = ctrl(m);
    engine::CharacterController* body = c.charCtrl();
    ASSERT_NE(body, nullptr);
    EXPECT_FLOAT_EQ(body->radius, 0.27f);
    EXPECT_FLOAT_EQ(body->height, 1.4f);
    EXPECT_FLOAT_EQ(body->center.get().y, 0.76f);
    EXPECT_FLOAT_EQ(body->stepOffset, 0.1f);
    EXPECT_FLOAT_EQ(body->slopeLimit, 50);
    EXPECT_FLOAT_EQ(body->skinWidth, 0.05f);
    c.changeCharCtrlSize(0.5f, 0.8f, 0.1f);
    EXPECT_FLOAT_EQ(body->center.get().y, 0.5f + 0.06f + 0.1f)
        << "a short body centres on its radius";

    actor::Actor& bare = ofKind(1, 5000, {9, 3, 5}, false);
    ctrl(bare).setMoveState(16, {1, 0, 0}, false);
    for (int i = 0; i < 5; ++i) frame();
    EXPECT_EQ(pos(bare), glm::vec3(9, 3, 5));
}

}  // namespace
