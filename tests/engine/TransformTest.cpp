/*
 * Checks the engine's rotation helpers and then the transforms built on them, comparing results
 * with vectors and quaternions worked out by hand. The free tests cover Euler angles and look
 * rotations without a runtime. The fixture tests build a parent and a child object, change one of
 * them and read world or local values back through the other. Comparisons go through two tolerance
 * helpers, because exact float equality would fail on rounding.
 */
#include <gtest/gtest.h>

#include <glm/gtx/norm.hpp>

#include "engine/Runtime.h"

namespace {

using engine::ManualClock;
using engine::Object;
using engine::Runtime;

// Serves both as a distance and as a margin on a quaternion dot product, where it means something
// much looser in degrees.
constexpr float kEps = 1e-4f;

void expectNear(const glm::vec3& a, const glm::vec3& b) {
    EXPECT_LT(glm::distance(a, b), kEps) << "(" << a.x << ", " << a.y << ", " << a.z << ") vs ("
                                         << b.x << ", " << b.y << ", " << b.z << ")";
}

// Same rotation (q and -q are one rotation).
void expectSameRotation(const glm::quat& a, const glm::quat& b) {
    // The dot product of unit quaternions is the cosine of half the angle between them. A limit of
    // 0.9999 therefore accepts rotations up to about 1.6 degrees apart.
    EXPECT_GT(std::abs(glm::dot(a, b)), 1.0f - kEps);
}

glm::quat about(float degrees, glm::vec3 axis) {
    // glm::angleAxis takes radians, while the tests state their angles in degrees.
    return glm::angleAxis(glm::radians(degrees), axis);
}

// Each row gives the world directions that the object's own +z, +x and +y axes must end up on. In
// the last row pitch turns forward from +z to -y, and the yaw about y leaves it there; up goes
// from +y to +z by the pitch and on to +x by the yaw.
TEST(Euler, EachAngleTurnsTheAgreedWay) {
    struct Case {
        glm::vec3 euler;
        glm::vec3 forward, right, up;
    };
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 1}, {1, 0, 0}, {0, 1, 0}},
        {{0, 90, 0}, {1, 0, 0}, {0, 0, -1}, {0, 1, 0}},  // yaw: +z toward +x
        {{0, 180, 0}, {0, 0, -1}, {-1, 0, 0}, {0, 1, 0}},
        {{90, 0, 0}, {0, -1, 0}, {1, 0, 0}, {0, 0, 1}},    // pitch: nose down
        {{0, 0, 90}, {0, 0, 1}, {0, 1, 0}, {-1, 0, 0}},    // roll: +x toward +y
        {{90, 90, 0}, {0, -1, 0}, {0, 0, -1}, {1, 0, 0}},  // pitch then yaw
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.euler.x << "," << c.euler.y << "," << c.euler.z);
        const glm::quat q = engine::quatFromEuler(c.euler);
        expectNear(q * glm::vec3(0, 0, 1), c.forward);
        expectNear(q * glm::vec3(1, 0, 0), c.right);
        expectNear(q * glm::vec3(0, 1, 0), c.up);
    }
}

TEST(Euler, RollThenPitchThenYaw) {
    const glm::vec3 e(30, 45, 60);
    // A quaternion product applies its rightmost factor first, so this rolls 60 about z, pitches
    // 30 about x and then yaws 45 about y.
    const glm::quat expected = about(45, {0, 1, 0}) * about(30, {1, 0, 0}) * about(60, {0, 0, 1});
    expectSameRotation(engine::quatFromEuler(e), expected);
    // Any other order gives another rotation.
    const glm::quat xyz = about(30, {1, 0, 0}) * about(45, {0, 1, 0}) * about(60, {0, 0, 1});
    EXPECT_LT(std::abs(glm::dot(engine::quatFromEuler(e), xyz)), 1.0f - kEps);
}

