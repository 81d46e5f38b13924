#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <new>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/CharacterController.h"
#include "engine/Collider.h"
#include "engine/GroundGeometry.h"
#include "engine/Layers.h"
#include "engine/Physics.h"
#include "engine/Ref.h"
#include "engine/Runtime.h"
#include "support/ActorBody.h"

namespace {

using engine::BoxCollider;
using engine::CharacterController;
using engine::GroundGeometry;
using engine::Object;
using engine::Physics;

int layer(const char* name) {
    return engine::Layers::shared().nameToLayer(name);
}

constexpr float kDt = 1.0f / 30.0f;
constexpr float kGravity = 20.0f;
// Where the body's origin rests on flat ground at y = 0: its capsule starts 0.06 above the
// origin and stays the skin width (0.05) off the ground.
constexpr float kRestY = -0.01f;

class CharacterControllerTest : public ::testing::Test {
protected:
    engine::Runtime rt{std::make_unique<engine::ManualClock>()};

    // Ground made of quads (x0, x1, y at x0, y at x1), each across z from -10 to 10.
    GroundGeometry& ground(const std::vector<glm::vec4>& strips) {
        std::vector<glm::vec3> v;
        std::vector<std::uint32_t> idx;
        for (const glm::vec4& s : strips) {
            const auto base = static_cast<std::uint32_t>(v.size());
            v.insert(v.end(), {{s.x, s.z, -10}, {s.x, s.z, 10}, {s.y, s.w, -10}, {s.y, s.w, 10}});
            idx.insert(idx.end(), {base, base + 1, base + 2, base + 2, base + 1, base + 3});
        }
        Object& o = Object::create("ground");
        o.setLayer(layer("Scene"));
        auto& g = o.addBehaviour<GroundGeometry>();
        EXPECT_TRUE(g.setTriangles(v, idx));
        return g;
    }
    BoxCollider& box(glm::vec3 center, glm::vec3 size, const char* layerName = "Scene") {
        Object& o = Object::create("box");
        o.setLayer(layer(layerName));
        o.transform().setPosition(center);
        auto& b = o.addBehaviour<BoxCollider>();
        b.size = size;
        return b;
    }
    // A body the size every actor gets: radius 0.27, height 1.4, step 0.1, slope 50.
    CharacterController& body(glm::vec3 at, const char* layerName = "Hero") {
        Object& o = Object::create("body");
        o.setLayer(layer(layerName));
        o.transform().setPosition(at);
        return testsupport::shapeAsActor(o.addBehaviour<CharacterController>());
    }
    // One frame of walking at `speed` along `dir`, with the game's constant fall.
    static void walk(CharacterController& c, glm::vec3 dir, float speed = 4.0f) {
        c.Move((glm::normalize(dir) * speed + glm::vec3(0, -kGravity, 0)) * kDt);
    }
    static glm::vec3 at(CharacterController& c) { return c.transform().position(); }
    // The move from where the body stands, then the same move from there again with every
    // collider tested one by one (the index off): both must end alike.
    static engine::CollisionFlags moveAsTestingEveryCollider(CharacterController& c,
                                                             glm::vec3 motion) {
        engine::PhysicsScene& scene = engine::PhysicsScene::current();
        const glm::vec3 from = at(c);
        const engine::CollisionFlags kept = c.Move(motion);
        const glm::vec3 keptAt = at(c);
        c.transform().setPosition(from);
        scene.broadPhase = false;
        const engine::CollisionFlags tested = c.Move(motion);
        scene.broadPhase = true;
        EXPECT_EQ(keptAt, at(c));
        EXPECT_EQ(kept, tested);
        return kept;
    }
};

TEST_F(CharacterControllerTest, SlidesAlongAWallItWalksIntoAtAnAngle) {
    ground({{-20, 20, 0, 0}});
    box({0, 1.5f, 1.0f}, {40, 3, 0.2f});  // its face at z = 0.9
    CharacterController& c = body({0, 0, 0});
    float lastX = 0;
    for (int frame = 1; frame <= 30; ++frame) {
        SCOPED_TRACE(frame);
        walk(c, {1, 0, 1});
        EXPECT_TRUE(c.isGrounded());
        EXPECT_NEAR(at(c).y, kRestY, 1e-3f);
        EXPECT_LE(at(c).z, 0.9f - 0.27f - 0.05f + 1e-3f) << "never into the wall";
        if (frame > 8) {
            // Against the wall: the part of the walk along it goes on, the rest is gone.
            EXPECT_NEAR(at(c).z, 0.9f - 0.27f - 0.05f, 1e-3f);
            EXPECT_NEAR(at(c).x - lastX, 4.0f * kDt * std::sqrt(0.5f), 1e-3f);
            EXPECT_TRUE(c.collisionFlags() & engine::CollisionSides);
        }
        lastX = at(c).x;
    }
}

TEST_F(CharacterControllerTest, ClimbsSlopesUpToItsLimitAndStopsAtSteeperOnes) {
    struct Case {
        float degrees;
        bool climbs;
    };
    const std::vector<Case> cases = {{20, true}, {45, true}, {55, false}, {70, false}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.degrees);
        // Flat up to x = 2, then a slope up to 3 high, then flat again.
        const float run = 3.0f / std::tan(glm::radians(k.degrees));
        GroundGeometry& g = ground({{-20, 2, 0, 0}, {2, 2 + run, 0, 3}, {2 + run, 40, 3, 3}});
        CharacterController& c = body({0, 0, 0});
        for (int frame = 0; frame < 150; ++frame) walk(c, {1, 0, 0}, 3.0f);
        if (k.climbs) {
            EXPECT_NEAR(at(c).y, 3 + kRestY, 1e-2f) << "on the top";
            EXPECT_GT(at(c).x, 2 + run);
            EXPECT_TRUE(c.isGrounded());
        } else {
            EXPECT_LT(at(c).y, 0.05f) << "not a step up the slope";
            EXPECT_LT(at(c).x, 2.0f);
            EXPECT_GT(at(c).x, 1.5f) << "it walked up to the foot";
            EXPECT_TRUE(c.isGrounded()) << "still standing on the flat";
        }
        Object::destroy(&g.object());
        Object::destroy(&c.object());
    }
}

