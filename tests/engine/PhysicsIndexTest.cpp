// The query index must never change what a query finds: every query here runs twice, through
// the index and testing every collider, on scenes that move, grow, nest and change while
// they are queried.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/CharacterController.h"
#include "engine/Collider.h"
#include "engine/GroundGeometry.h"
#include "engine/Layers.h"
#include "engine/Physics.h"
#include "engine/Random.h"
#include "engine/Runtime.h"
#include "support/ActorBody.h"

namespace {

using engine::BoxCollider;
using engine::CapsuleCollider;
using engine::CharacterController;
using engine::Collider;
using engine::Object;
using engine::Physics;
using engine::PhysicsScene;
using engine::RaycastHit;
using engine::SphereCollider;

int layer(const char* name) {
    return engine::Layers::shared().nameToLayer(name);
}

struct Both {
    // Runs `query` through the index and then testing every collider.
    template <class F>
    static auto run(F&& query) {
        PhysicsScene& scene = PhysicsScene::current();
        scene.broadPhase = true;
        auto indexed = query();
        scene.broadPhase = false;
        auto every = query();
        scene.broadPhase = true;
        return std::make_pair(indexed, every);
    }
};

void expectSameHit(const RaycastHit& a, const RaycastHit& b) {
    EXPECT_EQ(a.collider, b.collider);
    EXPECT_EQ(a.distance, b.distance);
    EXPECT_EQ(a.point, b.point);
    EXPECT_EQ(a.normal, b.normal);
}

// Each test makes a runtime per scene.
class PhysicsIndexTest : public ::testing::Test {
protected:
    // Every kind of query from places and in directions that cross the scene, run both ways.
    void expectQueriesAgree(engine::Random& rnd, int count) {
        static const char* kLayers[] = {"Default", "Wall", "Scene", "Role", "Hero", "SceneObject"};
        for (int q = 0; q < count; ++q) {
            SCOPED_TRACE("query " + std::to_string(q));
            glm::vec3 origin(rnd.range(-60.0f, 60.0f), rnd.range(-5.0f, 20.0f),
                             rnd.range(-60.0f, 60.0f));
            glm::vec3 dir = rnd.onUnitSphere();
            switch (rnd.range(0, 4)) {
                case 0:
                    dir = {0, -1, 0};  // the ground ray
                    origin.y = 300;
                    break;
                case 1:
                    dir[rnd.range(0, 3)] = 0.0f;  // along a plane of the grid
                    break;
                default:
                    break;
            }
            const float reach = rnd.range(0, 3) == 0 ? Physics::kInfinity : rnd.range(0.0f, 400.0f);
            const std::int32_t mask =
                rnd.range(0, 2) == 0 ? Physics::kAllLayers
                                     : engine::Layers::shared().getMask(
                                           {kLayers[rnd.range(0, 6)], kLayers[rnd.range(0, 6)]});

            auto [hitA, hitB] = Both::run([&] {
                RaycastHit hit;
                const bool found = Physics::raycast(origin, dir, hit, reach, mask);
                return std::make_pair(found, hit);
            });
            EXPECT_EQ(hitA.first, hitB.first);
            expectSameHit(hitA.second, hitB.second);

            auto [allA, allB] = Both::run([&] { return Physics::raycastAll(origin, dir, reach); });
            ASSERT_EQ(allA.size(), allB.size());
            for (std::size_t i = 0; i < allA.size(); ++i) expectSameHit(allA[i], allB[i]);

            const float radius = rnd.range(0, 8) == 0 ? 80.0f : rnd.range(0.0f, 6.0f);
            auto [ballA, ballB] =
                Both::run([&] { return Physics::overlapSphere(origin, radius, mask); });
            EXPECT_EQ(ballA, ballB);
        }
    }

    // The controller moves once testing everything and once through the index, from the same
    // place, and stays where both took it.
    static engine::CollisionFlags moveBothWays(CharacterController& c, const glm::vec3& motion) {
        PhysicsScene& scene = PhysicsScene::current();
        engine::Transform& t = c.transform();
        const glm::vec3 from = t.localPosition();
        scene.broadPhase = false;
        const auto flagsEvery = c.Move(motion);
        const glm::vec3 toEvery = t.localPosition();
        t.setLocalPosition(from);
        scene.broadPhase = true;
        const auto flagsIndexed = c.Move(motion);
        EXPECT_EQ(flagsIndexed, flagsEvery);
        EXPECT_EQ(t.localPosition(), toEvery);
        return flagsIndexed;
    }

