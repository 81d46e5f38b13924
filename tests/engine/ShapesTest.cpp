#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <random>
#include <vector>

#include "engine/Shapes.h"

namespace {

using namespace engine::shapes;

Obb box(glm::vec3 center, glm::vec3 half, float yawDegrees = 0.0f, float pitchDegrees = 0.0f) {
    const glm::quat q = glm::angleAxis(glm::radians(yawDegrees), glm::vec3(0, 1, 0)) *
                        glm::angleAxis(glm::radians(pitchDegrees), glm::vec3(1, 0, 0));
    return {center, glm::mat3_cast(q), half};
}

float pointBoxDistance(const glm::vec3& p, const Obb& b) {
    const glm::vec3 l = b.toLocal(p);
    return glm::length(l - glm::clamp(l, -b.half, b.half));
}

TEST(ShapesTest, RaysMeetBoxesCapsulesAndTrianglesWhereExpected) {
    struct Case {
        const char* what;
        glm::vec3 origin, dir;
        float max;
        bool hit;
        float distance;
        glm::vec3 normal;
    };
    const Obb unit = box({0, 0, 0}, {1, 1, 1});
    const Obb turned = box({0, 0, 0}, {1, 1, 1}, 45.0f);  // a corner faces -x
    const Capsule upright{{0, -1, 0}, {0, 1, 0}, 0.5f};
    const Triangle floor{{-1, 0, -1}, {-1, 0, 3}, {3, 0, -1}};
    const float r2 = std::sqrt(2.0f);
    const std::vector<Case> boxes = {
        {"face from -x", {-5, 0, 0}, {1, 0, 0}, 10, true, 4, {-1, 0, 0}},
        {"face from above", {0.5f, 5, 0.5f}, {0, -1, 0}, 10, true, 4, {0, 1, 0}},
        {"too short", {-5, 0, 0}, {1, 0, 0}, 3.9f, false, 0, {}},
        {"pointing away", {-5, 0, 0}, {-1, 0, 0}, 10, false, 0, {}},
        {"passing beside", {-5, 1.01f, 0}, {1, 0, 0}, 10, false, 0, {}},
        {"from inside", {0, 0, 0}, {1, 0, 0}, 10, false, 0, {}},
    };
    for (const Case& c : boxes) {
        SCOPED_TRACE(c.what);
        RayHit h;
        ASSERT_EQ(raycast(c.origin, c.dir, c.max, unit, h), c.hit);
        if (!c.hit) continue;
        EXPECT_NEAR(h.distance, c.distance, 1e-5f);
        EXPECT_NEAR(glm::length(h.normal - c.normal), 0.0f, 1e-5f);
    }
    RayHit h;
    ASSERT_TRUE(raycast({-5, 0, 0}, {1, 0, 0}, 10, turned, h));
    EXPECT_NEAR(h.distance, 5 - r2, 1e-5f) << "the corner of the turned box";

    const std::vector<Case> capsules = {
        {"side", {-5, 0, 0}, {1, 0, 0}, 10, true, 4.5f, {-1, 0, 0}},
        {"top cap", {0, 5, 0}, {0, -1, 0}, 10, true, 3.5f, {0, 1, 0}},
        {"along the axis from below", {0, -5, 0}, {0, 1, 0}, 10, true, 3.5f, {0, -1, 0}},
        {"above the side, meets the cap",
         {-5, 1.25f, 0},
         {1, 0, 0},
         10,
         true,
         5 - std::sqrt(0.25f - 0.0625f),
         glm::normalize(glm::vec3(-std::sqrt(0.1875f), 0.25f, 0))},
        {"misses", {-5, 1.6f, 0}, {1, 0, 0}, 10, false, 0, {}},
        {"misses without end", {-5, 1.6f, 0}, {1, 0, 0}, INFINITY, false, 0, {}},
        {"from inside", {0, 0.5f, 0}, {1, 0, 0}, 10, false, 0, {}},
    };
    for (const Case& c : capsules) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(raycast(c.origin, c.dir, c.max, upright, h), c.hit);
        if (!c.hit) continue;
        EXPECT_NEAR(h.distance, c.distance, 1e-4f);
        EXPECT_NEAR(glm::length(h.normal - c.normal), 0.0f, 1e-4f);
    }

