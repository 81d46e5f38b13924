/*
 * Checks what ray, line and sphere queries find in small worlds built by hand, and what a
 * GroundGeometry answers about its own triangles. PhysicsTest gives each test its own Runtime;
 * flatGround and boxAt fill it, and queries then go through the static calls of Physics or
 * straight to the ground. Expected distances and normals are worked out from the positions and
 * sizes given to these helpers, so a change there shifts the numbers in the tests. The tests that
 * alter a ground ask again after each step, since its answers must follow its parents, its scale
 * and its shape.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/Camera.h"
#include "engine/CharacterController.h"
#include "engine/Collider.h"
#include "engine/GroundGeometry.h"
#include "engine/Layers.h"
#include "engine/Physics.h"
#include "engine/Runtime.h"

namespace {

using engine::BoxCollider;
using engine::CharacterController;
using engine::Collider;
using engine::GroundGeometry;
using engine::Object;
using engine::Physics;
using engine::RaycastHit;

int layer(const char* name) {
    return engine::Layers::shared().nameToLayer(name);
}
// Joins the bits of the named layers, so a query with Wall and SceneObject can find colliders on
// either.
std::int32_t mask(std::initializer_list<std::string_view> names) {
    return engine::Layers::shared().getMask(names);
}

// gtest builds a new fixture for each test, so names such as wall can be used again without
// finding an earlier test's objects.
class PhysicsTest : public ::testing::Test {
protected:
    engine::Runtime rt{std::make_unique<engine::ManualClock>()};

    // A flat ground 40 x 40 around the origin, its top at y = 0, on "Scene".
    GroundGeometry& flatGround(const char* name = "ground") {
        Object& o = Object::create(name);
        o.setLayer(layer("Scene"));
        // The object's position is the grid's corner, not its middle: three heights 20 apart run
        // from -20 to 20.
        o.transform().setPosition({-20, 0, -20});
        auto& g = o.addBehaviour<GroundGeometry>();
        EXPECT_TRUE(g.setHeightGrid(3, 3, 20.0f, std::vector<float>(9, 0.0f)));
        return g;
    }
    // The position is the middle of the box, so one that stands on the ground at y = 0 needs half
    // its height as y, 0.5 for a height of 1. The collider is returned so that a test can turn or
    // disable it.
    BoxCollider& boxAt(const char* name, glm::vec3 at, glm::vec3 size, const char* layerName,
                       bool trigger = false) {
        Object& o = Object::create(name);
        o.setLayer(layer(layerName));
        o.transform().setPosition(at);
        auto& b = o.addBehaviour<BoxCollider>();
        b.size = size;
        b.isTrigger = trigger;
        return b;
    }
};

// A ground below a parent is met where its whole chain puts it: after the parent moves,
// turns, after the ground moves to another parent, and after its own scale changes; and, the
// chain left alone, where it was.
TEST_F(PhysicsTest, GroundIsMetWhereItsChainOfParentsPutsIt) {
    Object& base = Object::create("base");
    Object& other = Object::create("other");
    other.transform().setPosition({0, 5, 0});
    GroundGeometry& g = flatGround();
    // With base still at the origin, keeping the world place leaves the ground's local position at
    // (-20, 0, -20), which the later steps count on.
    g.object().setParent(&base, true);
    // Gives -100 for a miss. That cannot be mistaken for a height, as the ray runs from y = 50
    // down to -50.
    auto heightAt = [](float x, float z) {
        engine::RaycastHit hit;
        return engine::Physics::raycast({x, 50, z}, {0, -1, 0}, hit, 100) ? hit.point.y : -100.0f;
    };
    EXPECT_NEAR(heightAt(1, 1), 0.0f, 1e-4f);
    EXPECT_NEAR(heightAt(1, 1), 0.0f, 1e-4f) << "asked again, unchanged";
    base.transform().setPosition({0, 2, 0});
    EXPECT_NEAR(heightAt(1, 1), 2.0f, 1e-4f) << "the parent moved";
    // A quarter turn about z stands the ground up in the plane x = 0, which a ray falling at x = 1
    // passes by.
    base.transform().setEulerAngles({0, 0, 90});
    EXPECT_NEAR(heightAt(1, 1), -100.0f, 1e-4f) << "the parent turned it on its side";
    base.transform().setEulerAngles({0, 0, 0});
    // With false the local position is kept, not the world one: local height 0 under a parent at 5
    // gives 5. Keeping the world place would have left it at 2.
    g.object().setParent(&other, false);
    EXPECT_NEAR(heightAt(1, 1), 5.0f, 1e-4f) << "under another parent";
    // The grid starts at z = -20, and a quarter of its 40 units ends at z = -10. So z = -15 is
    // still over it and z = 1 no longer is.
    g.transform().setLocalScale({1, 1, 0.25f});
    EXPECT_NEAR(heightAt(1, -15), 5.0f, 1e-4f);
    EXPECT_NEAR(heightAt(1, 1), -100.0f, 1e-4f) << "its own scale shrank it along z";

    // Asked directly, before any query of the scene has placed what moved.
    auto ownHeightAt = [&g](float x, float z) {
        // Turns the distance travelled from y = 50 into a height, through the ground's own raycast
        // instead of the scene's.
        engine::shapes::RayHit hit;
        return g.raycast({x, 50, z}, {0, -1, 0}, 100, hit) ? 50.0f - hit.distance : -100.0f;
    };
    // The direct questions come before heightAt on purpose: a scene query in between could place
    // the ground and hide a stale answer.
    other.transform().setPosition({0, 7, 0});
    EXPECT_NEAR(ownHeightAt(1, -15), 7.0f, 1e-4f) << "the parent moved, no query since";
    EXPECT_NEAR(g.worldTriangles().front().a.y, 7.0f, 1e-4f);
    EXPECT_NEAR(heightAt(1, -15), 7.0f, 1e-4f);
    // Local height 1 under the parent's 7 gives 8.
    g.transform().setLocalPosition({-20, 1, -20});
    EXPECT_NEAR(ownHeightAt(1, -15), 8.0f, 1e-4f) << "it moved itself, no query since";
    // Asked directly, a disabled ground must still follow its parent: 4 + 1 = 5. Enabled again, it
    // must be found by the scene at the new height and not at the 8 it had when it was disabled.
    g.setEnabled(false);
    other.transform().setPosition({0, 4, 0});
    EXPECT_NEAR(ownHeightAt(1, -15), 5.0f, 1e-4f) << "out of the scene, its parent moved";
    g.setEnabled(true);
    EXPECT_NEAR(heightAt(1, -15), 5.0f, 1e-4f) << "back in the scene";
}

// Moves test the ground's triangles with frames made once beside them: after every kind of
// change of the triangles each frame is, to the bit, the one made afresh from its triangle,
// and so is the answer a body's axis gets through it.
TEST_F(PhysicsTest, GroundTrianglesKeepTheFramesOfWhatTheyAreNow) {
    Object& base = Object::create("base");
    GroundGeometry& g = flatGround();
    g.object().setParent(&base, true);
    struct Change {
        const char* what;
        std::function<void()> apply;
    };
    // The changes add up: the finer grid is laid while the parent is already moved and turned and
    // the ground scaled. The first entry changes nothing and so checks the frames as first made.
    const std::vector<Change> changes = {
        {"as made", [] {}},
        {"the parent moved",
         [&] {
             base.transform().setPosition({0.3f, 2, -0.7f});
         }},
        {"the parent turned",
         [&] {
             base.transform().setEulerAngles({10, 35, -5});
         }},
        {"its own scale",
         [&] {
             g.transform().setLocalScale({1.5f, 0.5f, 0.25f});
         }},
        {"a finer grid",
         [&] {
             // The heights repeat 0 to 0.6 in a cycle of seven over rows of five, so neighbouring
             // points differ and the triangles tilt.
             std::vector<float> heights(25);
             for (std::size_t i = 0; i < heights.size(); ++i) heights[i] = 0.1f * float(i % 7);
             // A failed ASSERT in a lambda leaves the lambda, not the test, so the loop below
             // still checks the ground as it stands.
             ASSERT_TRUE(g.setHeightGrid(5, 5, 7.5f, heights));
         }},
        {"triangles of its own",
         [&] {
             // Two triangles share four vertices and have the edge between vertices 1 and 2 in
             // common.
             ASSERT_TRUE(g.setTriangles({{-9, 0, -9}, {9, 1, -9}, {0, -1, 9}, {20, 3, 20}},
                                        {0, 2, 1, 1, 2, 3}));
         }},
    };
    for (const Change& c : changes) {
        c.apply();
        // Fetched again after each change, because the list has to follow both the transforms and
        // the shape.
        const std::vector<engine::shapes::Triangle>& triangles = g.worldTriangles();
        // An empty list would skip the loop below and pass with nothing checked.
        ASSERT_FALSE(triangles.empty()) << c.what;
        for (std::size_t i = 0; i < triangles.size(); ++i) {
            const engine::shapes::Triangle& t = triangles[i];
            // Bits are a stricter test than ==, which takes 0.0 and -0.0 as equal.
            EXPECT_TRUE(engine::shapes::sameBits(g.frameOf(t), engine::shapes::frameOf(t)))
                << c.what << ", triangle " << i;
            const glm::vec3 mid = (t.a + t.b + t.c) / 3.0f;
            // An upright segment from 0.4 to 1.6 above the triangle's middle, a little to the
            // side, plays the body's axis. The closest points are worked out with the kept frame
            // and without it, and both must agree to the bit.
            const glm::vec3 p = mid + glm::vec3(0.01f, 0.4f, -0.02f);
            const glm::vec3 q = mid + glm::vec3(0.01f, 1.6f, -0.02f);
            EXPECT_TRUE(engine::shapes::sameBits(
                engine::shapes::closestSegmentTriangle(p, q, t, g.frameOf(t)),
                engine::shapes::closestSegmentTriangle(p, q, t)))
                << c.what << ", triangle " << i;
        }
    }
}

// A body that kept a ground's triangles for a region puts those a smaller region meets in the
// order of their visit keys: the order the ground's own walk over that region meets them in,
// for triangles that span many cells or few, and regions that start inside, across or beyond
// the ground's cells.
TEST_F(PhysicsTest, GroundVisitKeysOrderTrianglesAsTheWalkOverARegionMeetsThem) {
    Object& o = Object::create("ground");
    auto& g = o.addBehaviour<GroundGeometry>();
    // Long thin triangles across the others, listed before and after them, over a grid of
    // small ones: each cell lists some of both.
    std::vector<glm::vec3> v;
    std::vector<std::uint32_t> idx;
    // Gives every triangle three vertices of its own. base is the count before they are added, so
    // the second triangle gets 3, 4 and 5.
    auto triangle = [&](glm::vec3 a, glm::vec3 b, glm::vec3 c) {
        const auto base = static_cast<std::uint32_t>(v.size());
        v.insert(v.end(), {a, b, c});
        idx.insert(idx.end(), {base, base + 1, base + 2});
    };
    triangle({0, 0, 9.5f}, {10, 0, 0.2f}, {10, 0, 0.8f});
    for (int z = 0; z < 5; ++z)
        for (int x = 0; x < 5; ++x) {
            // Squares of 2 units, five each way, cover 0 to 10 in x and z. Each is level at its
            // own height, up to 0.8, and is split into two triangles, which makes 50 beside the
            // two long ones.
            const glm::vec3 at(2.0f * float(x), 0.1f * float(x + z), 2.0f * float(z));
            triangle(at, at + glm::vec3(0, 0, 2), at + glm::vec3(2, 0, 0));
            triangle(at + glm::vec3(2, 0, 0), at + glm::vec3(0, 0, 2), at + glm::vec3(2, 0, 2));
        }
    triangle({0.3f, 0, 0}, {0.6f, 0, 0}, {9.8f, 0, 9.9f});
    ASSERT_TRUE(g.setTriangles(v, idx));
    // The heights lie between 0 and 0.8, so y from -1 to 1 holds them all, and x and z alone
    // choose. The first region takes in the whole ground, the fourth reaches past its edge, and
    // the last is 0.2 wide inside one square.
    const std::vector<engine::shapes::Aabb> regions = {
        {{-1, -1, -1}, {11, 1, 11}},         {{3.1f, -1, 2.7f}, {6.9f, 1, 5.2f}},
        {{0.1f, -1, 4.1f}, {1.9f, 1, 9.9f}}, {{7.5f, -1, -3}, {14, 1, 1.1f}},
        {{4.2f, -1, 4.3f}, {4.4f, 1, 4.5f}},
    };
    for (const engine::shapes::Aabb& region : regions) {
        SCOPED_TRACE(::testing::Message()
                     << "region from " << region.min.x << ", " << region.min.z);
        // Holds pointers to the triangles the walk hands out. They are used while the ground stays
        // unchanged, and comparing them tells apart triangles that merely look alike.
        std::vector<const engine::shapes::Triangle*> walked;
        g.forEachTriangle(region, [&](const engine::shapes::Triangle& t) { walked.push_back(&t); });
        // With fewer than three triangles a matching order would prove little.
        ASSERT_GT(walked.size(), 2u);
        std::vector<const engine::shapes::Triangle*> keyed = walked;
        // Reversed first, so that the order has to come from the keys and not from the input.
        // std::sort promises no order among equals, so the triangles of a region need different
        // keys for the lists to match reliably.
        std::reverse(keyed.begin(), keyed.end());
        std::sort(keyed.begin(), keyed.end(), [&](const auto* x, const auto* y) {
            return g.visitKey(region, *x) < g.visitKey(region, *y);
        });
        EXPECT_EQ(keyed, walked);
    }
}

TEST_F(PhysicsTest, RaysFindTheNearestColliderOfTheMaskAmongGroundAndBoxes) {
    flatGround();
    boxAt("wall", {2, 1, 0}, {1, 2, 1}, "Wall");
    boxAt("crate", {5, 0.5f, 0}, {1, 1, 1}, "SceneObject");
    // Turned by 45 degrees, the box shows the ray a corner, half a diagonal or sqrt(0.5) before
    // its centre. From x = -5 that is 5 - 0.707, about 4.293.
    BoxCollider& turned = boxAt("turned", {0, 0.5f, 6}, {1, 1, 1}, "Wall");
    turned.transform().setEulerAngles({0, 45, 0});
    BoxCollider& off = boxAt("off", {-3, 0.5f, 0}, {1, 1, 1}, "Wall");
    // This box stands in the way of a ray going east from x = -5 and would be hit after 1.5 units.
    // The wall's 6.5 in the cases shows that the ray passes through it.
    off.setEnabled(false);
    // A slope rising along +x: 1 up for every 2 across.
    Object& hill = Object::create("hill");
    hill.setLayer(layer("Scene"));
    hill.transform().setPosition({30, 0, -1});
    // Heights run along x first, 0 then 1 in each row of 2 units. Halfway, at x = 31, the slope is
    // at 0.5, so a ray from y = 10 travels 9.5.
    ASSERT_TRUE(hill.addBehaviour<GroundGeometry>().setHeightGrid(2, 2, 2.0f, {0, 1, 0, 1}));

    const glm::vec3 down(0, -1, 0), east(1, 0, 0);
    // The slope's normal is (-1, 2, 0) brought to length one, and s is the factor that does it.
    const float s = 1.0f / std::sqrt(5.0f);
    struct Case {
        const char* what;
        glm::vec3 origin, dir;
        float max;
        std::int32_t mask;
        const char* object;  // nullptr: no hit
        float distance;
        glm::vec3 normal;
    };
    // The wall spans x from 1.5 to 2.5, so from x = -5 its face is 6.5 away. A ray that starts
    // inside it does not hit it and goes on to the crate's face at 4.5, which is 2.5 from x = 2. A
    // mask of -1 has every bit set and so takes in all layers.
    const std::vector<Case> cases = {
        {"ground straight down", {0, 10, 0}, down, 350, mask({"Scene"}), "ground", 10, {0, 1, 0}},
        {"the wall's top is nearer", {2, 10, 0}, down, 350, -1, "wall", 8, {0, 1, 0}},
        {"the wall is not on the ground's layer",
         {2, 10, 0},
         down,
         350,
         mask({"Scene"}),
         "ground",
         10,
         {0, 1, 0}},
        {"only walls", {2, 10, 0}, down, 350, mask({"Wall"}), "wall", 8, {0, 1, 0}},
        {"nothing of the mask below", {5, 10, 0}, down, 350, mask({"Wall"}), nullptr, 0, {}},
        {"too short to reach", {0, 10, 0}, down, 9.5f, -1, nullptr, 0, {}},
        {"the wall's face",
         {-5, 1, 0},
         east,
         100,
         mask({"Wall", "SceneObject"}),
         "wall",
         6.5f,
         {-1, 0, 0}},
        {"past the wall to the crate",
         {-5, 0.5f, 0},
         east,
         100,
         mask({"SceneObject"}),
         "crate",
         9.5f,
         {-1, 0, 0}},
        {"from inside the wall", {2, 0.5f, 0}, east, 100, -1, "crate", 2.5f, {-1, 0, 0}},
        {"a disabled collider is not there",
         {-5, 0.5f, 0},
         east,
         100,
         mask({"Wall"}),
         "wall",
         6.5f,
         {-1, 0, 0}},
        {"the turned box's corner",
         {-5, 0.5f, 6},
         east,
         100,
         mask({"Wall"}),
         "turned",
         5 - std::sqrt(0.5f),
         {-std::sqrt(0.5f), 0, -std::sqrt(0.5f)}},
        {"the slope", {31, 10, 0}, down, 350, mask({"Scene"}), "hill", 9.5f, {-s, 2 * s, 0}},
        {"an empty mask", {0, 10, 0}, down, 350, 0, nullptr, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RaycastHit hit;
        const bool found = Physics::raycast(c.origin, c.dir, hit, c.max, c.mask);
        // Has to end the test on a mismatch: an unexpected hit would otherwise go on to compare a
        // name with a null pointer.
        ASSERT_EQ(found, c.object != nullptr);
        // The form that fills no hit must agree with the one that does.
        EXPECT_EQ(Physics::raycast(c.origin, c.dir, c.max, c.mask), found);
        if (!found) continue;
        EXPECT_EQ(hit.object()->name(), c.object);
        EXPECT_NEAR(hit.distance, c.distance, 1e-4f);
        // The point must lie on the ray at the expected distance, so it is checked against the ray
        // and not just beside it.
        EXPECT_NEAR(glm::length(hit.point - (c.origin + c.dir * c.distance)), 0.0f, 1e-4f);
        EXPECT_NEAR(glm::length(hit.normal - c.normal), 0.0f, 1e-4f);
    }
}

TEST_F(PhysicsTest, ATapCastsFromTheCameraThroughTheScreenPoint) {
    flatGround();
    boxAt("portal", {0, 0.5f, 0}, {1, 1, 1}, "SceneObject");
    Object& eye = Object::create("camera");
    eye.transform().setPosition({0, 10, -10});
    eye.transform().lookAt({0, 0, 0});
    auto& camera = eye.addBehaviour<engine::Camera>();
    const std::int32_t tapMask = mask({"Scene", "SceneObject"});
    const glm::vec3 centre = camera.worldToScreenPoint({0, 1, -0.5f});  // the box's near top edge
    RaycastHit hit;
    // One pixel above the edge's screen point keeps clear of rounding at the edge itself and lands
    // on the box's top. Screen y grows upwards from (0, 0) at the bottom left.
    ASSERT_TRUE(Physics::raycastFromScreen(camera, {centre.x, centre.y + 1}, hit, 100, tapMask));
    EXPECT_EQ(hit.object()->name(), "portal");
    ASSERT_TRUE(Physics::raycastFromScreen(camera, {0, 0}, hit, 100, tapMask));
    EXPECT_EQ(hit.object()->name(), "ground") << "the bottom left corner sees the ground";
    // The edge is 9 below the camera and 9.5 in front of it, about 13 units away, so a length of 5
    // falls short.
    EXPECT_FALSE(Physics::raycastFromScreen(camera, {centre.x, centre.y + 1}, hit, 5, tapMask))
        << "out of reach";
    // The same through the camera's own ray.
    ASSERT_TRUE(
        Physics::raycast(camera.screenPointToRay({centre.x, centre.y + 1, 0}), hit, 100, tapMask));
    EXPECT_EQ(hit.object()->name(), "portal");
}

TEST_F(PhysicsTest, RayCastAllListsEachColliderOnceNearestFirst) {
    flatGround();
    // Made in the order far, near, area, so a list in the order of creation would fail the checks
    // below.
    boxAt("far", {6, 0.5f, 0}, {1, 1, 1}, "SceneObject");
    boxAt("near", {2, 0.5f, 0}, {1, 1, 1}, "Wall");
    boxAt("area", {4, 0.5f, 0}, {1, 1, 1}, "Trigger", true);

    auto names = [](const std::vector<RaycastHit>& hits) {
        std::vector<std::string> out;
        for (const auto& h : hits) out.push_back(h.object()->name());
        return out;
    };
    using V = std::vector<std::string>;
    // The near faces lie at x = 1.5, 3.5 and 5.5, so from x = -1 the distances are 2.5, 4.5 and
    // 6.5. The trigger is listed like the rest, and the level ray at y = 0.5 does not meet the
    // ground. The parentheses round V keep the macro from splitting its argument at the commas.
    EXPECT_EQ(names(Physics::raycastAll({-1, 0.5f, 0}, {1, 0, 0}, 100)),
              (V{"near", "area", "far"}));
    // A length of 5 reaches the face at 4.5 but not the one at 6.5.
    EXPECT_EQ(names(Physics::raycastAll({-1, 0.5f, 0}, {1, 0, 0}, 5)), (V{"near", "area"}));
    EXPECT_EQ(names(Physics::raycastAll({-1, 0.5f, 0}, {1, 0, 0}, 100, mask({"SceneObject"}))),
              (V{"far"}));
    // Straight down through a box to the ground below it.
    EXPECT_EQ(names(Physics::raycastAll({2, 5, 0}, {0, -1, 0}, 10)), (V{"near", "ground"}));
    EXPECT_TRUE(Physics::raycastAll({0, 5, 0}, {0, 0, 0}, 10).empty()) << "no direction";
}

TEST_F(PhysicsTest, LineCastsStopAtTheEndAndGiveTheNormalOfWhatTheyHit) {
    BoxCollider& wall = boxAt("wall", {0, 1, 3}, {4, 2, 0.5f}, "Wall");
    wall.transform().setEulerAngles({0, 30, 0});
    RaycastHit hit;
    ASSERT_TRUE(Physics::linecast({0, 1, 0}, {0, 1, 6}, hit, mask({"Wall"})));
    // The wall's face looks along its own -z: (-sin 30, 0, -cos 30).
    EXPECT_NEAR(hit.normal.x, -0.5f, 1e-5f);
    EXPECT_NEAR(hit.normal.z, -std::sqrt(3.0f) / 2, 1e-5f);
    // Along z, the turned wall's half thickness of 0.25 measures 0.25 / cos 30, about 0.289, so
    // the line enters at about z = 2.711.
    EXPECT_NEAR(hit.point.z, 3 - 0.25f / std::cos(glm::radians(30.0f)), 1e-4f);
    EXPECT_FALSE(Physics::linecast({0, 1, 0}, {0, 1, 2}, mask({"Wall"}))) << "ends short";
    EXPECT_FALSE(Physics::linecast({0, 1, 0}, {0, 1, 6}, mask({"Scene"})));
    // Start and end are the same, which leaves no direction to cast in; the answer has to be a
    // plain miss.
    EXPECT_FALSE(Physics::linecast({0, 1, 0}, {0, 1, 0})) << "an empty segment";
}

TEST_F(PhysicsTest, SphereOverlapsFindWhatTheBallTouchesOnTheMask) {
    GroundGeometry& ground = flatGround();
    BoxCollider& a = boxAt("a", {1, 0.5f, 0}, {1, 1, 1}, "Wall");
    boxAt("b", {3, 0.5f, 0}, {1, 1, 1}, "SceneObject");
    Object& body = Object::create("body");
    body.setLayer(layer("Role"));
    body.transform().setPosition({-1, 0, 0});
    auto& ctrl = body.addBehaviour<CharacterController>();
    // The centre is relative to the object, so the controller sits around (-1, 1, 0).
    ctrl.center = {0, 1, 0};

    using V = std::vector<Collider*>;
    // The lists are compared with their order, which here is the order the colliders were made in.
    // The ball reaches down to y = -0.1 and so meets the ground, and the face of box a at x = 0.5
    // is 0.5 away, within 0.6.
    EXPECT_EQ(Physics::overlapSphere({0, 0.5f, 0}, 0.6f), (V{&ground, &a, &ctrl}));
    // The ball's lowest point, 0.9, is below the top of box a at 1, but that box's nearest edge is
    // about 0.707 from the centre, beyond 0.6.
    EXPECT_EQ(Physics::overlapSphere({0, 1.5f, 0}, 0.6f), (V{&ctrl})) << "above the box";
    EXPECT_EQ(Physics::overlapSphere({0, 0.5f, 0}, 0.6f, mask({"Wall", "SceneObject"})), (V{&a}));
    BoxCollider& b = *Object::find("b")->getBehaviour<BoxCollider>();
    // Box a ends at x = 1.5 and b begins at 2.5, both exactly 0.5 from the ball's centre. The
    // check after this one takes 0.49 and finds neither.
    EXPECT_EQ(Physics::overlapSphere({2, 0.5f, 0}, 0.5f, mask({"Wall", "SceneObject"})),
              (V{&a, &b}))
        << "touching counts";
    EXPECT_TRUE(Physics::overlapSphere({2, 0.5f, 0}, 0.49f, mask({"Wall", "SceneObject"})).empty());
}

}  // namespace