// A slanted face of the ground (one triangle, the plane x + z = d) whose bounds take in the
// body: the near one turns the walk aside, the far one, clear of anything a frame can reach,
// leaves the walk as it is over the floor alone.
TEST_F(CharacterControllerTest, GroundOutOfAFramesReachLeavesTheWalkAsItWas) {
    auto walkOver = [&](float d) {
        std::vector<glm::vec3> v = {{-20, 0, -10}, {-20, 0, 10}, {40, 0, -10}, {40, 0, 10}};
        std::vector<std::uint32_t> idx = {0, 1, 2, 2, 1, 3};
        if (d > 0) {
            v.insert(v.end(), {{d + 10, 0, -10}, {d - 10, 0, 10}, {d - 10, 5, 10}});
            idx.insert(idx.end(), {4, 5, 6});
        }
        Object& o = Object::create("ground");
        o.setLayer(layer("Scene"));
        EXPECT_TRUE(o.addBehaviour<GroundGeometry>().setTriangles(v, idx));
        CharacterController& c = body({0, 0, 0});
        for (int frame = 0; frame < 3; ++frame) walk(c, {1, 0, 0});
        const glm::vec3 end = at(c);
        Object::destroy(&o);
        Object::destroy(&c.object());
        return end;
    };
    const glm::vec3 alone = walkOver(0);
    EXPECT_NEAR(alone.x, 3 * 4.0f * kDt, 1e-4f);
    const glm::vec3 near = walkOver(0.8f);
    EXPECT_LT(near.x, alone.x - 0.01f) << "the near face is met";
    EXPECT_LT(near.z, -0.01f) << "and slid along";
    const glm::vec3 far = walkOver(4.0f);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(far[i], alone[i], 1e-6f);
}

TEST_F(CharacterControllerTest, StepsOntoEdgesNoHigherThanItsStepOffset) {
    struct Case {
        float height;
        float stepOffset;
        bool over;
    };
    const std::vector<Case> cases = {
        {0.05f, 0.1f, true},  // low enough for the round base to roll over
        {0.14f, 0.1f, true},  // too steep an edge to roll over, but within the step
        {0.14f, 0.0f, false}, {0.2f, 0.1f, false}, {0.5f, 0.1f, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.height << " with step " << k.stepOffset);
        GroundGeometry& g = ground({{-20, 20, 0, 0}});
        BoxCollider& b = box({3, k.height / 2, 0}, {2, k.height, 4});
        CharacterController& c = body({0, 0, 0});
        c.stepOffset = k.stepOffset;
        for (int frame = 0; frame < 45; ++frame) walk(c, {1, 0, 0}, 3.0f);
        if (k.over) {
            EXPECT_GT(at(c).x, 4.0f);
        } else {
            // Stopped where its round base (centre 0.32 up, reaching 0.32) meets the edge, or
            // its side meets the face.
            const float below = std::max(0.32f - k.height, 0.0f);
            EXPECT_NEAR(at(c).x, 2.0f - std::sqrt(0.32f * 0.32f - below * below), 1e-3f);
            EXPECT_NEAR(at(c).y, kRestY, 1e-3f);
        }
        Object::destroy(&g.object());
        Object::destroy(&b.object());
        Object::destroy(&c.object());
    }
}