    ASSERT_TRUE(raycast({0, 2, 0}, {0, -1, 0}, 10, floor, h));
    EXPECT_EQ(h.normal, glm::vec3(0, 1, 0));
    ASSERT_TRUE(raycast({0, -2, 0}, {0, 1, 0}, 10, floor, h)) << "both faces are solid";
    EXPECT_EQ(h.normal, glm::vec3(0, -1, 0)) << "the normal faces the ray";
    EXPECT_FALSE(raycast({2.5f, 2, 2.5f}, {0, -1, 0}, 10, floor, h)) << "outside the edge";
}

// The closest-point routines against brute force over many random pairs.
TEST(ShapesTest, ClosestPointsAgreeWithSampling) {
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> u(-3.0f, 3.0f);
    auto v = [&] { return glm::vec3(u(rng), u(rng), u(rng)); };
    auto sampled = [](const glm::vec3& p, const glm::vec3& q, auto&& dist) {
        float best = INFINITY;
        for (int i = 0; i <= 2000; ++i) best = std::min(best, dist(p + (q - p) * (i / 2000.0f)));
        return best;
    };
    for (int n = 0; n < 200; ++n) {
        const glm::vec3 p = v(), q = v();
        const Obb b = box(v() * 0.5f, glm::abs(v()) * 0.4f + 0.1f, u(rng) * 60, u(rng) * 60);
        const Closest c = closestSegmentObb(p, q, b);
        const float expected =
            sampled(p, q, [&](const glm::vec3& x) { return pointBoxDistance(x, b); });
        ASSERT_NEAR(c.distance, expected, 2e-3f) << "box case " << n;
        ASSERT_NEAR(pointBoxDistance(c.onSecond, b), 0.0f, 1e-4f);

        const Triangle t{v(), v(), v()};
        const Closest ct = closestSegmentTriangle(p, q, t);
        const float et = sampled(
            p, q, [&](const glm::vec3& x) { return glm::length(x - closestPointTriangle(x, t)); });
        ASSERT_NEAR(ct.distance, et, 2e-3f) << "triangle case " << n;

        const glm::vec3 r = v(), s = v();
        const Closest cs = closestSegmentSegment(p, q, r, s);
        const float es = sampled(p, q, [&](const glm::vec3& x) {
            return glm::length(x - closestPointSegment(x, r, s));
        });
        ASSERT_NEAR(cs.distance, es, 2e-3f) << "segment case " << n;
    }
}

// A body's axis against a wide ground triangle, wound either way: upright, leaning, level,
// below, through it, near an edge and beyond one. Where one end is plainly the nearer it is
// kept with the point under it (or on the edge beyond); of two ends level with the ground the
// first is kept.
TEST(ShapesTest, AnAxisOverTheGroundMeetsItAtItsNearerEnd) {
    struct Case {
        const char* what;
        glm::vec3 p, q;
        glm::vec3 onFirst, onSecond;
    };
    const std::vector<Case> cases = {
        {"upright, lower end first", {10, 0.3f, 10}, {10, 1.1f, 10}, {10, 0.3f, 10}, {10, 0, 10}},
        {"upright, lower end last", {10, 1.1f, 10}, {10, 0.3f, 10}, {10, 0.3f, 10}, {10, 0, 10}},
        {"leaning", {10, 0.3f, 10}, {11, 1.1f, 10.5f}, {10, 0.3f, 10}, {10, 0, 10}},
        {"below", {10, -0.5f, 10}, {10, -1.5f, 10}, {10, -0.5f, 10}, {10, 0, 10}},
        {"level: the first end", {10, 0.5f, 10}, {12, 0.5f, 10}, {10, 0.5f, 10}, {10, 0, 10}},
        {"through it", {10, -0.5f, 10}, {10, 0.5f, 10}, {10, 0, 10}, {10, 0, 10}},
        {"near an edge", {0.05f, 0.3f, 10}, {0.05f, 1.1f, 10}, {0.05f, 0.3f, 10}, {0.05f, 0, 10}},
        {"beyond an edge", {-1, 0.3f, 10}, {-1, 1.1f, 10}, {-1, 0.3f, 10}, {0, 0, 10}},
        {"high over it", {20, 9, 20}, {20, 10, 20}, {20, 9, 20}, {20, 0, 20}},
    };
    const glm::vec3 a(0, 0, 0), b(0, 0, 64), c(64, 0, 0);
    for (const Triangle& ground : {Triangle{a, b, c}, Triangle{a, c, b}}) {
        for (const Case& k : cases) {
            const Closest got = closestSegmentTriangle(k.p, k.q, ground);
            for (int i = 0; i < 3; ++i) {
                EXPECT_NEAR(got.onFirst[i], k.onFirst[i], 1e-5f) << k.what;
                EXPECT_NEAR(got.onSecond[i], k.onSecond[i], 1e-5f) << k.what;
            }
            EXPECT_NEAR(got.distance, glm::length(k.onFirst - k.onSecond), 1e-5f) << k.what;
        }
    }
}

