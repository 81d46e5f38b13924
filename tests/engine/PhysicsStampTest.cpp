// A layer's stamp must change with everything that can change what a query on that layer
// finds, and only with that: callers keep answers under it.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/Collider.h"
#include "engine/GroundGeometry.h"
#include "engine/Layers.h"
#include "engine/Object.h"
#include "engine/Physics.h"
#include "engine/Random.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"

namespace {

using engine::BoxCollider;
using engine::GroundGeometry;
using engine::Object;
using engine::Physics;
using engine::PhysicsScene;
using engine::RaycastHit;

int layer(const char* name) {
    return engine::Layers::shared().nameToLayer(name);
}
// A mask with the one bit of the layer, so layer 3 would give 8. Masks of several layers are
// joined with |.
std::int32_t bit(const char* name) {
    return std::int32_t{1} << layer(name);
}

// The world both tests start from: a ground under a parent and a box on Scene, one box on Wall and
// one on Role. gtest makes a new fixture, and with it a new Runtime, for each test.
class PhysicsStampTest : public ::testing::Test {
protected:
    // Runs after the members below are initialised, so rt exists before the first object is
    // created. The ground hangs under base so that changes of a parent can be tried too.
    PhysicsStampTest() {
        base = &Object::create("base");
        Object& g = Object::create("ground");
        g.setLayer(layer("Scene"));
        g.setParent(base, false);
        ground = &g.addBehaviour<GroundGeometry>();
        // Nine zero heights, 3 by 3 and 10 apart, make a flat square of 20 by 20 units.
        EXPECT_TRUE(ground->setHeightGrid(3, 3, 10.0f, std::vector<float>(9, 0.0f)));
        rock = &boxOn("rock", "Scene", {5, 0.5f, 5});
        crate = &boxOn("crate", "Wall", {12, 0.5f, 12});
        body = &boxOn("body", "Role", {15, 1, 15});
    }
    // Layer and position are set before the collider is added, so it starts out on its layer and
    // in its place.
    BoxCollider& boxOn(const char* name, const char* layerName, glm::vec3 at) {
        Object& o = Object::create(name);
        o.setLayer(layer(layerName));
        o.transform().setPosition(at);
        return o.addBehaviour<BoxCollider>();
    }
    // Asks the current scene anew at each call, so that calls before and after a change can be
    // compared.
    static std::uint64_t stamp(std::int32_t mask) {
        return PhysicsScene::current().layersStamp(mask);
    }