TEST_F(CharacterControllerTest, IsGroundedOnlyAfterAMoveThatEndsOnTheGround) {
    ground({{-20, 20, 0, 0}});
    CharacterController& c = body({0, 3, 0});
    EXPECT_FALSE(c.isGrounded());
    int frames = 0;
    while (!c.isGrounded() && frames < 100) {
        c.Move({0, -0.25f, 0});
        ++frames;
    }
    EXPECT_EQ(frames, 13) << "3.01 down at 0.25 a frame";
    EXPECT_NEAR(at(c).y, kRestY, 1e-3f);
    EXPECT_EQ(c.collisionFlags(), engine::CollisionBelow);

    c.Move({0.5f, 0, 0});
    EXPECT_FALSE(c.isGrounded()) << "a level move touches nothing";
    EXPECT_NEAR(at(c).x, 0.5f, 1e-5f);

    c.Move({0, -1, 0});
    ASSERT_TRUE(c.isGrounded());
    c.teleport({5, 10, 5});
    EXPECT_FALSE(c.isGrounded());
    EXPECT_EQ(at(c), glm::vec3(5, 10, 5));

    c.setEnabled(false);
    EXPECT_EQ(c.Move({1, -20, 0}), engine::CollisionNone);
    EXPECT_EQ(at(c), glm::vec3(5, 10, 5)) << "a disabled controller stays";
}

TEST_F(CharacterControllerTest, OtherBodiesBlockUnlessTheLayerTableKeepsThemApart) {
    ground({{-20, 20, 0, 0}});
    BoxCollider& area = box({1.5f, 1, 0}, {1, 2, 4}, "Trigger");
    area.isTrigger = true;
    CharacterController& other = body({3, 0, 0}, "IgnoreMon");
    CharacterController& c = body({0, 0, 0}, "Hero");
    for (int frame = 0; frame < 30; ++frame) walk(c, {1, 0, 0}, 3.0f);
    EXPECT_NEAR(at(c).x, 3 - 2 * 0.27f - 0.05f, 1e-2f) << "through the trigger, up to the other";

    engine::Physics::ignoreLayerCollision(layer("Hero"), layer("IgnoreMon"));
    for (int frame = 0; frame < 30; ++frame) walk(c, {1, 0, 0}, 3.0f);
    EXPECT_GT(at(c).x, 5.0f) << "through the other once the layers do not meet";
    EXPECT_EQ(at(other), glm::vec3(3, 0, 0));
}

