/*
 * Checks the ray, closest-point and overlap routines for boxes, capsules, triangles and segments.
 * Small tables with answers worked out by hand cover the named situations, and seeded random cases
 * are then held against a slower second method: sampling along the segment, a full search over
 * ends and edges, or a test of box edges. Some comparisons allow a tolerance, while those for the
 * ground shortcut allow none, so there the order in which equal candidates are tried matters too.
 * The last two tests hold helper predicates to exact answers at the smallest changes a float can
 * make.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <glm/gtc/quaternion.hpp>
#include <random>
#include <type_traits>
#include <vector>

#include "engine/Shapes.h"

namespace {

using namespace engine::shapes;

// The pitch about x is applied first and the yaw about y after it, as the right-hand factor of a
// quaternion product acts first. The second argument holds half extents, so {1, 1, 1} is a box two
// units wide.
Obb box(glm::vec3 center, glm::vec3 half, float yawDegrees = 0.0f, float pitchDegrees = 0.0f) {
    const glm::quat q = glm::angleAxis(glm::radians(yawDegrees), glm::vec3(0, 1, 0)) *
                        glm::angleAxis(glm::radians(pitchDegrees), glm::vec3(1, 0, 0));
    return {center, glm::mat3_cast(q), half};
}

// In the box's own frame the nearest point is the point clamped to the half extents, so a point
// inside or on the surface gives 0. For a box at the origin with half extents of 1, the point (3,
// 0, 0) clamps to (1, 0, 0) and the result is 2.
float pointBoxDistance(const glm::vec3& p, const Obb& b) {
    const glm::vec3 l = b.toLocal(p);
    return glm::length(l - glm::clamp(l, -b.half, b.half));
}

TEST(ShapesTest, RaysMeetBoxesCapsulesAndTrianglesWhereExpected) {
    // The distance and normal are compared only where a hit is expected, so the rows for misses
    // leave them at zero.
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
    // Wound so that the cross product of b - a and c - a points to +y; its long edge lies on x + z
    // = 2.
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
    // The corner lies sqrt(1 + 1) = 1.414 from the centre, so the ray from x = -5 meets it after
    // 3.586. Two faces share that corner, so no normal is expected here.
    EXPECT_NEAR(h.distance, 5 - r2, 1e-5f) << "the corner of the turned box";

    // The row above the side runs at y = 1.25, which is 0.25 over the centre of the top cap. Half
    // the chord there is sqrt(0.25 - 0.0625) = 0.433, so the hit comes at 4.567 and the normal
    // leans upward. The cap ends at y = 1.5, so a ray at 1.6 misses, and an infinite length must
    // not turn that into a hit.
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
    // Here x + z is 5, well beyond the long edge at 2, though the point is within the triangle's
    // largest x and z.
    EXPECT_FALSE(raycast({2.5f, 2, 2.5f}, {0, -1, 0}, 10, floor, h)) << "outside the edge";
}

// The closest-point routines against brute force over many random pairs.
TEST(ShapesTest, ClosestPointsAgreeWithSampling) {
    // The fixed seed makes a failing case repeat with the same build. Another compiler may draw
    // other cases, since the order in which constructor arguments are evaluated is its own choice.
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> u(-3.0f, 3.0f);
    auto v = [&] { return glm::vec3(u(rng), u(rng), u(rng)); };
    // The least of 2001 evenly spaced samples is never below the true minimum except by rounding,
    // and it may lie above it when the nearest point falls between two samples. The comparisons
    // therefore allow a small gap.
    auto sampled = [](const glm::vec3& p, const glm::vec3& q, auto&& dist) {
        float best = INFINITY;
        for (int i = 0; i <= 2000; ++i) best = std::min(best, dist(p + (q - p) * (i / 2000.0f)));
        return best;
    };
    for (int n = 0; n < 200; ++n) {
        const glm::vec3 p = v(), q = v();
        // Half extents run from 0.1 to 1.3, so no box is flat, and both angles cover -180 to 180
        // degrees.
        const Obb b = box(v() * 0.5f, glm::abs(v()) * 0.4f + 0.1f, u(rng) * 60, u(rng) * 60);
        const Closest c = closestSegmentObb(p, q, b);
        const float expected =
            sampled(p, q, [&](const glm::vec3& x) { return pointBoxDistance(x, b); });
        ASSERT_NEAR(c.distance, expected, 2e-3f) << "box case " << n;
        // A right distance could come with a wrong point, so the reported point must also lie on
        // or in the box.
        ASSERT_NEAR(pointBoxDistance(c.onSecond, b), 0.0f, 1e-4f);

        const Triangle t{v(), v(), v()};
        const Closest ct = closestSegmentTriangle(p, q, t);
        // The triangle and segment rounds sample with the library's own point routines, so they
        // show that the segment routines agree with those, not that both are right.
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
    // The first winding has its normal along +y and the second along -y; the answer must not
    // depend on which side the normal faces.
    for (const Triangle& ground : {Triangle{a, b, c}, Triangle{a, c, b}}) {
        for (const Case& k : cases) {
            const Closest got = closestSegmentTriangle(k.p, k.q, ground);
            for (int i = 0; i < 3; ++i) {
                EXPECT_NEAR(got.onFirst[i], k.onFirst[i], 1e-5f) << k.what;
                EXPECT_NEAR(got.onSecond[i], k.onSecond[i], 1e-5f) << k.what;
            }
            // The distance is derived from the two expected points: beyond the edge it is sqrt(1 +
            // 0.09) = 1.044, and for the axis through the ground it is 0.
            EXPECT_NEAR(got.distance, glm::length(k.onFirst - k.onSecond), 1e-5f) << k.what;
        }
    }
}

// The segment-triangle answer by the full search: a crossing, else the nearest of the two ends
// against the triangle and the segment against the three edges, the first of equals kept.
Closest searchedSegmentTriangle(const glm::vec3& p, const glm::vec3& q, const Triangle& tri) {
    const glm::vec3 d = q - p;
    const float len = glm::length(d);
    // A segment shorter than this counts as the single point p. Dividing by its length to get a
    // direction would give NaN for a length of zero.
    if (len > 1e-7f) {
        RayHit h;
        if (raycast(p, d / len, len, tri, h)) {
            // The ray has a unit direction, so its distance is turned into a fraction of the
            // segment. From y = -0.5 to 0.5 the length is 1 and the hit comes at 0.5, which gives
            // y = 0.
            const glm::vec3 at = p + d * (h.distance / len);
            return {0.0f, at, at};
        }
    }
    Closest best{INFINITY, {}, {}};
    auto consider = [&best](const glm::vec3& onSeg, const glm::vec3& onTri) {
        const float dist = glm::length(onSeg - onTri);
        // The strict comparison keeps the earlier candidate on a tie. The order of the calls
        // below, p, then q, then the edges ab, bc and ca, is thus part of the answer, and changing
        // it could change which points are returned.
        if (dist < best.distance) best = {dist, onSeg, onTri};
    };
    consider(p, closestPointTriangle(p, tri));
    if (len > 1e-7f) {
        consider(q, closestPointTriangle(q, tri));
        const glm::vec3* v[3] = {&tri.a, &tri.b, &tri.c};
        for (int i = 0; i < 3; ++i) {
            const Closest c = closestSegmentSegment(p, q, *v[i], *v[(i + 1) % 3]);
            consider(c.onFirst, c.onSecond);
        }
    }
    return best;
}

// Compares with == and no tolerance: zeros of opposite sign pass, while a NaN on either side
// fails. The number n tells the random cases apart, and the named cases leave it at -1.
void expectSameBits(const Closest& got, const Closest& want, const char* what, int n = -1) {
    EXPECT_EQ(got.distance, want.distance) << what << " " << n;
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(got.onFirst[i], want.onFirst[i]) << what << " " << n;
        EXPECT_EQ(got.onSecond[i], want.onSecond[i]) << what << " " << n;
    }
}

// The shortcut for an axis standing over the inside of a triangle must give, to the bit, what
// the full search gives: at the edges of where it applies (low, level, near an edge, thin or
// all but flat triangles, far from the origin) and over random bodies over random ground.
TEST(ShapesTest, TheGroundShortcutGivesWhatTheFullSearchGives) {
    struct Case {
        const char* what;
        glm::vec3 p, q;
        Triangle tri;
    };
    const Triangle wide{{0, 0, 0}, {0, 0, 64}, {64, 0, 0}};
    const Triangle slope{{0, 0, 0}, {0, 8, 64}, {64, -3, 0}};
    const Triangle sliver{{0, 0, 0}, {0, 0, 200}, {0.5f, 0, 100}};
    // Floats near 10000 are about 0.001 apart, and near 200000 they are 1/64 apart, so heights
    // such as 0.3 stay fine while x and z become coarse.
    const Triangle far{{1e4f, 0, 1e4f}, {1e4f, 0, 1e4f + 64}, {1e4f + 64, 0, 1e4f}};
    const Triangle beyond{{2e5f, 0, 2e5f}, {2e5f, 0, 2e5f + 64}, {2e5f + 64, 0, 2e5f}};
    // Three points all but on one line: its computed normal is rounding alone.
    const Triangle line{
        {-4.25f, -0.480622023f, -7.5f}, {-2.5f, -0.282718837f, -4.0f}, {1.0f, 0.113087535f, 3.0f}};
    const std::vector<Case> cases = {
        {"upright over the inside", {10, 0.3f, 10}, {10, 1.1f, 10}, wide},
        {"upright, the upper end first", {10, 1.1f, 10}, {10, 0.3f, 10}, wide},
        {"touching it", {10, 1e-6f, 10}, {10, 1, 10}, wide},
        {"just above it", {10, 2e-4f, 10}, {10, 1, 10}, wide},
        {"level", {10, 0.5f, 10}, {12, 0.5f, 10}, wide},
        {"all but level", {10, 0.5f, 10}, {12, 0.50015f, 10}, wide},
        {"below", {10, -0.5f, 10}, {10, -1.5f, 10}, wide},
        {"through it", {10, -0.5f, 10}, {10, 0.5f, 10}, wide},
        {"near an edge", {0.05f, 0.3f, 10}, {0.05f, 1.1f, 10}, wide},
        {"just clear of an edge", {0.1012f, 0.05f, 10}, {0.1012f, 1.1f, 10}, wide},
        {"clear of an edge by its height", {0.32f, 0.3f, 10}, {0.32f, 1.1f, 10}, wide},
        {"beyond an edge", {-1, 0.3f, 10}, {-1, 1.1f, 10}, wide},
        {"high over it", {20, 9, 20}, {20, 10, 20}, wide},
        {"on a slope", {10, 3, 10}, {10, 4, 10}, slope},
        {"leaning over a slope", {10, 3, 10}, {9, 4, 11}, slope},
        {"over a sliver", {0.25f, 0.02f, 100}, {0.25f, 1, 100}, sliver},
        {"all but a line", {6.5f, 2.70679712f, -6.5f}, {6.25f, 1.70679712f, -6.75f}, line},
        {"far out", {1e4f + 10, 0.3f, 1e4f + 10}, {1e4f + 10, 1.1f, 1e4f + 10}, far},
        {"farther out", {2e5f + 10, 0.3f, 2e5f + 10}, {2e5f + 10, 1.1f, 2e5f + 10}, beyond},
        {"a point over the inside", {10, 0.3f, 10}, {10, 0.3f, 10}, wide},
    };
    for (const Case& k : cases) {
        // Swapping b and c turns the normal over and also changes the order in which the full
        // search tries the edges.
        for (const Triangle& t : {k.tri, Triangle{k.tri.a, k.tri.c, k.tri.b}}) {
            expectSameBits(closestSegmentTriangle(k.p, k.q, t),
                           searchedSegmentTriangle(k.p, k.q, t), k.what);
        }
    }

    // Bodies over random ground: mostly over the inside, some close to an edge or the plane,
    // some with ends all but level, some on a grid where ties are exact.
    std::mt19937 rng(41);
    auto u = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
    auto v = [&](float r) { return glm::vec3(u(-r, r), u(-r, r), u(-r, r)); };
    for (int n = 0; n < 20000; ++n) {
        const float size = u(1, 60);
        // Each third triangle starts level and the others lie on a plane tilted along x. The shift
        // in y for each fifth one takes its corners off that plane.
        const float tilt = n % 3 == 0 ? 0.0f : u(-0.7f, 0.7f);
        glm::vec3 c[3];
        for (glm::vec3& x : c) {
            x = v(size);
            x.y = x.x * tilt + (n % 5 == 0 ? u(-1, 1) : 0.0f);
        }
        const glm::vec3 off = n % 7 == 0 ? v(3000) : glm::vec3(0);
        const Triangle t{c[0] + off, c[1] + off, c[2] + off};
        float s = u(0, 1), w = n % 4 == 0 ? u(0, 0.02f) : u(0, 1);
        // Folds a pair from the far half of the unit square back, so that the point lies inside
        // the triangle: 0.7 and 0.6 add up to 1.3 and become 0.3 and 0.4. A small w that isn't
        // folded puts the point close to the edge from a to b.
        if (s + w > 1) s = 1 - s, w = 1 - w;
        const glm::vec3 under = t.a + (t.b - t.a) * s + (t.c - t.a) * w;
        // The normal follows the winding, so a positive height isn't always upward in y.
        const glm::vec3 up = glm::normalize(glm::cross(t.b - t.a, t.c - t.a));
        // Each sixth case starts within 0.001 of the plane, and each eighth has ends whose heights
        // differ by at most 0.002 before any sideways shift of q.
        const float h = n % 6 == 0 ? u(0, 1e-3f) : u(-2, 2);
        const float h2 = n % 8 == 0 ? h + u(-2e-3f, 2e-3f) : h + u(-2, 2);
        glm::vec3 p = under + up * h;
        glm::vec3 q = under + up * h2 + (n % 2 == 0 ? v(0.5f) : glm::vec3(0));
        if (n % 9 == 0) {
            // Multiples of 1/64 are exact in binary at these sizes, so two distances can come out
            // truly equal.
            p = glm::round(p * 64.0f) / 64.0f;
            q = glm::round(q * 64.0f) / 64.0f;
        }
        expectSameBits(closestSegmentTriangle(p, q, t), searchedSegmentTriangle(p, q, t), "random",
                       n);
        // Stops at the first mismatch instead of reporting thousands. A failure among the named
        // cases counts too and ends this loop after one round.
        if (HasFailure()) break;
    }
}

TEST(ShapesTest, TurnedBoxesOverlapOnlyWhenNoAxisSeparatesThem) {
    struct Case {
        const char* what;
        Obb other;
        bool overlaps;
    };
    const Obb a = box({0, 0, 0}, {1, 1, 1});
    // Turned by 45 degrees, a box reaches 1.414 along x: centred at 2.45 its corner stops at
    // 1.036, short of the face at 1, and centred at 2.4 it gets to 0.986. The board's long side
    // runs along z and its section stands on a corner, reaching 0.071 below its centre, so 1.129
    // clears the top face and 0.929 doesn't. Touching counts as overlap.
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
        // The answer must not depend on which box comes first.
        EXPECT_EQ(overlaps(c.other, a), c.overlaps);
    }

    // Against an exact test made of other parts: two boxes share a point when an edge of one
    // reaches into the other or one holds the other's centre.
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> u(-1.0f, 1.0f);
    // Walks the twelve edges of x, four along each axis. The two signs fix the other two
    // coordinates, and p and q then differ only along the chosen axis. The ends are turned into
    // world space, because y has a frame of its own.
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
        // Both directions are needed: when a small box lies wholly inside a large one, the large
        // one's edges don't reach it, but the small one's edges are inside the large.
        const bool expected = edgesReach(x, y) || edgesReach(y, x);
        overlapping += expected;
        ASSERT_EQ(overlaps(x, y), expected) << "random pair " << n;
    }
    // Guards the random set itself: if nearly all pairs overlapped, or nearly none, the agreement
    // above would prove little.
    EXPECT_GT(overlapping, 30);
    EXPECT_LT(overlapping, 470);

    // A capsule whose ends coincide is a ball. Its lowest point is at 2.4 - 0.5 = 1.9, above the
    // box's top at 1, while the capsule below reaches down to 0.9.
    const Capsule ball{{0, 2.4f, 0}, {0, 2.4f, 0}, 0.5f};
    EXPECT_FALSE(overlaps(ball, a));
    EXPECT_TRUE(overlaps(Capsule{{0, 1.4f, 0}, {0, 3, 0}, 0.5f}, a));
}

// The moves take kept answers by comparing what they were found for bit by bit: a change in
// any one word of a shape, a sign of zero among them, is another shape; a NaN is its copy.
TEST(ShapesTest, SameBitsTellsEveryWordApart) {
    // Treats the value as a row of floats and alters one at a time through memcpy, so it suits
    // only types that can be copied as plain bytes and hold floats without padding.
    auto eachWordChanged = [](const auto& value) {
        using T = std::decay_t<decltype(value)>;
        EXPECT_TRUE(sameBits(value, value));
        T copy = value;
        EXPECT_TRUE(sameBits(copy, value));
        for (std::size_t w = 0; w < sizeof(T) / sizeof(float); ++w) {
            T other = value;
            float f;
            std::memcpy(&f, reinterpret_cast<const char*>(&value) + w * sizeof f, sizeof f);
            // A zero gets its sign flipped, which == wouldn't notice; other values move to the
            // next float up, the smallest change there is.
            const float changed = f == 0.0f ? -f : std::nextafter(f, INFINITY);
            std::memcpy(reinterpret_cast<char*>(&other) + w * sizeof f, &changed, sizeof f);
            EXPECT_FALSE(sameBits(other, value)) << "word " << w << " of " << sizeof(T) / 4;
            EXPECT_FALSE(sameBits(value, other)) << "word " << w << " of " << sizeof(T) / 4;
        }
    };
    eachWordChanged(glm::vec3(1.5f, 0.0f, -2.25f));
    eachWordChanged(Triangle{{0, 0, 0}, {64, 0, 0}, {64, 0, 32}});
    eachWordChanged(Capsule{{3, 0.5f, 7}, {3, 1.5f, 7}, 0.5f});
    eachWordChanged(box({1, 2, 3}, {0.5f, 1, 0.25f}, 30.0f));

    const float nan = std::nanf("");
    // Here NaN matches itself, unlike under ==.
    EXPECT_TRUE(sameBits(nan, nan));
    EXPECT_FALSE(sameBits(0.0f, -0.0f));
}

// The gather leaves out the ground triangles clear of a ball around its region by the square of
// their distance where that tells: its verdict must be the distance's own, most of all for
// radii at the distance and a float either side of it.
TEST(ShapesTest, FartherThanGivesWhatTheDistanceGives) {
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> u(-1.0f, 1.0f);
    for (int n = 0; n < 2000; ++n) {
        const float scale = n % 2 == 0 ? 40.0f : 2.0f;
        const Triangle t{glm::vec3(u(rng), u(rng) * 0.2f, u(rng)) * scale,
                         glm::vec3(u(rng), u(rng) * 0.2f, u(rng)) * scale,
                         glm::vec3(u(rng), u(rng) * 0.2f, u(rng)) * scale};
        const glm::vec3 p = glm::vec3(u(rng), u(rng), u(rng)) * scale;
        const float d = glm::length(closestPointTriangle(p, t) - p);
        // The radius equal to d must give false, as the test is strictly farther, and the float
        // just below a positive d must give true. Squaring rounds, so these neighbours are where a
        // comparison of squares could differ from one of distances.
        for (float r : {d, std::nextafter(d, 0.0f), std::nextafter(d, INFINITY), d * 0.99999f,
                        d * 1.00001f, d * 0.999f, d * 1.001f, d * 0.5f, d * 2.0f, 0.0f, INFINITY}) {
            ASSERT_EQ(fartherThan(p, t, r), d > r)
                << "triangle " << n << ", radius " << r << " against a distance of " << d;
        }
    }
}

}  // namespace