TEST(ShapesTest, TurnedBoxesOverlapOnlyWhenNoAxisSeparatesThem) {
    struct Case {
        const char* what;
        Obb other;
        bool overlaps;
    };
    const Obb a = box({0, 0, 0}, {1, 1, 1});
    const std::vector<Case> cases = {
        {"apart along x", box({2.1f, 0, 0}, {1, 1, 1}), false},
        {"touching faces", box({2.0f, 0, 0}, {1, 1, 1}), true},
        {"turned 45, corner short of the face", box({2.45f, 0, 0}, {1, 1, 1}, 45), false},
        {"turned 45, corner through the face", box({2.4f, 0, 0}, {1, 1, 1}, 45), true},
        {"a tilted board clear of the top edge", box({0, 1.2f, 1.2f}, {2, 0.05f, 0.05f}, 90, 45),
         false},
        {"a tilted board across the top edge", box({0, 1.0f, 1.0f}, {2, 0.05f, 0.05f}, 90, 45),
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(overlaps(a, c.other), c.overlaps);
        EXPECT_EQ(overlaps(c.other, a), c.overlaps);
    }

    // Against an exact test made of other parts: two boxes share a point when an edge of one
    // reaches into the other or one holds the other's centre.
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> u(-1.0f, 1.0f);
    auto edgesReach = [](const Obb& x, const Obb& y) {
        for (int axis = 0; axis < 3; ++axis) {
            for (int s1 : {-1, 1}) {
                for (int s2 : {-1, 1}) {
                    glm::vec3 p(0.0f);
                    p[(axis + 1) % 3] = s1 * x.half[(axis + 1) % 3];
                    p[(axis + 2) % 3] = s2 * x.half[(axis + 2) % 3];
                    glm::vec3 q = p;
                    p[axis] = -x.half[axis];
                    q[axis] = x.half[axis];
                    if (closestSegmentObb(x.toWorld(p), x.toWorld(q), y).distance <= 1e-6f)
                        return true;
                }
            }
        }
        return pointBoxDistance(x.center, y) == 0.0f;
    };
    int overlapping = 0;
    for (int n = 0; n < 500; ++n) {
        const Obb x =
            box(glm::vec3(u(rng), u(rng), u(rng)) * 2.0f,
                glm::abs(glm::vec3(u(rng), u(rng), u(rng))) + 0.05f, u(rng) * 180, u(rng) * 180);
        const Obb y =
            box(glm::vec3(u(rng), u(rng), u(rng)) * 2.0f,
                glm::abs(glm::vec3(u(rng), u(rng), u(rng))) + 0.05f, u(rng) * 180, u(rng) * 180);
        const bool expected = edgesReach(x, y) || edgesReach(y, x);
        overlapping += expected;
        ASSERT_EQ(overlaps(x, y), expected) << "random pair " << n;
    }
    EXPECT_GT(overlapping, 30);
    EXPECT_LT(overlapping, 470);

    const Capsule ball{{0, 2.4f, 0}, {0, 2.4f, 0}, 0.5f};
    EXPECT_FALSE(overlaps(ball, a));
    EXPECT_TRUE(overlaps(Capsule{{0, 1.4f, 0}, {0, 3, 0}, 0.5f}, a));
}

}  // namespace