// Angles are read back from a quaternion, which keeps no trace of the numbers it was made from, so
// -10 and 350 cannot be told apart. The range check fixes which of the equal angles is returned.
TEST(Euler, ReadBackGivesTheSameRotationInZeroTo360) {
    const glm::vec3 cases[] = {
        {0, 0, 0},   {10, 20, 30}, {-10, -20, -30}, {80, 300, 10}, {359, 1, 180},
        {90, 30, 0}, {-90, 45, 0}, {90, 30, 20},  // straight up or down: yaw takes the roll
        {0, 720, 0}, {45, 0, 0},   {0, 0, -45},
    };
    for (const glm::vec3& e : cases) {
        SCOPED_TRACE(testing::Message() << e.x << "," << e.y << "," << e.z);
        const glm::vec3 back = engine::eulerFromQuat(engine::quatFromEuler(e));
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(back[i], 0.0f);
            // The upper bound is exclusive, so a yaw of 720 has to come back as 0 and not as 360.
            EXPECT_LT(back[i], 360.0f);
        }
        // The angles themselves may differ, so rotations are compared. With the pitch at 90, yaw
        // and roll turn about the same line: {90, 30, 20} is the same rotation as {90, 10, 0}.
        expectSameRotation(engine::quatFromEuler(back), engine::quatFromEuler(e));
    }
    const glm::vec3 plain = engine::eulerFromQuat(engine::quatFromEuler({10, 20, 30}));
    // Away from a straight up or down pitch, and with angles already in range, the very same
    // numbers must return.
    expectNear(plain, {10, 20, 30});
    const glm::vec3 negative = engine::eulerFromQuat(engine::quatFromEuler({-10, 0, 0}));
    expectNear(negative, {350, 0, 0});
}