    // Each controller moves once through the index and once testing everything, from the
    // same place.
    void expectMovesAgree(engine::Random& rnd, const std::vector<CharacterController*>& bodies) {
        PhysicsScene& scene = PhysicsScene::current();
        for (CharacterController* c : bodies) {
            engine::Transform& t = c->transform();
            const glm::vec3 from = t.localPosition();
            const glm::vec3 motion(rnd.range(-3.0f, 3.0f), rnd.range(-2.0f, 1.0f),
                                   rnd.range(-3.0f, 3.0f));
            scene.broadPhase = false;
            const auto flagsEvery = c->Move(motion);
            const glm::vec3 toEvery = t.localPosition();
            t.setLocalPosition(from);
            scene.broadPhase = true;
            const auto flagsIndexed = c->Move(motion);
            EXPECT_EQ(flagsIndexed, flagsEvery);
            EXPECT_EQ(t.localPosition(), toEvery);
        }
    }
};

// Random scenes: boxes, balls, capsules and bodies, some nested under turned and unevenly
// scaled parents, some far out or larger than the grid's reach, on a ground; between rounds
// of queries they move, change shape, change parents and layers, turn off and on, come and go.
TEST_F(PhysicsIndexTest, QueriesFindWhatTestingEveryColliderFindsOnChangingScenes) {
    // "SceneObject" meets no actor: its colliders wait to be placed until a query asks.
    static const char* kLayers[] = {"Default", "Wall", "Scene", "Role", "Hero", "SceneObject"};
    for (std::uint64_t seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        engine::Runtime run{std::make_unique<engine::ManualClock>()};
        engine::Random rnd(seed);

        Object& ground = Object::create("ground");
        ground.setLayer(layer("Scene"));
        ground.transform().setPosition({-50, 0, -50});
        std::vector<float> heights;
        for (int i = 0; i < 11 * 11; ++i) heights.push_back(rnd.range(-0.5f, 0.5f));
        ground.addBehaviour<engine::GroundGeometry>().setHeightGrid(11, 11, 10.0f, heights);

        std::vector<Object*> objects;
        std::vector<CharacterController*> bodies;
        auto somewhere = [&] {
            const float spread = rnd.range(0, 10) == 0 ? 600.0f : 50.0f;
            return glm::vec3(rnd.range(-spread, spread), rnd.range(0.0f, 6.0f),
                             rnd.range(-spread, spread));
        };
        auto addObject = [&] {
            Object* parent = !objects.empty() && rnd.range(0, 3) == 0
                                 ? objects[static_cast<std::size_t>(
                                       rnd.range(0, static_cast<int>(objects.size())))]
                                 : nullptr;
            Object& o = Object::create("o", parent);
            o.setLayer(layer(kLayers[rnd.range(0, 6)]));
            o.transform().setLocalPosition(parent != nullptr ? rnd.insideUnitSphere() * 4.0f
                                                             : somewhere());
            o.transform().setLocalEulerAngles(
                {rnd.range(0.0f, 360.0f), rnd.range(0.0f, 360.0f), rnd.range(0.0f, 360.0f)});
            if (rnd.range(0, 4) == 0)
                o.transform().setLocalScale(
                    {rnd.range(0.5f, 2.0f), rnd.range(0.5f, 2.0f), rnd.range(0.5f, 2.0f)});
            switch (rnd.range(0, 5)) {
                case 0: {
                    auto& b = o.addBehaviour<BoxCollider>();
                    b.size = rnd.range(0, 12) == 0
                                 ? glm::vec3(rnd.range(40.0f, 120.0f), 2, rnd.range(40.0f, 120.0f))
                                 : glm::vec3(rnd.range(0.2f, 9.0f), rnd.range(0.2f, 4.0f),
                                             rnd.range(0.2f, 9.0f));
                    b.isTrigger = rnd.range(0, 4) == 0;
                    break;
                }
                case 1:
                    o.addBehaviour<SphereCollider>().radius = rnd.range(0.1f, 3.0f);
                    break;
                case 2: {
                    auto& c = o.addBehaviour<CapsuleCollider>();
                    c.radius = rnd.range(0.1f, 1.0f);
                    c.height = rnd.range(0.5f, 5.0f);
                    c.direction = rnd.range(0, 3);
                    break;
                }
                case 3: {
                    auto& c = o.addBehaviour<CharacterController>();
                    c.radius = rnd.range(0.2f, 0.6f);
                    c.height = rnd.range(1.0f, 2.2f);
                    c.center = {0, 1, 0};
                    break;
                }
                default:
                    break;  // an empty object, parent to what may come
            }
            objects.push_back(&o);
        };
        auto collectBodies = [&] {
            bodies.clear();
            for (Object* o : objects)
                if (auto* c = o->getBehaviour<CharacterController>();
                    c != nullptr && c->isActiveAndEnabled())
                    bodies.push_back(c);
        };
        auto any = [&]() -> Object& {
            return *objects[static_cast<std::size_t>(
                rnd.range(0, static_cast<int>(objects.size())))];
        };

        for (int i = 0; i < 80; ++i) addObject();
        for (int round = 0; round < 12; ++round) {
            SCOPED_TRACE("round " + std::to_string(round));
            for (int change = 0; change < 25; ++change) {
                Object& o = any();
                engine::Transform& t = o.transform();
                switch (rnd.range(0, 12)) {
                    case 0:
                        t.setPosition(somewhere());
                        break;
                    case 1:
                        t.setLocalPosition(t.localPosition() + rnd.insideUnitSphere() * 3.0f);
                        break;
                    case 2:
                        t.setEulerAngles({0, rnd.range(0.0f, 360.0f), rnd.range(0.0f, 90.0f)});
                        break;
                    case 3:
                        t.setLocalScale(glm::vec3(rnd.range(0.3f, 3.0f)));
                        break;
                    case 4: {
                        Object* parent = rnd.range(0, 3) == 0 ? nullptr : &any();
                        bool ancestor = false;
                        for (Object* p = parent; p != nullptr; p = p->parent())
                            ancestor = ancestor || p == &o;
                        if (!ancestor) o.setParent(parent, rnd.range(0, 2) == 0);
                        break;
                    }
                    case 5:
                        if (auto* b = o.getBehaviour<BoxCollider>()) {
                            b->size = b->size.get() * rnd.range(0.5f, 2.0f);
                            b->center = rnd.insideUnitSphere() * 2.0f;
                        } else if (auto* s = o.getBehaviour<SphereCollider>()) {
                            s->radius = rnd.range(0.1f, 4.0f);
                        } else if (auto* c = o.getBehaviour<CapsuleCollider>()) {
                            c->direction = rnd.range(0, 3);
                            c->height = rnd.range(0.5f, 8.0f);
                        } else if (auto* k = o.getBehaviour<CharacterController>()) {
                            k->radius = rnd.range(0.2f, 0.8f);
                        }
                        break;
                    case 6:
                        if (o.behaviourCount() > 0) {
                            engine::Behaviour* b = o.behaviour(0);
                            b->setEnabled(!b->enabled());
                        }
                        break;
                    case 7:
                        o.setActive(!o.activeSelf());
                        break;
                    case 8: {
                        std::vector<Object*> tree;
                        for (Object* x : objects) {
                            for (Object* p = x; p != nullptr; p = p->parent())
                                if (p == &o) {
                                    tree.push_back(x);
                                    break;
                                }
                        }
                        Object::destroy(&o);
                        std::erase_if(objects, [&](Object* x) {
                            return std::find(tree.begin(), tree.end(), x) != tree.end();
                        });
                        addObject();
                        break;
                    }
                    case 9:
                        // The index keeps each collider's layer beside it in its cells.
                        o.setLayer(layer(kLayers[rnd.range(0, 6)]));
                        break;
                    default:
                        addObject();
                        break;
                }
            }
            expectQueriesAgree(rnd, 40);
            collectBodies();
            expectMovesAgree(rnd, bodies);
            if (HasFailure()) return;
        }
    }
}

// The moves the index must hear of, each on a box two levels down: the box is found at its
// new place and no longer at its old one.
TEST_F(PhysicsIndexTest, AColliderIsFoundWhereverItsPlaceOrShapeTakesIt) {
    struct Case {
        const char* what;
        void (*change)(Object& top, Object& mid, Object& leaf, BoxCollider& box, Object& other);
    };
    const Case cases[] = {
        {"its top moves",
         [](Object& top, Object&, Object&, BoxCollider&, Object&) {
             top.transform().setPosition({30, 0, 0});
         }},
        {"its middle turns",
         [](Object&, Object& mid, Object&, BoxCollider&, Object&) {
             mid.transform().setEulerAngles({0, 180, 0});
         }},
        {"its top grows", [](Object& top, Object&, Object&, BoxCollider&,
                             Object&) { top.transform().setLocalScale(glm::vec3(3)); }},
        {"its middle goes under another, keeping local values",
         [](Object&, Object& mid, Object&, BoxCollider&, Object& other) {
             mid.setParent(&other, false);
         }},
        {"its middle goes to the roots, keeping local values",
         [](Object& top, Object& mid, Object&, BoxCollider&, Object&) {
             top.transform().setPosition({30, 0, 0});
             Physics::overlapSphere({30, 0, 10}, 0.1f);  // placed there first
             mid.setParent(nullptr, false);
         }},
        {"its middle goes under another, keeping its place",
         [](Object&, Object& mid, Object&, BoxCollider&, Object& other) {
             mid.setParent(&other, true);
             mid.transform().setLocalPosition({0, 0, 0});
         }},
        {"its centre changes",
         [](Object&, Object&, Object&, BoxCollider& box, Object&) {
             box.center = {20, 0, 0};
         }},
        {"its size changes",
         [](Object&, Object&, Object&, BoxCollider& box, Object&) {
             box.size = {60, 1, 1};
         }},
        {"it turns off",
         [](Object&, Object&, Object&, BoxCollider& box, Object&) { box.setEnabled(false); }},
        {"its object goes",
         [](Object&, Object&, Object& leaf, BoxCollider&, Object&) { Object::destroy(&leaf); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Runtime run{std::make_unique<engine::ManualClock>()};
        Object& top = Object::create("top");
        Object& mid = Object::create("mid", &top);
        mid.transform().setLocalPosition({0, 0, 10});
        Object& leaf = Object::create("leaf", &mid);
        auto& box = leaf.addBehaviour<BoxCollider>();
        Object& other = Object::create("other");
        other.transform().setPosition({-30, 0, -30});

        ASSERT_EQ(Physics::overlapSphere({0, 0, 10}, 0.1f), std::vector<Collider*>{&box});
        c.change(top, mid, leaf, box, other);
        for (const glm::vec3& at :
             {glm::vec3(0, 0, 10), glm::vec3(30, 0, 10), glm::vec3(0, 0, -10), glm::vec3(0, 0, 30),
              glm::vec3(-30, 0, -30), glm::vec3(-30, 0, -20), glm::vec3(20, 0, 10),
              glm::vec3(-25, 0, 10)}) {
            auto [indexed, every] = Both::run([&] { return Physics::overlapSphere(at, 0.1f); });
            EXPECT_EQ(indexed, every) << "at " << at.x << " " << at.y << " " << at.z;
            auto [rayA, rayB] = Both::run([&] {
                RaycastHit hit;
                Physics::raycast(at + glm::vec3(0, 50, 0), {0, -1, 0}, hit);
                return hit.collider;
            });
            EXPECT_EQ(rayA, rayB);
        }
    }
}

// An actor as the client makes one: a body on its layer and, on a child, the box kept for
// taps ("SceneObject", which no actor's move tests).
struct TapActor {
    CharacterController* body;
    BoxCollider* tapBox;

    static TapActor make(const glm::vec3& at, const char* layerName = "Role") {
        Object& o = Object::create("actor");
        o.setLayer(layer(layerName));
        o.transform().setPosition(at);
        auto& c = testsupport::shapeAsActor(o.addBehaviour<CharacterController>());
        Object& box = Object::create("Click_Box", &o);
        box.setLayer(layer("SceneObject"));
        auto& b = box.addBehaviour<BoxCollider>();
        b.size = {1.5f, 1.6f, 1.5f};
        b.center = {0, 0.85f, 0};
        return {&c, &b};
    }
};

// A flat ground from (x0, z0), `size` across.
void flatGround(float x0, float z0, float size) {
    Object& ground = Object::create("ground");
    ground.setLayer(layer("Scene"));
    ground.transform().setPosition({x0, 0, z0});
    ground.addBehaviour<engine::GroundGeometry>().setHeightGrid(2, 2, size,
                                                                std::vector<float>(4, 0.0f));
}

// Writes "<own object> enter|exit <other object>" for the trigger calls it gets.
struct EnterLog : engine::Behaviour, engine::TriggerListener {
    std::vector<std::string>* lines = nullptr;
    explicit EnterLog(std::vector<std::string>& l) : lines(&l) {}
    void onTriggerEnter(Collider& other) override { add("enter", other); }
    void onTriggerExit(Collider& other) override { add("exit", other); }
    void add(const char* what, Collider& other) {
        lines->push_back(object().name() + " " + what + " " + other.object().name());
    }
};

// A walker passes through another actor's tap box, which shares a cell with a wall, and stops
// at the wall. The other actor then walks off, so its tap box has moved while no query asked
// for its layer; whatever happens to the box next, every query finds what testing every
// collider finds, and the tap box is found where it is now. Each case runs twice: once with
// the tap box found by a query for its layer before its actor walks, and once with no query
// for its layer until the end, so that the box has never been placed when it changes.
TEST_F(PhysicsIndexTest, ATapBoxThatMovedIsFoundWhereItIsWhateverBecomesOfIt) {
    struct Case {
        const char* what;
        void (*change)(TapActor& other);
        bool blocks;  // the tap box is in the walker's way afterwards
    };
    const Case cases[] = {
        {"nothing more", [](TapActor&) {}, false},
        {"its object goes to a layer actors meet",
         [](TapActor& other) { other.tapBox->object().setLayer(layer("Default")); }, true},
        {"the table lets actors meet its layer",
         [](TapActor&) {
             Physics::ignoreLayerCollision(layer("SceneObject"), layer("Role"), false);
         },
         true},
        {"its shape grows",
         [](TapActor& other) { other.tapBox->size = glm::vec3(1.5f, 1.6f, 3.0f); }, false},
        {"it turns off", [](TapActor& other) { other.tapBox->setEnabled(false); }, false},
        {"its object goes", [](TapActor& other) { Object::destroy(&other.tapBox->object()); },
         false},
    };
    for (std::size_t k = 0; k < 2 * std::size(cases); ++k) {
        const Case& c = cases[k % std::size(cases)];
        const bool askedFirst = k < std::size(cases);
        SCOPED_TRACE(std::string(c.what) + (askedFirst ? "" : ", its layer not asked for"));
        engine::Runtime run{std::make_unique<engine::ManualClock>()};
        flatGround(-20, -20, 40);
        Object& wall = Object::create("wall");
        wall.setLayer(layer("Default"));
        wall.transform().setPosition({3.3f, 1, 0});
        wall.addBehaviour<BoxCollider>().size = glm::vec3(0.4f, 2, 4);
        TapActor walker = TapActor::make({0, 0, 0});
        TapActor other = TapActor::make({2.2f, 0, 0.9f});
        const std::int32_t taps = engine::Layers::shared().getMask({"SceneObject"});

        // Down onto the other's tap box, from above its body.
        auto tapAt = [&](const glm::vec3& at) {
            return Both::run([&] {
                RaycastHit hit;
                Physics::raycast(at + glm::vec3(0, 20, 0), {0, -1, 0}, hit, Physics::kInfinity,
                                 taps);
                return hit.collider;
            });
        };
        std::uint64_t before = 0;
        if (askedFirst) {
            ASSERT_EQ(tapAt({2.2f, 0, 0.4f}).first, other.tapBox);
            before = PhysicsScene::current().layersStamp(taps);
        }

        // The other walks off along z; its tap box moves with it unasked.
        for (int f = 0; f < 10; ++f) moveBothWays(*other.body, {0, -0.1f, 0.2f});
        const glm::vec3 now = other.body->transform().position();
        ASSERT_NEAR(now.z, 2.9f, 1e-3f);
        if (askedFirst) {
            EXPECT_NE(PhysicsScene::current().layersStamp(taps), before);
        }
        other.body->transform().setPosition({2.2f, 0, 0.7f});  // and back into the wall's cell
        for (int f = 0; f < 2; ++f) moveBothWays(*other.body, {0, -0.1f, 0});
        c.change(other);

        // The walker goes along x through where the tap box stands, before any query asks
        // for its layer.
        for (int f = 0; f < 30; ++f) moveBothWays(*walker.body, {0.1f, -0.1f, 0});
        // It stops at the tap box where it stands now, or at the wall.
        const glm::vec3 reached = walker.body->transform().position();
        EXPECT_NEAR(reached.x, (c.blocks ? 1.45f : 3.1f) - 0.27f - 0.05f, 1e-3f);
        EXPECT_NEAR(reached.z, 0.0f, 1e-3f);
        for (const glm::vec3& at :
             {glm::vec3(2.2f, 0, 0.05f), glm::vec3(2.2f, 0, 1.55f), glm::vec3(2.2f, 0, 0.4f),
              glm::vec3(2.2f, 0, 2.4f), glm::vec3(2.2f, 0, 3.4f), glm::vec3(3.3f, 0, 0)}) {
            auto [indexed, every] = tapAt(at);
            EXPECT_EQ(indexed, every) << "at " << at.x << " " << at.z;
            auto [ballA, ballB] = Both::run([&] { return Physics::overlapSphere(at, 0.5f); });
            EXPECT_EQ(ballA, ballB) << "at " << at.x << " " << at.z;
        }
    }
}

// A box that an actor carries (on its object or below it) never stops it; once it changes
// parents, the actor's moves see it as what it is now, each time it changes.
TEST_F(PhysicsIndexTest, ABoxStopsAMoveOnlyWhileNotTheMoversOwn) {
    engine::Runtime run{std::make_unique<engine::ManualClock>()};
    flatGround(-20, -20, 40);
    TapActor walker = TapActor::make({0, 0, 0});
    Object& other = Object::create("other");
    Object& box = Object::create("box");
    box.setLayer(layer("Default"));
    box.addBehaviour<BoxCollider>().size = glm::vec3(0.4f, 2, 2);
    struct Step {
        Object* parent;  // the box's, with the box in the walker's way
        bool blocks;
    };
    const Step steps[] = {{&walker.body->object(), false},
                          {nullptr, true},
                          {&walker.tapBox->object(), false},
                          {&other, true},
                          {&walker.body->object(), false}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.parent == nullptr ? std::string("at the roots") : s.parent->name());
        box.setParent(s.parent, true);
        const glm::vec3 from = walker.body->transform().position();
        box.transform().setPosition(from + glm::vec3(0.3f, 1, 0));
        for (int f = 0; f < 10; ++f) moveBothWays(*walker.body, {0.1f, -0.1f, 0});
        const float went = walker.body->transform().position().x - from.x;
        EXPECT_NEAR(went, s.blocks ? 0.0f : 1.0f, 1e-3f);
        walker.body->transform().setPosition(from + glm::vec3(1.0f, 0, 0));
    }
}

// A tap box that waits to be placed goes from one actor to another and back, by itself or
// with the object it hangs from: each actor's body and what else it carries are still placed
// as it moves, and each tap box is found where it is.
TEST_F(PhysicsIndexTest, AWaitingTapBoxChangingActorsLeavesEachActorPlacedAsItMoves) {
    engine::Runtime run{std::make_unique<engine::ManualClock>()};
    flatGround(-20, -20, 40);
    TapActor a = TapActor::make({0, 0, 0});
    TapActor b = TapActor::make({5, 0, 0});
    Object& holder = Object::create("holder", &a.body->object());
    a.tapBox->object().setParent(&holder, false);
    std::vector<BoxCollider*> carried;
    for (const TapActor* actor : {&a, &b}) {
        Object& weapon = Object::create("weapon", &actor->body->object());
        weapon.setLayer(layer("Default"));
        weapon.transform().setLocalPosition({0.6f, 1, 0});
        carried.push_back(&weapon.addBehaviour<BoxCollider>());
        carried.back()->size = glm::vec3(0.3f);
    }
    const std::int32_t taps = engine::Layers::shared().getMask({"SceneObject"});
    // What goes where: the tap box to the other actor and back, then with its holder.
    Object* const moved[] = {&a.tapBox->object(), &a.tapBox->object(), &holder, &holder, &holder};
    Object* const parents[] = {&b.body->object(), &holder, &b.body->object(), nullptr,
                               &a.body->object()};
    for (int round = 0; round < 5; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        for (int f = 0; f < 3; ++f) {
            moveBothWays(*a.body, {0.2f, -0.1f, 0.1f});
            moveBothWays(*b.body, {-0.1f, -0.1f, 0.2f});
        }
        moved[round]->setParent(parents[round], true);
        for (int f = 0; f < 3; ++f) {
            moveBothWays(*a.body, {0.1f, -0.1f, -0.2f});
            moveBothWays(*b.body, {0.2f, -0.1f, 0});
        }
        for (const TapActor* actor : {&a, &b}) {
            const glm::vec3 at = actor->body->transform().position() + glm::vec3(0, 0.76f, 0);
            auto [ballA, ballB] = Both::run([&] { return Physics::overlapSphere(at, 0.1f); });
            EXPECT_EQ(ballA, ballB);
            EXPECT_NE(std::find(ballA.begin(), ballA.end(), actor->body), ballA.end());
            auto [tapA, tapB] = Both::run([&] { return Physics::overlapSphere(at, 3.0f, taps); });
            EXPECT_EQ(tapA, tapB);
        }
        for (BoxCollider* box : carried) {
            const glm::vec3 at = box->transform().position();
            auto [ballA, ballB] = Both::run([&] { return Physics::overlapSphere(at, 0.05f); });
            EXPECT_EQ(ballA, ballB);
            EXPECT_NE(std::find(ballA.begin(), ballA.end(), box), ballA.end());
        }
    }
}

// A box on the tap layer that has turned trigger while it waited to be placed meets the body
// that stands in it where it is now, not where it was.
TEST_F(PhysicsIndexTest, ATapBoxTurnedTriggerWhileItWaitedMeetsBodiesWhereItIsNow) {
    engine::Runtime run{std::make_unique<engine::ManualClock>()};
    Physics::ignoreLayerCollision(layer("SceneObject"), layer("Hero"), false);
    std::vector<std::string> lines;
    flatGround(-20, -20, 40);
    TapActor mover = TapActor::make({0, 0, 0});
    mover.tapBox->object().addBehaviour<EnterLog>(lines);
    TapActor hero = TapActor::make({0, 0, 6}, "Hero");
    hero.body->object().setName("hero");
    Physics::simulate();
    mover.body->transform().setPosition({0, 0, 6});  // onto the hero, unasked
    mover.tapBox->isTrigger = true;
    Physics::simulate();
    EXPECT_EQ(lines, (std::vector<std::string>{"Click_Box enter hero"}));
}

// An actor that a query has placed gets its tap box and then stands still, so nothing queues
// its tree again. Whatever becomes of the box before any query asks for its layer (left as it
// was made, shaped after it was added as the client shapes it, and more), a walker passing
// beside the actor meets it only where its layer meets actors, and a tap finds it where and
// as it is now, as testing every collider finds it.
TEST_F(PhysicsIndexTest, ATapBoxAddedToAStandingActorIsFoundAsItIsWhenFirstAsked) {
    struct Case {
        const char* what;
        void (*change)(BoxCollider& box);
        bool nearFound;  // a tap 0.3 from the actor's middle finds the box
        bool farFound;   // and one 1.2 from it
        bool blocks;     // the walker stops at the box
    };
    auto shaped = [](BoxCollider& b) {
        b.size = {1.5f, 1.6f, 1.5f};
        b.center = {0, 0.85f, 0};
    };
    const Case cases[] = {
        {"left as it was made", [](BoxCollider&) {}, true, false, false},
        {"shaped", shaped, true, false, false},
        {"grown",
         [](BoxCollider& b) {
             b.size = {1.5f, 1.6f, 3.0f};
             b.center = {0, 0.85f, 0};
         },
         true, true, false},
        {"shaped, its object going to a layer actors meet",
         [](BoxCollider& b) {
             b.size = {1.5f, 1.6f, 1.5f};
             b.center = {0, 0.85f, 0};
             b.object().setLayer(layer("Default"));
         },
         true, false, true},
        {"shaped and turned off",
         [](BoxCollider& b) {
             b.size = {1.5f, 1.6f, 1.5f};
             b.setEnabled(false);
         },
         false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Runtime run{std::make_unique<engine::ManualClock>()};
        flatGround(-20, -20, 40);
        Object& actor = Object::create("actor");
        actor.setLayer(layer("Role"));
        actor.transform().setPosition({2.2f, 0, 0});
        testsupport::shapeAsActor(actor.addBehaviour<CharacterController>());
        TapActor walker = TapActor::make({0, 0, 0.6f});
        ASSERT_TRUE(Physics::raycast({2.2f, 20, 0}, {0, -1, 0}));  // places both actors

        Object& boxObject = Object::create("Click_Box", &actor);
        boxObject.setLayer(layer("SceneObject"));
        auto& box = boxObject.addBehaviour<BoxCollider>();
        c.change(box);

        // Along x beside the actor's body, through where the box stands.
        for (int f = 0; f < 30; ++f) moveBothWays(*walker.body, {0.1f, -0.1f, 0});
        EXPECT_NEAR(walker.body->transform().position().x,
                    c.blocks ? 2.2f - 0.75f - 0.27f - 0.05f : 3.0f, 1e-3f);

        // On the side the walker's own tap box does not pass.
        const std::int32_t taps = engine::Layers::shared().getMask({"SceneObject", "Default"});
        for (const auto& [z, found] :
             {std::pair{-0.3f, c.nearFound}, std::pair{-1.2f, c.farFound}}) {
            auto [indexed, every] = Both::run([&, z = z] {
                RaycastHit hit;
                Physics::raycast({2.2f, 20, z}, {0, -1, 0}, hit, Physics::kInfinity, taps);
                return hit.collider;
            });
            EXPECT_EQ(indexed, every) << "at " << z;
            EXPECT_EQ(indexed, found ? &box : nullptr) << "at " << z;
        }
    }
}

// A crowd packed 0.35 apart, so that each bucket holds dozens, and two more 64 and 128 metres
// along (whose cells share the first one's buckets), every body with a tap box and walls
// among them. Each frame every body walks a step of its own, across cells and so from bucket
// to bucket, and each step and the queries of the frame find what testing every collider
// finds.
TEST_F(PhysicsIndexTest, ACrowdWalkingAcrossSharedBucketsMovesAsTestingEveryColliderMoves) {
    engine::Runtime run{std::make_unique<engine::ManualClock>()};
    engine::Random rnd(7);
    flatGround(-10, -10, 160);
    std::vector<CharacterController*> bodies;
    std::vector<glm::vec3> headings;
    for (const float along : {0.0f, 64.0f, 128.0f}) {
        for (int i = 0; i < 64; ++i) {
            const glm::vec3 at(along + 1.0f + 0.35f * static_cast<float>(i % 8), 0,
                               1.0f + 0.35f * static_cast<float>(i / 8));
            bodies.push_back(TapActor::make(at, i % 3 == 0 ? "Hero" : "Role").body);
            const float turn = rnd.range(0.0f, 6.2832f);
            headings.emplace_back(std::cos(turn) * 0.13f, -0.3f, std::sin(turn) * 0.13f);
        }
        Object& wall = Object::create("wall");
        wall.setLayer(layer("Default"));
        wall.transform().setPosition({along + 2.5f, 1, 2.2f});
        wall.addBehaviour<BoxCollider>().size = glm::vec3(0.3f, 2, 1.2f);
    }
    const std::int32_t taps = engine::Layers::shared().getMask({"SceneObject"});
    for (int frame = 0; frame < 24; ++frame) {
        SCOPED_TRACE("frame " + std::to_string(frame));
        for (std::size_t i = 0; i < bodies.size(); ++i) {
            if (rnd.range(0, 6) == 0) headings[i] = glm::vec3(-headings[i].x, -0.3f, headings[i].z);
            moveBothWays(*bodies[i], headings[i]);
        }
        for (int q = 0; q < 6; ++q) {
            const glm::vec3 at(rnd.range(0.0f, 4.0f) + 64.0f * static_cast<float>(rnd.range(0, 3)),
                               rnd.range(0.0f, 2.0f), rnd.range(0.0f, 4.0f));
            const std::int32_t mask = q % 2 == 0 ? taps : Physics::kAllLayers;
            const float radius = rnd.range(0.1f, 1.5f);
            auto [ballA, ballB] =
                Both::run([&] { return Physics::overlapSphere(at, radius, mask); });
            EXPECT_EQ(ballA, ballB);
            auto [allA, allB] = Both::run([&] {
                return Physics::raycastAll(at - glm::vec3(3, 0, 0), {1, 0, 0.2f}, 8.0f, mask);
            });
            ASSERT_EQ(allA.size(), allB.size());
            for (std::size_t k = 0; k < allA.size(); ++k) expectSameHit(allA[k], allB[k]);
        }
        if (HasFailure()) return;
    }
}

// A body far out along one axis: the index widens a region by a margin that follows its
// farthest coordinate, which across the other axis spans more cells than a gather looks at.
// Each move ends at once and goes where testing every collider takes it.
TEST_F(PhysicsIndexTest, ABodyFarOutAlongOneAxisMovesAsTestingEveryColliderMoves) {
    engine::Runtime run{std::make_unique<engine::ManualClock>()};
    TapActor::make({0, 0, 0}, "Role");  // a small collider a move reads, near the origin
    for (const glm::vec3 at :
         {glm::vec3(1e30f, 0, 0), glm::vec3(0, 0, -3e38f), glm::vec3(2e7f, 0, 1.0f)}) {
        SCOPED_TRACE(at.x + at.z);
        CharacterController* body = TapActor::make(at, "Role").body;
        for (int step = 0; step < 3; ++step) moveBothWays(*body, {0.1f, -0.3f, 0.1f});
        Object::destroy(&body->object());
    }
}

// A walker turns before each step. A turn that leaves a collider's placed shape as it was to
// the bit (a body's upright capsule turned about the vertical) leaves the index, and the
// layer's number, as they were; any other turn places it anew, and every query and move
// still finds what testing every collider finds.
TEST_F(PhysicsIndexTest, ATurnPlacesABodyAnewOnlyWhenItChangesItsShape) {
    struct Case {
        const char* what;
        glm::quat turn;
        glm::vec3 center;  // the body's
        bool carriesBox;   // a box on the body's own object, on its layer
        bool placedAnew;   // the layer's number changes
    };
    const glm::vec3 up(0, 1, 0);
    const Case cases[] = {
        {"a turn about the vertical", glm::angleAxis(0.7f, up), {0, 0.76f, 0}, false, false},
        {"a half turn about the vertical",
         glm::angleAxis(3.1416f, up),
         {0, 0.76f, 0},
         false,
         false},
        {"a tilt", glm::angleAxis(0.3f, glm::vec3(1, 0, 0)), {0, 0.76f, 0}, false, true},
        {"a turn about the vertical, the centre off the axis",
         glm::angleAxis(0.7f, up),
         {0.2f, 0.76f, 0},
         false,
         true},
        {"a turn about the vertical with a box on the body",
         glm::angleAxis(0.7f, up),
         {0, 0.76f, 0},
         true,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Runtime run{std::make_unique<engine::ManualClock>()};
        flatGround(-20, -20, 40);
        TapActor turner = TapActor::make({0, 0, 0});
        turner.body->center = c.center;
        if (c.carriesBox) {
            auto& box = turner.body->object().addBehaviour<BoxCollider>();
            box.size = glm::vec3(0.2f, 0.4f, 0.9f);
            box.center = glm::vec3(0, 1, 0.3f);
        }
        TapActor walker = TapActor::make({-1.2f, 0, 0.1f});
        moveBothWays(*turner.body, {0, -0.1f, 0});
        const std::int32_t role = engine::Layers::shared().getMask({"Role"});
        const std::uint64_t before = PhysicsScene::current().layersStamp(role);

        turner.body->transform().setRotation(c.turn);
        EXPECT_EQ(PhysicsScene::current().layersStamp(role) != before, c.placedAnew);
        for (float x = -0.6f; x <= 0.6f; x += 0.1f) {
            for (float z = -0.6f; z <= 0.6f; z += 0.1f) {
                const glm::vec3 at(x, 1.0f, z);
                auto [ballA, ballB] = Both::run([&] { return Physics::overlapSphere(at, 0.05f); });
                EXPECT_EQ(ballA, ballB) << "at " << x << " " << z;
            }
        }
        // The other walks into it, and it walks on.
        for (int f = 0; f < 12; ++f) moveBothWays(*walker.body, {0.1f, -0.1f, 0});
        for (int f = 0; f < 4; ++f) moveBothWays(*turner.body, {0, -0.1f, 0.1f});
        if (HasFailure()) return;
    }
}

}  // namespace