// A crowd as the server packs one: bodies 0.35 apart, each overlapping its neighbours. A
// walker among them, or one coming from outside, slides from where it stands again and again
// in a frame: it never closes in on a body it is within reach of, never comes within reach of
// one it was clear of, stays on the ground, and walks out where the way out is open.
TEST_F(CharacterControllerTest, InAPackedCrowdAWalkerNeverClosesInAndWalksOutWhereItCan) {
    constexpr int kSide = 5;
    constexpr float kApart = 0.35f;
    constexpr float kReach = 2 * 0.27f + 0.05f;  // axis to axis where a walker stops
    constexpr int kOutside = -1;
    struct Case {
        int column, row;  // the walker in the crowd, or kOutside: one starting at `from`
        glm::vec3 from;
        glm::vec3 dir;
        float speed;
        bool leaves;
    };
    const Case cases[] = {
        {2, 2, {}, {1, 0, 0}, 3, false},     // the middle, walled in all round
        {2, 2, {}, {1, 0, 0.3f}, 3, false},  // the same at an angle: the slides turn it each way
        {0, 2, {}, {1, 0, 0}, 3, false},     // from the edge into the crowd
        {4, 2, {}, {1, 0, 0}, 3, true},      // from the edge out
        {0, 0, {}, {-1, 0, -1}, 3, true},    // from a corner out, diagonally
        {4, 1, {}, {0.2f, 0, 1}, 3, true},   // along the edge, its neighbours on one side
        // Fast from outside into the crowd's side at an angle: a frame's slides start where
        // the one before stopped, part of the way, and meet another body there.
        {kOutside, 0, {2.5f, kRestY, 0.1f}, {-1, 0, 0.6f}, 9, false},
        {kOutside, 0, {0.7f, kRestY, -1.5f}, {0.5f, 0, 1}, 9, false},
        {kOutside, 0, {-1.2f, kRestY, 2.2f}, {1, 0, -0.2f}, 6, false},
    };
    ground({{-20, 20, 0, 0}});
    std::vector<CharacterController*> crowd;
    for (int row = 0; row < kSide; ++row)
        for (int column = 0; column < kSide; ++column)
            crowd.push_back(&body({column * kApart, kRestY, row * kApart}, "Role"));
    CharacterController& outsider = body({10, kRestY, 10}, "Role");
    crowd.push_back(&outsider);
    auto across = [](glm::vec3 a, glm::vec3 b) {
        return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "walker " << k.column << "," << k.row << " from "
                                        << k.from.x << "," << k.from.z);
        for (int i = 0; i < kSide * kSide; ++i)
            crowd[i]->teleport({(i % kSide) * kApart, kRestY, (i / kSide) * kApart});
        outsider.teleport(k.column == kOutside ? k.from : glm::vec3(10, kRestY, 10));
        CharacterController& walker =
            k.column == kOutside ? outsider : *crowd[k.row * kSide + k.column];
        const glm::vec3 start = at(walker);
        bool met = false;
        for (int frame = 0; frame < 45; ++frame) {
            std::vector<float> before;
            for (CharacterController* other : crowd)
                before.push_back(across(at(walker), at(*other)));
            walk(walker, k.dir, k.speed);
            ASSERT_TRUE(walker.isGrounded()) << "frame " << frame;
            ASSERT_NEAR(at(walker).y, kRestY, 1e-3f) << "frame " << frame;
            for (std::size_t j = 0; j < crowd.size(); ++j) {
                if (crowd[j] == &walker) continue;
                const float now = across(at(walker), at(*crowd[j]));
                met |= now < kReach + 1e-3f;
                if (before[j] < kReach - 1e-3f) {
                    ASSERT_GE(now, before[j] - 1e-4f)
                        << "closed in on " << j << ", frame " << frame;
                } else {
                    ASSERT_GE(now, kReach - 1e-3f)
                        << "came within reach of " << j << ", frame " << frame;
                }
            }
        }
        EXPECT_TRUE(met);
        const float gone = glm::dot(at(walker) - start, glm::normalize(k.dir));
        if (k.leaves) {
            EXPECT_GT(gone, 2.0f) << "walked out";
        } else if (k.column != kOutside) {
            EXPECT_LT(gone, kApart) << "held by the crowd";
        }
    }
}

TEST_F(CharacterControllerTest, IgnoresColliderOnItsOwnObjectAndBelow) {
    ground({{-20, 20, 0, 0}});
    CharacterController& c = body({0, 0, 0});
    Object& clickBox = Object::create("Click_Box", &c.object());
    clickBox.addBehaviour<BoxCollider>().size = {1.5f, 1.6f, 1.5f};
    walk(c, {1, 0, 0}, 3.0f);
    EXPECT_NEAR(at(c).x, 0.1f, 1e-5f);
}