TEST(LookRotation, PointsForwardAtTheDirection) {
    struct Case {
        glm::vec3 dir;
        glm::vec3 up;
    };
    const Case cases[] = {
        {{1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {0, 1, 0}},
        {{1, 1, 1}, {0, 1, 0}},  {{0, 1, 0}, {0, 1, 0}},  // along up
        {{0, -3, 0}, {0, 1, 0}},                          // along down
        {{0, 0, 1}, {0, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dir.x << "," << c.dir.y << "," << c.dir.z);
        const glm::quat q = engine::lookRotation(c.dir, c.up);
        EXPECT_NEAR(glm::length(q), 1.0f, kEps);
        // The direction need not have unit length: {0, -3, 0} must give a forward of {0, -1, 0}.
        expectNear(q * glm::vec3(0, 0, 1), glm::normalize(c.dir));
        // Up stays on the side of the asked-for up where it can.
        if (glm::length2(glm::cross(c.dir, c.up)) > 1e-6f) {
            // A direction parallel to up has a zero cross product and skips this check, since no
            // rotation can then keep the object's up on that side.
            EXPECT_GT(glm::dot(q * glm::vec3(0, 1, 0), c.up), 0.0f);
        }
    }
    // A zero direction has nothing to point at and gives the identity rotation, not a quaternion
    // of NaN values.
    expectSameRotation(engine::lookRotation({0, 0, 0}), glm::quat(1, 0, 0, 0));
    // Looking straight down is a pitch of 90 degrees with no yaw.
    expectSameRotation(engine::lookRotation({0, -1, 0}), engine::quatFromEuler({90, 0, 0}));
}

class TransformTest : public ::testing::Test {
protected:
    // Must stay the first member: members are initialized in order, and the two references below
    // come from this runtime's world.
    Runtime rt{std::make_unique<ManualClock>()};
    Object& parent = rt.world().createObject("parent");
    Object& child = rt.world().createObject("child", &parent);
};

// The child's local offset is scaled, turned and then moved by the parent: (0, 0, 1) becomes (0,
// 0, 2), then (2, 0, 0) by the yaw of 90, then (3, 2, 3). The two yaws add up to 180.
TEST_F(TransformTest, WorldValuesComposeAlongTheParentChain) {
    parent.transform().setPosition({1, 2, 3});
    parent.transform().setEulerAngles({0, 90, 0});
    parent.transform().setLocalScale({2, 2, 2});
    child.transform().setLocalPosition({0, 0, 1});
    child.transform().setLocalEulerAngles({0, 90, 0});

    expectNear(child.transform().position(), {3, 2, 3});
    expectNear(child.transform().eulerAngles(), {0, 180, 0});
    expectNear(child.transform().forward(), {0, 0, -1});
    expectNear(child.transform().right(), {-1, 0, 0});
    expectNear(child.transform().up(), {0, 1, 0});
    expectNear(child.transform().lossyScale(), {2, 2, 2});

    child.transform().setPosition({1, 2, 0});  // world position back into local values
    // The inverse path: (1, 2, 0) less the parent's position is (0, 0, -3), undoing the yaw gives
    // (3, 0, 0), and dividing by the scale of 2 gives 1.5.
    expectNear(child.transform().localPosition(), {1.5f, 0, 0});
    expectNear(child.transform().position(), {1, 2, 0});
    child.transform().setRotation(glm::quat(1, 0, 0, 0));
    // No rotation in the world means that the child must cancel its parent's yaw of 90, which is
    // -90 and reads back as 270.
    expectNear(child.transform().localEulerAngles(), {0, 270, 0});
    expectNear(child.transform().forward(), {0, 0, 1});

    const glm::mat4 m = child.transform().localToWorldMatrix();
    expectNear(glm::vec3(m * glm::vec4(0, 0, 0, 1)), child.transform().position());
}

// World placements, once read, follow every later change above them: a move of any ancestor,
// a change of parent (kept or not kept in the world), and a scale or turn of the old parent
// after the object left it.
TEST_F(TransformTest, WorldPlacementsFollowChangesAboveThemAfterBeingRead) {
    Object& grandchild = rt.world().createObject("grandchild", &child);
    Object& other = rt.world().createObject("other");
    child.transform().setLocalPosition({0, 0, 1});
    grandchild.transform().setLocalPosition({1, 0, 0});
    // This read comes before the changes on purpose: a world value remembered here would be stale
    // after the next move, and the later checks would show it.
    expectNear(grandchild.transform().position(), {1, 0, 1});

    parent.transform().setLocalPosition({10, 0, 0});
    expectNear(grandchild.transform().position(), {11, 0, 1});
    parent.transform().setLocalEulerAngles({0, 90, 0});
    // The yaw turns the grandchild's offset from the parent, (1, 0, 1), into (1, 0, -1); the
    // parent's own x of 10 is added after that.
    expectNear(grandchild.transform().position(), {11, 0, -1});
    parent.transform().setLocalScale({2, 2, 2});
    expectNear(grandchild.transform().position(), {12, 0, -2});
    expectNear(grandchild.transform().transformPoint({0, 0, 0}), {12, 0, -2});

    other.transform().setLocalPosition({0, 5, 0});
    // With false the child keeps its local (0, 0, 1) and so jumps in the world. The grandchild
    // lands at (0, 5, 0) + (0, 0, 1) + (1, 0, 0).
    child.setParent(&other, false);
    expectNear(grandchild.transform().position(), {1, 5, 1});
    parent.transform().setLocalPosition({-10, 0, 0});
    expectNear(grandchild.transform().position(), {1, 5, 1});  // the old parent no longer counts
    other.transform().setPosition({0, 6, 0});
    expectNear(grandchild.transform().position(), {1, 6, 1});

    // With true the world placement is kept and the local values change instead, so the grandchild
    // must not move.
    child.setParent(nullptr, true);
    expectNear(grandchild.transform().position(), {1, 6, 1});
    other.transform().setLocalPosition({0, 0, 0});
    expectNear(grandchild.transform().position(), {1, 6, 1});
}

TEST_F(TransformTest, PointsAndDirectionsGoBothWays) {
    parent.transform().setPosition({5, 0, 0});
    parent.transform().setEulerAngles({0, 90, 0});
    parent.transform().setLocalScale({1, 1, 3});
    const glm::vec3 p(1, 2, 3);
    const glm::vec3 world = parent.transform().transformPoint(p);
    // Scale comes first, giving (1, 2, 9); the yaw makes that (9, 2, -1), and the position adds 5
    // to x.
    expectNear(world, {5 + 9, 2, -1});
    expectNear(parent.transform().inverseTransformPoint(world), p);
    const glm::vec3 d = parent.transform().transformDirection({0, 0, 1});
    expectNear(d, {1, 0, 0});  // directions ignore scale
    expectNear(parent.transform().inverseTransformDirection(d), {0, 0, 1});
}

TEST_F(TransformTest, LookAtTurnsForwardToTheTarget) {
    parent.transform().setEulerAngles({0, 90, 0});
    child.transform().setLocalPosition({0, 0, 2});  // world (2, 0, 0)
    // The target is given in world space, so the child's local rotation has to undo the parent's
    // yaw of 90 for its forward to be +z.
    child.transform().lookAt({2, 0, 10});
    expectNear(child.transform().forward(), {0, 0, 1});
    // The target is straight above, where the direction is parallel to the usual up.
    child.transform().lookAt({2, 5, 0});
    expectNear(child.transform().forward(), {0, 1, 0});
    // Looking at its own position changes nothing.
    const glm::quat before = child.transform().rotation();
    // The direction is zero here, for which lookRotation gives the identity. The object faces
    // straight up at this point, so a reset to the identity would be noticed.
    child.transform().lookAt(child.transform().position());
    expectSameRotation(child.transform().rotation(), before);
}

}  // namespace
