/*
 * Pins the sign conventions and special cases of the angle and rotation helpers, with angles in
 * degrees. Headings and rotations share one convention, so a heading fed back into the rotation
 * must turn +z onto the direction it came from. Exact comparison is used where a half turn, a zero
 * turn or a zero result must carry no rounding, and a small tolerance elsewhere. The last test
 * covers the static helper in front of these functions, whose installed implementation is shared
 * state and is cleared at the end.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "foundation/TransformHelper.h"
#include "foundation/TransformUtils.h"

namespace {

using foundation::TransformHelper;
using foundation::TransformUtils;

void expectNear(const glm::vec3& a, const glm::vec3& b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 1e-5f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-5f) << what;
    EXPECT_NEAR(a.z, b.z, 1e-5f) << what;
}

// The heading is measured from +z towards +x and ignores y, so {1, 7, 1} gives 45 just as {1, 0,
// 1} would. A direction with no ground part, such as {0, 5, 0} or the zero vector, gives -90.
TEST(TransformUtils, HeadingsOnTheGround) {
    struct Case {
        glm::vec3 dir;
        float heading;
    };
    const Case cases[] = {
        {{1, 0, 0}, 90.0f},    {{-1, 0, 0}, -90.0f},   {{0, 0, 1}, 0.0f},
        {{0, 0, -1}, -180.0f}, {{0, 5, 0}, -90.0f},    {{0, 0, 0}, -90.0f},
        {{1, 7, 1}, 45.0f},    {{-1, 0, -1}, -135.0f}, {{1, 0, -1}, 135.0f},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(TransformUtils::getAngleFromToAxixsY(c.dir), c.heading, 1e-3f)
            << c.dir.x << "," << c.dir.y << "," << c.dir.z;
    }
    // Straight back is exactly -180, so that turning by it takes the exact path.
    EXPECT_EQ(TransformUtils::getAngleFromToAxixsY({0, 0, -1}), -180.0f);
    EXPECT_EQ(TransformUtils::getAngleFromToAxixsY({0, 0, -3}), -180.0f);
}

// Here the angle runs from +y towards +x and z plays no part: {-1, -1, 9} gives -135. With x and y
// both zero the result is again -90.
TEST(TransformUtils, AnglesInTheVerticalPlane) {
    EXPECT_NEAR(TransformUtils::getAngleFromToAxixsZ({0, 1, 0}), 0.0f, 1e-4f);
    EXPECT_NEAR(TransformUtils::getAngleFromToAxixsZ({1, 0, 0}), 90.0f, 1e-4f);
    EXPECT_NEAR(TransformUtils::getAngleFromToAxixsZ({-1, -1, 9}), -135.0f, 1e-3f);
    EXPECT_NEAR(TransformUtils::getAngleFromToAxixsZ({0, 0, 1}), -90.0f, 1e-4f);
}

TEST(TransformUtils, RotateByAngle) {
    expectNear(TransformUtils::rotateByAngle(90, {0, 0, 1}, {0, 1, 0}), {1, 0, 0}, "+90 about y");
    expectNear(TransformUtils::rotateByAngle(-90, {0, 0, 1}, {0, 1, 0}), {-1, 0, 0}, "-90");
    expectNear(TransformUtils::rotateByAngle(90, {0, 0, 1}, {0, 5, 0}), {1, 0, 0},
               "the axis is normalised");
    expectNear(TransformUtils::rotateByAngle(90, {0, 1, 0}, {1, 0, 0}), {0, 0, 1}, "about x");
    // The half turn is exact whatever the axis.
    for (float a : {180.0f, -180.0f}) {
        EXPECT_EQ(TransformUtils::rotateByAngle(a, {1, 2, 3}, {0, 1, 0}), glm::vec3(-1, 2, -3));
        // The x axis gives the same result as the y axis: x and z change sign and y stays.
        EXPECT_EQ(TransformUtils::rotateByAngle(a, {1, 2, 3}, {1, 0, 0}), glm::vec3(-1, 2, -3));
        EXPECT_EQ(TransformUtils::rotateByAngle(a, {1, 2, 3}, {0, 0, 0}), glm::vec3(-1, 2, -3));
    }
    // A zero axis cannot be normalised, yet a zero turn must still hand back the input.
    EXPECT_EQ(TransformUtils::rotateByAngle(0, {1, 2, 3}, {0, 0, 0}), glm::vec3(1, 2, 3));
    // Not exactly a half turn: the general rotation, which keeps y about the y axis.
    const glm::vec3 nearly = TransformUtils::rotateByAngle(179.999f, {1, 2, 3}, {0, 1, 0});
    // At 179.999 degrees x becomes about -0.99995, since 3 * sin(179.999) adds some 0.00005 to -1:
    // near the half turn but not equal to it.
    EXPECT_NEAR(nearly.x, -1.0f, 1e-3f);
    EXPECT_NEAR(nearly.y, 2.0f, 1e-5f);
    EXPECT_NE(nearly, glm::vec3(-1, 2, -3));
}

TEST(TransformUtils, RotateIntoTheFrameOfABaseDirection) {
    EXPECT_EQ(TransformUtils::rotateAxixsY({0, 0, -1}, {0, 0, 1}), glm::vec3(0, 0, -1))
        << "straight back takes the exact half turn";
    // A zero base has no heading to turn by, so the result is zero and not the vector turned by
    // -90.
    EXPECT_EQ(TransformUtils::rotateAxixsY({0, 0, 0}, {1, 2, 3}), glm::vec3(0));
    EXPECT_EQ(TransformUtils::rotateAxixsY({1e-6f, 0, 0}, {1, 2, 3}), glm::vec3(0))
        << "a base within the equality tolerance of zero";
    expectNear(TransformUtils::rotateAxixsY({1, 0, 0}, {0, 0, 1}), {1, 0, 0}, "forward to right");
    expectNear(TransformUtils::rotateAxixsY({-2, 9, 0}, {0, 0, 1}), {-1, 0, 0}, "to left");
    expectNear(TransformUtils::rotateAxixsY({1, 0, 0}, {1, 0, 0}), {0, 0, -1}, "right of right");
}

TEST(TransformUtils, TurningForwardByAHeadingGivesTheGroundDirection) {
    // No entry may lie on the y axis, because normalising its zero ground part would not give a
    // number. {3, 0, -4} has a heading of about 143.13 and must turn +z to {0.6, 0, -0.8}.
    const glm::vec3 dirs[] = {{1, 0, 0},  {0.3f, 4, 0.7f}, {-2, 1, 5}, {-1, 0, -1},
                              {3, 0, -4}, {0, 0, -1},      {0, 0, 1},  {-0.01f, 0, -1}};
    for (const auto& d : dirs) {
        const float heading = TransformUtils::getAngleFromToAxixsY(d);
        const glm::vec3 turned = TransformUtils::rotateByAngle(heading, {0, 0, 1}, {0, 1, 0});
        expectNear(turned, glm::normalize(glm::vec3(d.x, 0, d.z)), "round trip");
    }
}

TEST(TransformHelper, WithoutImplementationGivesZeroAndWithOneForwards) {
    TransformHelper::Implement(nullptr);
    EXPECT_EQ(TransformHelper::rotateAxixsY({1, 0, 0}, {0, 0, 1}), glm::vec3(0));
    EXPECT_EQ(TransformHelper::rotateByAngle(90, {0, 0, 1}, {0, 1, 0}), glm::vec3(0));
    EXPECT_EQ(TransformHelper::getAngleFromToAxixsY({1, 0, 0}), 0.0f);
    EXPECT_EQ(TransformHelper::getAngleFromToAxixsZ({1, 0, 0}), 0.0f);

    TransformHelper::Implement(std::make_shared<foundation::TransformUtilsImplement>());
    EXPECT_NEAR(TransformHelper::getAngleFromToAxixsY({1, 0, 0}), 90.0f, 1e-4f);
    EXPECT_NEAR(TransformHelper::getAngleFromToAxixsZ({1, 0, 0}), 90.0f, 1e-4f);
    EXPECT_EQ(TransformHelper::rotateByAngle(180, {1, 2, 3}, {0, 1, 0}), glm::vec3(-1, 2, -3));
    EXPECT_EQ(TransformHelper::rotateAxixsY({0, 0, -1}, {0, 0, 1}), glm::vec3(0, 0, -1));
    TransformHelper::Implement(nullptr);
}

}  // namespace