// A body keeps what its last sweeps found at their starts for the next, which mostly starts
// where the last ended: a body that walks, stands and walks again over ground that changes
// under it, and slides along a wall that backs away from it, goes exactly where a body made
// afresh each frame at its place goes.
TEST_F(CharacterControllerTest, WhatABodyKeptFromItsLastMoveNeverOutlivesTheShapeItWasFoundOn) {
    Object& g = Object::create("ground");
    g.setLayer(layer("Scene"));
    g.transform().setPosition({-10, 0, -10});
    auto& grid = g.addBehaviour<GroundGeometry>();
    BoxCollider& wall = box({-3, 0.5f, -5}, {6, 1, 0.4f});
    auto moveWall = [&](int frame) {
        wall.transform().setPosition({-3, 0.5f, -5.0f + 0.004f * static_cast<float>(frame)});
    };
    auto heightsAt = [](int frame) {
        const float lift = 0.02f * static_cast<float>(frame / 8);
        return std::vector<float>{lift, lift, 0.3f, lift, 0.1f, 0.2f, 0.4f, 0.2f, 0.1f};
    };
    auto motionAt = [](int frame) {
        // Standing every third frame: the fall alone, from where the last move ended.
        const float speed = frame % 3 == 0 ? 0.0f : 12.0f;
        return glm::vec3(speed, -kGravity, speed * 0.5f) * kDt;
    };
    constexpr int kFrames = 40;
    std::vector<glm::vec3> kept;
    bool slid = false;
    CharacterController& walker = body({-8, 0.5f, -8});
    for (int frame = 0; frame < kFrames; ++frame) {
        if (frame % 8 == 0) {
            ASSERT_TRUE(grid.setHeightGrid(3, 3, 10.0f, heightsAt(frame)));
        }
        moveWall(frame);
        slid |= (walker.Move(motionAt(frame)) & engine::CollisionSides) != 0;
        kept.push_back(at(walker));
    }
    Object::destroy(&walker.object());
    glm::vec3 from(-8, 0.5f, -8);
    for (int frame = 0; frame < kFrames; ++frame) {
        SCOPED_TRACE("frame " + std::to_string(frame));
        if (frame % 8 == 0) {
            ASSERT_TRUE(grid.setHeightGrid(3, 3, 10.0f, heightsAt(frame)));
        }
        moveWall(frame);
        CharacterController& fresh = body(from);
        fresh.Move(motionAt(frame));
        from = at(fresh);
        Object::destroy(&fresh.object());
        EXPECT_EQ(from, kept[static_cast<std::size_t>(frame)]);
    }
    EXPECT_GT(kept.back().x, 1.0f) << "it walked across the grid's cells";
    EXPECT_TRUE(slid) << "along the wall";
}

// A body standing still makes the same move frame after frame, and the answer is kept for the
// next that repeats it: after each change around it, a repeated move goes exactly where the
// same move goes with every collider tested one by one, and where the change matters to it, it
// goes elsewhere than before.
TEST_F(CharacterControllerTest, ARepeatedMoveFindsWhatTestingEveryColliderFindsAfterAnyChange) {
    const glm::vec3 fall(0, -kGravity * kDt, 0);
    struct World {
        BoxCollider* floor = nullptr;
        GroundGeometry* ground = nullptr;
        BoxCollider* far = nullptr;
        CharacterController* walker = nullptr;
    };
    struct Case {
        const char* change;
        bool onGround;  // standing on the ground rather than on the floor box
        bool moves;     // the change moves it
        std::function<void(World&)> apply;
        std::function<void(World&)> undo;
    };
    const int role = layer("Role");
    const int sceneLayer = layer("Scene");
    auto none = [](World&) {};
    const std::vector<Case> cases = {
        {"nothing changes", false, false, none, none},
        {"a box far off moves", false, false,
         [](World& w) {
             w.far->transform().setPosition({8, 0.5f, 0.1f});
         },
         none},
        {"the floor moves down", false, true,
         [](World& w) {
             w.floor->transform().setPosition({0, -0.52f, 0});
         },
         none},
        {"the floor grows down from its top", false, true,
         [](World& w) {
             w.floor->center = {0, -0.02f, 0};
         },
         none},
        {"the floor turns trigger", false, true, [](World& w) { w.floor->isTrigger = true; }, none},
        {"the floor is disabled", false, true, [](World& w) { w.floor->setEnabled(false); }, none},
        {"the floor's object goes inactive", false, true,
         [](World& w) { w.floor->object().setActive(false); }, none},
        {"the floor goes on a layer bodies pass through", false, true,
         [](World& w) { w.floor->object().setLayer(layer("SceneObject")); }, none},
        {"the layer table keeps the floor from the body", false, true,
         [&](World&) { Physics::ignoreLayerCollision(role, sceneLayer); },
         [&](World&) { Physics::ignoreLayerCollision(role, sceneLayer, false); }},
        {"the floor is put under the body's own object", false, true,
         [](World& w) { w.floor->object().setParent(&w.walker->object()); }, none},
        {"the ground moves down", true, true,
         [](World& w) {
             w.ground->transform().setPosition({-8, -0.02f, -8});
         },
         none},
        {"the ground's heights change", true, true,
         [](World& w) {
             EXPECT_TRUE(w.ground->setHeightGrid(3, 3, 8.0f, std::vector<float>(9, -0.03f)));
         },
         none},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.change);
        World w;
        Object& g = Object::create("ground");
        g.setLayer(sceneLayer);
        g.transform().setPosition({-8, k.onGround ? 0.0f : -3.0f, -8});
        w.ground = &g.addBehaviour<GroundGeometry>();
        ASSERT_TRUE(w.ground->setHeightGrid(3, 3, 8.0f, std::vector<float>(9, 0.0f)));
        // The floor last: leaving, it moves no other collider to a new place.
        w.walker = &body({0, 0.2f, 0}, "Role");
        w.far = &box({8, 0.5f, 0}, {1, 1, 1});
        w.floor = &box({0, -0.5f, 0}, {2, 1, 2});
        if (k.onGround) w.floor->setEnabled(false);
        CharacterController& c = *w.walker;
        // Down onto what holds it, until its move repeats.
        glm::vec3 standing = at(c);
        for (int i = 0; i < 20; ++i) {
            standing = at(c);
            c.Move(fall);
            if (at(c) == standing) break;
        }
        ASSERT_EQ(at(c), standing) << "it came to stand";
        ASSERT_TRUE(c.isGrounded());
        c.Move(fall);  // kept, and answered from what was kept
        ASSERT_EQ(at(c), standing);

        k.apply(w);
        moveAsTestingEveryCollider(c, fall);
        EXPECT_EQ(at(c) != standing, k.moves) << at(c).y;

        k.undo(w);
        for (Object* o : {&g, &w.floor->object(), &w.far->object(), &c.object()})
            Object::destroy(o);
        rt.step(0.0f);
    }
}