    engine::Runtime rt{std::make_unique<engine::ManualClock>()};
    // These pointers refer to objects and components that live in the runtime; the fixture does
    // not own them.
    Object* base = nullptr;
    GroundGeometry* ground = nullptr;
    BoxCollider* rock = nullptr;
    BoxCollider* crate = nullptr;
    BoxCollider* body = nullptr;
};

// Every kind of change to a collider on the scene layer gives the layer a new number (and a
// mask holding it), while changes on other layers leave it as it was.
TEST_F(PhysicsStampTest, EveryChangeOnALayerGivesItANewNumberAndOnlyThose) {
    // sceneChanges is what is expected of the Scene layer, anyChanges of the mask of all layers. A
    // change on Role alone has false and true.
    struct Case {
        const char* change;
        bool sceneChanges;
        bool anyChanges;
        std::function<void()> apply;
    };
    // Set by one case and destroyed by the next, which works because the lambdas hold it by
    // reference.
    Object* spare = nullptr;
    // The cases run in this order on one world and lean on each other. The rock goes to Wall and
    // the crate comes to Scene, so the later disabling and deactivating of the crate count as
    // Scene changes. In another order the expectations would no longer hold.
    const std::vector<Case> cases = {
        {"the ground moves", true, true,
         [&] {
             ground->transform().setPosition({0, 1, 0});
         }},
        {"its parent turns", true, true,
         [&] { base->transform().setRotation(glm::angleAxis(0.3f, glm::vec3(0, 1, 0))); }},
        {"its parent scales", true, true,
         [&] {
             base->transform().setLocalScale({1, 2, 1});
         }},
        {"it leaves its parent", true, true, [&] { ground->object().setParent(nullptr, true); }},
        {"its heights change", true, true,
         [&] {
             EXPECT_TRUE(ground->setHeightGrid(2, 2, 10.0f, {0, 1, 2, 3}));
         }},
        {"a box on it resizes", true, true, [&] { rock->size = glm::vec3(2.0f); }},
        {"its centre moves", true, true, [&] { rock->center = glm::vec3(0, 1, 0); }},
        {"the box leaves the layer", true, true, [&] { rock->object().setLayer(layer("Wall")); }},
        {"another box joins the layer", true, true,
         [&] { crate->object().setLayer(layer("Scene")); }},
        {"a box is disabled", true, true, [&] { crate->setEnabled(false); }},
        {"and enabled again", true, true, [&] { crate->setEnabled(true); }},
        {"its object goes inactive", true, true, [&] { crate->object().setActive(false); }},
        {"a new box is made on it", true, true,
         [&] {
             spare = &boxOn("spare", "Scene", {1, 1, 1}).object();
         }},
        {"the new box is destroyed", true, true, [&] { Object::destroy(spare); }},
        {"a body on another layer moves", false, true,
         [&] {
             body->transform().setPosition({16, 1, 15});
         }},
        {"it resizes", false, true, [&] { body->size = glm::vec3(0.5f); }},
        {"a box joins that layer", false, true,
         [&] {
             boxOn("other", "Role", {3, 1, 3});
         }},
        {"one there changes layer among others", false, true,
         [&] { body->object().setLayer(layer("Hero")); }},
        {"a layer set to the one it has", false, false,
         [&] { ground->object().setLayer(layer("Scene")); }},
        {"an object without colliders takes the layer", false, false,
         [&] { Object::create("empty").setLayer(layer("Scene")); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        // All three numbers are taken before the change. No case puts a collider on Default, so
        // the mask that joins it to Scene has to change exactly when Scene does.
        const std::uint64_t scene = stamp(bit("Scene"));
        const std::uint64_t both = stamp(bit("Scene") | bit("Default"));
        const std::uint64_t all = stamp(Physics::kAllLayers);
        c.apply();
        rt.step(1.0f / 60.0f);  // destruction and activity changes take effect
        // Checks both ways: a number that stays when it should change fails, and so does one that
        // changes without need. The last two cases also show that the step by itself leaves the
        // numbers alone.
        EXPECT_EQ(stamp(bit("Scene")) != scene, c.sceneChanges);
        EXPECT_EQ(stamp(bit("Scene") | bit("Default")) != both, c.sceneChanges);
        EXPECT_EQ(stamp(Physics::kAllLayers) != all, c.anyChanges);
        EXPECT_EQ(stamp(bit("Scene")), stamp(bit("Scene"))) << "asking changes nothing";
    }
}

// Over random changes on several layers, a ray on the scene layer kept under its number finds
// what a fresh one finds whenever the number is the same; and no run's scene gives a number
// another gave.
TEST_F(PhysicsStampTest, AnAnswerKeptUnderAnUnchangedNumberIsTheFreshAnswer) {
    // A fixed seed, so that a failure at some step can be repeated.
    engine::Random rnd(7);
    std::vector<BoxCollider*> boxes = {rock, crate, body};
    const char* layers[] = {"Scene", "Wall", "Role"};
    const glm::vec3 down(0, -1, 0);
    // An answer with the number it was found under. A miss is an answer too, so found is kept
    // beside the hit.
    struct Kept {
        glm::vec3 from;
        bool found;
        RaycastHit hit;
        std::uint64_t stamp;
    };
    std::vector<Kept> kept;
    for (int i = 0; i < 12; ++i) {
        // The rays start over the 20 by 20 ground and far above the boxes, which reach no higher
        // than 2 + 2 = 4. From 300 a length of 350 runs down to -50, past the ground at 0.
        const glm::vec3 from(rnd.range(0.0f, 20.0f), 300, rnd.range(0.0f, 20.0f));
        Kept k{from, false, {}, stamp(bit("Scene"))};
        k.found = Physics::raycast(from, down, k.hit, 350, bit("Scene"));
        kept.push_back(k);
    }
    int reused = 0;
    for (int step = 0; step < 300; ++step) {
        // On ints, range leaves out its upper bound: 0 to 2 index the three boxes, and in the
        // switch the default case is 3.
        BoxCollider& b = *boxes[static_cast<std::size_t>(rnd.range(0, 3))];
        switch (rnd.range(0, 4)) {
            case 0:
                b.transform().setPosition(
                    {rnd.range(0.0f, 20.0f), rnd.range(0.0f, 2.0f), rnd.range(0.0f, 20.0f)});
                break;
            case 1:
                b.size = glm::vec3(rnd.range(0.5f, 4.0f));
                break;
            case 2:
                // May pick the layer the box already has, or move it between Wall and Role;
                // neither should touch Scene's number.
                b.object().setLayer(layer(layers[rnd.range(0, 3)]));
                break;
            default:
                b.setEnabled(!b.enabled());
                break;
        }
        // The ray is cast afresh whether or not the kept number still holds, so that the two
        // answers can be compared.
        for (Kept& k : kept) {
            const std::uint64_t now = stamp(bit("Scene"));
            RaycastHit fresh;
            const bool found = Physics::raycast(k.from, down, fresh, 350, bit("Scene"));
            if (now == k.stamp) {
                ++reused;
                ASSERT_EQ(found, k.found) << "step " << step;
                if (found) {
                    // The same ray over an unchanged layer must give the very same collider and
                    // point, so no tolerance is allowed.
                    ASSERT_EQ(fresh.collider, k.hit.collider);
                    ASSERT_EQ(fresh.point, k.hit.point);
                }
            }
            // Refreshed at every step, so each comparison spans one change. With the first answers
            // kept instead, one change on Scene would leave them out of date and little more would
            // be compared.
            k = {k.from, found, fresh, now};
        }
    }
    // Guards against passing with nothing compared: a number that changed at every step would skip
    // the assertions above.
    EXPECT_GT(reused, 0) << "some changes were on other layers";
}

// A run's scene starts past every number an earlier run's scene gave, so an answer kept in
// one run is never taken for current in the next.
TEST(PhysicsStamp, NoRunsSceneGivesANumberAnEarlierOneGave) {
    // Declared outside the block, so the number outlives the first runtime, which ends at the
    // closing brace before the second is made.
    std::uint64_t first = 0;
    {
        engine::Runtime rt{std::make_unique<engine::ManualClock>()};
        Object::create("ground").addBehaviour<GroundGeometry>();
        first = PhysicsScene::current().layersStamp(Physics::kAllLayers);
    }
    engine::Runtime rt{std::make_unique<engine::ManualClock>()};
    // No object has been made in the second scene, yet it must already be past the first run's
    // number, for one layer as for all.
    EXPECT_GT(PhysicsScene::current().layersStamp(bit("Scene")), first);
    EXPECT_GT(PhysicsScene::current().layersStamp(Physics::kAllLayers), first);
}

}  // namespace
