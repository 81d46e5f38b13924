#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "MovementFixture.h"
#include "actor/QVActorProxy3DComponent.h"
#include "control/PathFindingHelper.h"
#include "engine/Physics.h"
#include "engine/Random.h"
#include "scene/SceneDataManager.h"

namespace {

using control::ActorCtrl;
using movementtest::MovementTest;

class ActorPath : public MovementTest {
protected:
    // Steps until the actor stops following its path; the positions after each frame.
    std::vector<glm::vec3> walk(actor::Actor& a, float seconds = 10) {
        std::vector<glm::vec3> trail;
        for (float t = 0; t < seconds && ctrl(a).isPathMove; t += kDt) {
            frame();
            trail.push_back(pos(a));
        }
        return trail;
    }
    static float nearest(const std::vector<glm::vec3>& trail, glm::vec3 p) {
        float best = 1e9f;
        for (const glm::vec3& q : trail) best = std::min(best, flatDistance(q, p));
        return best;
    }
};

// The hero seeks its way round the wall: the path's first corner (where it stands) is
// skipped, each later corner is reached in turn, the end within 0.1, and the stop comes once.
TEST_F(ActorPath, GoToPositionFollowsTheCornersAndArrivesWithinATenth) {
    actor::Actor& h = hero({10, 0, 10});
    ActorCtrl& c = ctrl(h);
    ASSERT_TRUE(c.isSeekPath);
    int stops = 0;
    c.STOP_MOVE.add(
        ActorCtrl::MoveHandler::Handler::fromCallable([&](control::IActorCtrl*) { ++stops; }));
    std::vector<glm::vec3> expected;
    ASSERT_TRUE(control::PathFindingHelper::seekPath(pos(h), {20, 0, 10}, expected));
    ASSERT_GE(expected.size(), 3u);

    c.goToPosition({20, 0, 10});
    EXPECT_TRUE(c.isPathMove);
    EXPECT_EQ(c.pathIndex(), 1) << "the first corner is the start";
    EXPECT_EQ(c.path(), expected);

    const std::vector<glm::vec3> trail = walk(h);
    EXPECT_FALSE(c.isPathMove);
    EXPECT_EQ(stops, 1);
    EXPECT_EQ(c.moveState(), 0);
    for (std::size_t i = 1; i < expected.size(); ++i)
        EXPECT_LT(nearest(trail, expected[i]), 0.12f) << "corner " << i;
    EXPECT_LT(flatDistance(pos(h), {20, 0, 10}), 0.1f);
    const glm::vec3 lift(0, 0.5f, 0);
    for (std::size_t i = 1; i < trail.size(); ++i)
        ASSERT_FALSE(engine::Physics::linecast(trail[i - 1] + lift, trail[i] + lift,
                                               1 << movementtest::layer("Wall")))
            << "the hero never passes the wall, frame " << i;
    // Standing still afterwards.
    const glm::vec3 rest = pos(h);
    for (int i = 0; i < 10; ++i) frame();
    EXPECT_LT(flatDistance(pos(h), rest), 1e-3f);
}

// Without seeking (the actor's switch or the scene's) the path is the one point, started at
// index 0; an unreachable destination leaves the actor where it is.
TEST_F(ActorPath, WithoutSeekingTheActorWalksStraightToThePoint) {
    actor::Actor& m = monster({5, 0, 5});
    ActorCtrl& c = ctrl(m);
    ASSERT_FALSE(c.isSeekPath);
    c.goToPosition({8, 0, 9});
    EXPECT_EQ(c.path(), std::vector<glm::vec3>{glm::vec3(8, 0, 9)});
    EXPECT_EQ(c.pathIndex(), 0);
    walk(m);
    EXPECT_LT(flatDistance(pos(m), {8, 0, 9}), 0.1f);

    actor::Actor& h = hero({10, 0, 10});
    scene::SceneDataManager::statics().isSeekPath = false;
    ctrl(h).goToPosition({20, 0, 10});
    EXPECT_EQ(ctrl(h).path().size(), 1u) << "the scene's switch is off";
    scene::SceneDataManager::statics().isSeekPath = true;
    ctrl(h).stopMove();

    ctrl(h).goToPosition({5, 0, 60});
    EXPECT_FALSE(ctrl(h).isPathMove) << "more than 7 from the mesh";
    EXPECT_TRUE(log.contains("Seek Path Failed!!"));
}

// The last step before a point covers what is left, so the actor lands on it; a point closer
// than 0.1 is passed without a step of its own.
TEST_F(ActorPath, StepsDoNotOvershootAndNearPointsArePassed) {
    actor::Actor& m = monster({5, 0, 5});
    ActorCtrl& c = ctrl(m);
    frame();
    c.setPath({{5.05f, 0, 5}, {5.45f, 0, 5}}, 0, true);
    frame();
    EXPECT_EQ(c.pathIndex(), 1) << "passed at once";
    EXPECT_EQ(c.moveState(), 0) << "no step toward it";
    frame();
    frame();
    frame();
    EXPECT_NEAR(pos(m).x, 5.45f, 1e-3f) << "the last step covers exactly what is left";
    frame();
    EXPECT_FALSE(c.isPathMove);
    EXPECT_NEAR(pos(m).x, 5.45f, 1e-3f) << "no overshoot";
}

// Each step heads for the ground point under the path point as it is now: when the ground
// there moves, changes shape, gains a box, loses its layer or goes, the next step follows,
// and while nothing changes it keeps the same aim.
TEST_F(ActorPath, StepsAimAtTheGroundUnderThePointAsItIsNow) {
    engine::GroundGeometry& ledge =
        ground("ledge", {{50, 1.5f, 0}, {50, 1.5f, 10}, {60, 1.5f, 0}, {60, 1.5f, 10}});
    engine::BoxCollider* rock = nullptr;
    actor::Actor& m = monster({20, 0, 5});
    ActorCtrl& c = ctrl(m);
    const glm::vec3 point(55, 0, 5);
    c.setPath({point}, 0, true);
    struct Case {
        const char* change;
        std::function<void()> apply;
    };
    const std::vector<Case> cases = {
        {"nothing", [] {}},
        {"nothing again", [] {}},
        {"the ledge rises",
         [&] {
             ledge.transform().setPosition({0, 1, 0});
         }},
        {"its triangles change",
         [&] {
             EXPECT_TRUE(ledge.setTriangles({{50, 3, 0}, {50, 3, 10}, {60, 0, 0}, {60, 0, 10}},
                                            {0, 1, 2, 2, 1, 3}));
         }},
        {"a rock is put there",
         [&] {
             engine::Object& o = engine::Object::create("rock");
             o.setLayer(movementtest::layer("Scene"));
             o.transform().setPosition({55, 4, 5});
             rock = &o.addBehaviour<engine::BoxCollider>();
         }},
        {"the rock grows", [&] { rock->size = glm::vec3(3.0f); }},
        {"the rock leaves the layer",
         [&] { rock->object().setLayer(movementtest::layer("Wall")); }},
        {"the ledge goes", [&] { ledge.setEnabled(false); }},
        {"nothing at last", [] {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.change);
        k.apply();
        const glm::vec3 under = control::PathFindingHelper::getRealPos(point, {0, -1, 0});
        const glm::vec3 offset = under - pos(m);
        frame();
        ASSERT_TRUE(c.isPathMove);
        EXPECT_EQ(c.accDir(), offset / glm::length(offset)) << movementtest::fmtVec(under);
    }
}

// While the ground stays as it is, each step still heads for the path point the actor is at
// now: a new path, one set again after a stop, or the actor's own path set again at another
// index, each turns the next step toward its point, and stepping on keeps the aim.
TEST_F(ActorPath, StepsHeadForThePointOfThePathAsItIsNow) {
    actor::Actor& m = monster({20, 0, 5});
    ActorCtrl& c = ctrl(m);
    const glm::vec3 north(20, 0, 9), east(24, 0, 5), west(16, 0, 5);
    struct Case {
        const char* change;
        std::function<void()> apply;
        glm::vec3 aim;
    };
    const std::vector<Case> cases = {
        {"a path to the north", [&] { c.setPath({north}, 0, true); }, north},
        {"stepping on", [] {}, north},
        {"another path at the same index", [&] { c.setPath({east}, 0, true); }, east},
        {"stepping on again", [] {}, east},
        {"stopped, then the first path again",
         [&] {
             c.stopMove();
             frame();
             c.setPath({north}, 0, true);
         },
         north},
        {"a longer path at its second point",
         [&] {
             c.setPath({north, west}, 1, true);
         },
         west},
        {"its own path again at the first point", [&] { c.setPath(c.path(), 0, true); }, north},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.change);
        k.apply();
        const glm::vec3 under = control::PathFindingHelper::getRealPos(k.aim, {0, -1, 0});
        const glm::vec3 offset = under - pos(m);
        frame();
        ASSERT_TRUE(c.isPathMove);
        EXPECT_EQ(c.accDir(), offset / glm::length(offset)) << movementtest::fmtVec(under);
    }
}

// The slide follows origin + direction * distance * (1 - timer / time)^pow, then ends on its
// end point and runs its callback once.
TEST_F(ActorPath, TheDriftFollowsItsCurve) {
    for (float power : {1.0f, 2.0f, 0.5f}) {
        actor::Actor& m = monster({5, 0, 5}, 5000, static_cast<int64_t>(power * 10));
        ActorCtrl& c = ctrl(m);
        frame();
        const glm::vec3 start = pos(m);
        int callbacks = 0;
        c.skillDrift({1, 0, 0}, 4, 0.5f, power, false, [&] { ++callbacks; });
        EXPECT_TRUE(c.isDrifting());
        // The same sums as the controller's: the curve while time is left, then the end
        // point (a last step of at most 0.5 when more than 0.1 is left).
        float timer = 0.5f;
        float x = start.x;
        for (int i = 0; i < 17; ++i) {
            frame();
            if (timer > 0) {
                timer -= kDt;
                if (timer > 0) {
                    x = start.x + 4 * std::pow(1 - timer / 0.5f, power);
                } else if (start.x + 4 - x > 0.1f) {
                    x += std::min(start.x + 4 - x, 0.5f);
                }
            }
            EXPECT_NEAR(pos(m).x, x, 2e-3f) << "pow " << power << " frame " << i;
            EXPECT_NEAR(pos(m).z, start.z, 1e-4f);
        }
        EXPECT_NEAR(x, start.x + 4, 0.02f);
        EXPECT_FALSE(c.isDrifting());
        EXPECT_EQ(callbacks, 1);
        c.hitBack({0, 0, 1}, 1, 0.2f, 1);
        for (int i = 0; i < 10; ++i) frame();
        EXPECT_EQ(callbacks, 1) << "a later drift does not run it again";
        engine::Object::destroy(&m.object());
        frame();
    }
}

// The knock-back's duration from distance and time, and its refusals.
TEST_F(ActorPath, KnockBackDurations) {
    actor::Actor& m = monster({5, 0, 5});
    ActorCtrl& c = ctrl(m);
    struct Case {
        float distance, time, duration;
    } cases[] = {{2, 0.05f, 0.1f}, {1, 0.05f, 0.05f}, {2, 0.3f, 0.3f},
                 {3, 0.1f, 0.1f},  {0.5f, 0, 0.025f}, {4, 0.11f, 0.11f}};
    for (const Case& k : cases) {
        c.hitBack({1, 0, 0}, k.distance, k.time, 1);
        EXPECT_NEAR(c.driftTime(), k.duration, 1e-6f) << k.distance << " " << k.time;
        EXPECT_FLOAT_EQ(c.driftDistance(), k.distance);
        c.cancelDrift();
    }
    // Toward a point: its ground distance / 20, at least 0.02 and at most the time.
    place(m, {5, 0, 5});
    struct Point {
        glm::vec3 at;
        float time, duration;
    } points[] = {{{9, 0, 5}, 1, 0.2f}, {{5.1f, 0, 5}, 1, 0.02f}, {{15, 0, 5}, 0.3f, 0.3f}};
    for (const Point& p : points) {
        c.hitBack(p.at, p.time, 1);
        EXPECT_NEAR(c.driftTime(), p.duration, 1e-5f);
        EXPECT_NEAR(glm::dot(c.driftDir(), glm::vec3(1, 0, 0)), 1, 1e-5f);
        c.cancelDrift();
    }
    c.hitBack({1, 0, 0}, 0, 0.3f, 1);
    EXPECT_FALSE(c.isDrifting()) << "no distance";
    m.canHitBack = false;
    c.hitBack({1, 0, 0}, 2, 0.3f, 1);
    c.hitBack({9, 0, 5}, 0.3f, 1);
    EXPECT_FALSE(c.isDrifting()) << "cannot be knocked back";
}

// A locked drift refuses the next until it ends or is cancelled; an unlocked one is replaced.
TEST_F(ActorPath, DriftLocksAndReplacement) {
    actor::Actor& m = monster({5, 0, 5});
    ActorCtrl& c = ctrl(m);
    c.setDrift({1, 0, 0}, 2, 0.5f, 1, false, true);
    c.setDrift({0, 0, 1}, 3, 0.5f, 1, false, false);
    EXPECT_FLOAT_EQ(c.driftDistance(), 2) << "refused while locked";
    c.cancelDrift();
    EXPECT_FALSE(c.isDrifting());
    c.setDrift({0, 0, 1}, 3, 0.5f, 1, false, false);
    c.setDrift({-1, 0, 0}, 1, 0.2f, 1, false, false);
    EXPECT_FLOAT_EQ(c.driftDistance(), 1) << "replaced";
    EXPECT_EQ(c.driftDir(), glm::vec3(-1, 0, 0));
    // The locked drift frees itself at its end.
    c.cancelDrift();
    c.setDrift({1, 0, 0}, 1, 0.1f, 1, false, true);
    for (int i = 0; i < 5; ++i) frame();
    EXPECT_FALSE(c.driftLocked());
    // Toward a point: horizontal direction and distance.
    place(m, {5, 0, 5});
    c.setDrift(glm::vec3(5, 3, 9), 0.4f, 1, false, false);
    EXPECT_NEAR(c.driftDistance(), 4, 1e-4f);
    EXPECT_NEAR(c.driftDir().z, 1, 1e-5f);
    // At once: moved now, nothing left running.
    c.cancelDrift();
    const glm::vec3 before = pos(m);
    c.setDrift({1, 0, 0}, 1.5f, 0.4f, 1, true, false);
    EXPECT_NEAR(pos(m).x, before.x + 1.5f, 1e-3f);
    EXPECT_FALSE(c.isDrifting());
}

// A negative distance slides backwards over its length in the same time.
TEST_F(ActorPath, ASkillDriftWithANegativeDistanceSlidesBackwards) {
    actor::Actor& m = monster({10, 0, 10});
    ActorCtrl& c = ctrl(m);
    frame();
    const glm::vec3 start = pos(m);
    c.skillDrift({0, 0, 1}, -3, 0.3f, 1, false);
    EXPECT_FLOAT_EQ(c.driftTime(), 0.3f);
    EXPECT_FLOAT_EQ(c.driftDistance(), 3);
    for (int i = 0; i < 12; ++i) frame();
    EXPECT_NEAR(pos(m).z, start.z - 3, 0.01f);
}

// The charge toward a far skill target: stop, charge animation, facing locked on the target
// for the charge, hit recovery of the charge's time by "jump", and the slide there.
TEST_F(ActorPath, TheChargeSlidesToItsTargetUnderAJumpRecovery) {
    actor::Actor& m = monster({5, 0, 5});
    ActorCtrl& c = ctrl(m);
    frame();
    c.setMoveState(16, {1, 0, 0}, false);
    c.skillDrift(glm::vec3(5, 0, 11), 0.25f, 1);
    EXPECT_EQ(c.moveState(), 0);
    EXPECT_EQ(m.Proxy3DComponent()->animState(), 24);
    EXPECT_FLOAT_EQ(c.hitRecover(), 0.25f);
    EXPECT_EQ(c.getHitRecoverLocker().reason(), ActorCtrl::HR_JUMP);
    EXPECT_FLOAT_EQ(c.lockDir(), 0.25f);
    for (int i = 0; i < 12; ++i) frame();
    EXPECT_NEAR(pos(m).z, 11, 0.05f);
    EXPECT_NEAR(m.transform().forward().z, 1, 1e-3f);
    // Time 0: at once.
    c.skillDrift(glm::vec3(5, 0, 6), 0, 1);
    EXPECT_NEAR(pos(m).z, 6, 0.05f);
}

// The reaction to a hit: interruption, the knock timer and its recovery.
TEST_F(ActorPath, HitResponsesSetTheKnockTimerAndTheRecovery) {
    actor::Actor& m = monster({5, 0, 5});
    ActorCtrl& c = ctrl(m);
    c.setMoveState(16, {1, 0, 0}, false);
    c.hitResponse(true, 1, {1, 0, 0});
    EXPECT_EQ(c.moveState(), 0) << "interrupted";
    EXPECT_EQ(skillManagers.back()->interrupts, 1);
    EXPECT_FLOAT_EQ(c.knockTimer(), 1);
    EXPECT_FLOAT_EQ(c.hitRecover(), 0.5f);
    EXPECT_EQ(c.getHitRecoverLocker().reason(), ActorCtrl::HR_HITBACK);
    c.hitResponse(false, 0, {1, 0, 0});
    EXPECT_EQ(m.Proxy3DComponent()->animState(), 51) << "hit while knocked";
    for (int i = 0; i < 31; ++i) frame();
    EXPECT_EQ(m.Proxy3DComponent()->animState(), 1) << "back on its feet";
    m.isDead = true;
    c.hitResponse(true, 1, {1, 0, 0});
    EXPECT_EQ(skillManagers.back()->interrupts, 1) << "nothing for the dead";
}

// A plain hit plays the hit act (seven times in ten) only while the animation controller
// allows it: standing, not attacking, and never without a controller.
TEST_F(ActorPath, APlainHitActsOnlyWhileTheAnimationStands) {
    engine::Random::shared().seed(11);
    actor::Actor& bare = monster({5, 0, 5}, 5000, 101);
    actor::Actor& standing = monster({8, 0, 5}, 5000, 102);
    actor::Actor& attacking = monster({11, 0, 5}, 5000, 103);
    animated(standing);
    animated(attacking);
    attacking.setAnimState(10);
    frame();
    auto hitActs = [&](actor::Actor& a, int from) {
        int acts = 0;
        for (int i = 0; i < 20; ++i) {
            a.setAnimState(from);
            ctrl(a).hitResponse(false, 0, {1, 0, 0});
            if (a.Proxy3DComponent()->animState() == 50) ++acts;
        }
        return acts;
    };
    EXPECT_GT(hitActs(standing, 0), 5);
    EXPECT_EQ(hitActs(attacking, 10), 0);
    EXPECT_EQ(hitActs(bare, 0), 0);
}

}  // namespace