// A walker takes the ground, the walls and other large shapes from what it gathered a few
// frames before while nothing large has changed, and gathers only the bodies around it anew:
// through any change of the large shapes around it, each move goes exactly where the same
// move goes with every collider tested one by one.
TEST_F(CharacterControllerTest, AWalkerTakingTheLargeShapesItKeptMovesAsTestingEveryCollider) {
    struct World {
        GroundGeometry* ground = nullptr;
        BoxCollider* wall = nullptr;
        BoxCollider* last = nullptr;  // made last, far off
        BoxCollider* across = nullptr;
        BoxCollider* gate = nullptr;  // ahead along the wall, out of reach
        CharacterController* walker = nullptr;
    };
    struct Case {
        const char* change;
        std::function<void(World&)> apply;
        std::function<void(World&)> undo;
    };
    const int role = layer("Role");
    const int wallLayer = layer("Wall");
    auto none = [](World&) {};
    // Bumps small enough to walk over, a few triangles within a move's reach.
    auto heights = [](float lift) {
        std::vector<float> h;
        for (int z = 0; z < 5; ++z)
            for (int x = 0; x < 5; ++x)
                h.push_back(lift + 0.04f * static_cast<float>((x * 7 + z * 3) % 5));
        return h;
    };
    const std::vector<Case> cases = {
        {"nothing changes", none, none},
        {"the wall moves away",
         [](World& w) {
             w.wall->transform().setPosition({1.3f, 0.5f, 0});
         },
         none},
        {"a box ahead moves into the way, within the index's cells",
         [](World& w) {
             w.gate->transform().setPosition({0.55f, 0.5f, -1.3f});
         },
         none},
        {"the wall turns trigger", [](World& w) { w.wall->isTrigger = true; }, none},
        {"the wall is disabled", [](World& w) { w.wall->setEnabled(false); }, none},
        {"the wall grows",
         [](World& w) {
             w.wall->size = {1.2f, 1, 12};
         },
         none},
        {"the wall goes on a layer bodies pass through",
         [](World& w) { w.wall->object().setLayer(layer("SceneObject")); }, none},
        {"the layer table keeps walls from the walker",
         [&](World&) { Physics::ignoreLayerCollision(role, wallLayer); },
         [&](World&) { Physics::ignoreLayerCollision(role, wallLayer, false); }},
        {"the wall is put under the walker's object",
         [](World& w) { w.wall->object().setParent(&w.walker->object()); }, none},
        {"the ground's heights change",
         [&](World& w) { EXPECT_TRUE(w.ground->setHeightGrid(5, 5, 3.0f, heights(0.06f))); }, none},
        {"the ground moves up",
         [](World& w) {
             w.ground->transform().setPosition({-6, 0.03f, -6});
         },
         none},
        {"a wall is made across the way",
         [&](World& w) {
             w.across = &box({0, 0.5f, -1.4f}, {6, 1, 0.3f}, "Wall");
         },
         none},
        {"the wall goes and the one made last takes its place",
         [](World& w) { Object::destroy(&w.wall->object()); }, none},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.change);
        World w;
        Object& g = Object::create("ground");
        g.setLayer(layer("Scene"));
        g.transform().setPosition({-6, 0, -6});
        w.ground = &g.addBehaviour<GroundGeometry>();
        ASSERT_TRUE(w.ground->setHeightGrid(5, 5, 3.0f, heights(0.0f)));
        w.wall = &box({1, 0.5f, 0}, {0.3f, 1, 12}, "Wall");
        w.gate = &box({0.55f, 0.5f, -0.2f}, {1, 1, 0.35f}, "Wall");
        // Bodies standing by the way: the small ones gathered anew come between the large
        // ones kept, in the order of their places.
        std::vector<CharacterController*> standing;
        for (glm::vec2 p : {glm::vec2(-0.6f, -1.2f), glm::vec2(0.3f, -0.6f)})
            standing.push_back(&body({p.x, 0.2f, p.y}, "Role"));
        w.walker = &body({-1.2f, 0.2f, -3}, "Role");
        w.last = &box({5, 0.5f, 5}, {2, 1, 2});
        std::vector<engine::Ref<Object>> made = {&g, &w.wall->object(), &w.gate->object(),
                                                 &w.walker->object(), &w.last->object()};
        for (CharacterController* b : standing) made.emplace_back(&b->object());
        CharacterController& c = *w.walker;
        bool slid = false;
        for (int frame = 0; frame < 40; ++frame) {
            SCOPED_TRACE("frame " + std::to_string(frame));
            // Sliding along the wall, which the walker has kept from a frame before.
            if (frame == 18) k.apply(w);
            const glm::vec3 motion =
                (glm::normalize(glm::vec3(1, 0, 0.5f)) * 4.0f + glm::vec3(0, -kGravity, 0)) * kDt;
            slid |= (moveAsTestingEveryCollider(c, motion) & engine::CollisionSides) != 0;
            if (HasFailure()) return;
        }
        EXPECT_GT(at(c).x, -0.2f) << "it walked over the ground's bumps";
        if (std::string(k.change) == "nothing changes") {
            EXPECT_TRUE(slid) << "along the wall";
        }
        k.undo(w);
        if (w.across != nullptr) made.emplace_back(&w.across->object());
        for (engine::Ref<Object>& o : made)
            if (Object* alive = o.get()) Object::destroy(alive);
        rt.step(0.0f);
    }
}

// A body's kept sweep starts are not filled when the body is made: a new table must find
// nothing even where its memory still holds starts a table kept before (a body's block is
// reused once another body is gone), and then find what it keeps itself.
TEST(SweepStartsTest, ANewTableFindsNothingOfWhatItsMemoryHeld) {
    auto check = [](const auto& shape) {
        using Starts = engine::SweepStarts<std::decay_t<decltype(shape)>>;
        const glm::vec3 a{1, 2, 3}, b{1, 3, 3};
        engine::shapes::Closest closest;
        closest.distance = 0.5f;
        alignas(Starts) unsigned char block[sizeof(Starts)];
        auto* before = new (block) Starts;
        for (int i = 0; i < 4; ++i) before->keep(a, b, shape, closest);
        ASSERT_NE(before->find(a, b, shape), nullptr);
        before->~Starts();
        auto* after = new (block) Starts;  // made as a body makes its own
        EXPECT_EQ(after->find(a, b, shape), nullptr);
        closest.distance = 0.25f;
        after->keep(a, b, shape, closest);
        ASSERT_NE(after->find(a, b, shape), nullptr);
        EXPECT_EQ(after->find(a, b, shape)->distance, 0.25f);
        after->~Starts();
    };
    check(engine::shapes::Triangle{{0, 0, 0}, {1, 0, 0}, {0, 0, 1}});
    check(engine::shapes::Obb{{0, 1, 0}, glm::mat3(1.0f), {0.5f, 0.5f, 0.5f}});
}

}  // namespace
