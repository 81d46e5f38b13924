/*
 * Checks which trigger calls a physics step makes, in which order and on which side of a pair.
 * Boxes and character bodies carry a listener that writes each call as a line of text into a
 * shared list, and a test places the bodies, runs a step and compares the list with the expected
 * lines. Order counts in these comparisons. Two tests set the step's faster search for pairs
 * against a plain check of all of them, and others cover the layer table, the frame loop and
 * bounds that are not finite.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/CharacterController.h"
#include "engine/Collider.h"
#include "engine/Layers.h"
#include "engine/Package.h"
#include "engine/Physics.h"
#include "engine/Runtime.h"
#include "engine/Scenes.h"

namespace {

using engine::BoxCollider;
using engine::CharacterController;
using engine::Collider;
using engine::Object;
using engine::Physics;
using Lines = std::vector<std::string>;

int layer(const char* name) {
    return engine::Layers::shared().nameToLayer(name);
}

// Writes "<own object> enter|stay|exit <other object>" for every trigger call it gets.
struct TriggerLog : engine::Behaviour, engine::TriggerListener {
    // Points at a list owned by the test, which must still exist whenever a step can make a call.
    Lines* lines = nullptr;
    explicit TriggerLog(Lines& l) : lines(&l) {}
    void onTriggerEnter(Collider& other) override { add("enter", other); }
    void onTriggerStay(Collider& other) override { add("stay", other); }
    void onTriggerExit(Collider& other) override { add("exit", other); }
    void add(const char* what, Collider& other) {
        // The object's own name comes first, so one touching pair gives two different lines, one
        // from each side's listener.
        lines->push_back(object().name() + " " + what + " " + other.object().name());
    }
};

class TriggerTest : public ::testing::Test {
protected:
    // Object::create takes no world argument, so this runtime has to exist before the helpers
    // below are used.
    engine::Runtime rt{std::make_unique<engine::ManualClock>()};
    Lines lines;

    // A trigger box 2 high standing on y = 0 from x0 to x1, z from -1 to 1.
    BoxCollider& area(const char* name, float x0, float x1, const char* layerName = "Trigger") {
        Object& o = Object::create(name);
        o.setLayer(layer(layerName));
        // The position is the middle of the box: for 2.5 to 5.5 that is x = 4 with a width of 3,
        // and y = 1 with a height of 2 puts the bottom at 0.
        o.transform().setPosition({(x0 + x1) / 2, 1, 0});
        auto& b = o.addBehaviour<BoxCollider>();
        b.size = {x1 - x0, 2, 2};
        b.isTrigger = true;
        o.addBehaviour<TriggerLog>(lines);
        return b;
    }
    // A body 0.3 thick (so it reaches 0.3 either side of its x), standing on y = 0.
    CharacterController& body(const char* name) {
        Object& o = Object::create(name);
        // The layer decides which areas the body meets. A test that wants another kind of body
        // changes it afterwards.
        o.setLayer(layer("Hero"));
        auto& c = o.addBehaviour<CharacterController>();
        c.radius = 0.3f;
        c.height = 1.8f;
        // Half of the height of 1.8, so the capsule's lowest point is at the object's own y.
        c.center = {0, 0.9f, 0};
        o.addBehaviour<TriggerLog>(lines);
        return c;
    }
    Lines step() {
        // The listeners append to this same list, so without clearing it a step would also return
        // the calls of earlier ones.
        lines.clear();
        Physics::simulate();
        return lines;
    }
};

// Walks one body along x past four areas, of which one is disabled and one is on an ignored layer.
// An exit is reported in the first step that finds the pair apart, and the calls of A's pair come
// before those of B's, whatever their kind.
TEST_F(TriggerTest, BodiesEnterStayInAndLeaveTriggersStepByStep) {
    area("A", 0, 3);
    area("B", 2.5f, 5.5f);
    area("Off", 6, 8).setEnabled(false);
    area("Lit", 9, 11, "LitTrigger");
    Physics::ignoreLayerCollision(layer("Hero"), layer("LitTrigger"));
    CharacterController& hero = body("hero");

    struct Move {
        float x;
        Lines calls;
    };
    // With a reach of 0.3, x = -0.2 touches A up to 0.1. At 2.7 the body spans 2.4 to 3.0 and is
    // in both A and B. At 4.0 it starts at 3.7, past A's end at 3. At 5.9 it starts at 5.6, past
    // B's end at 5.5.
    const std::vector<Move> moves = {
        {-2.0f, {}},
        {-0.2f, {"A enter hero", "hero enter A"}},  // its edge reaches past 0
        {1.0f, {"A stay hero", "hero stay A"}},     // along inside A
        {2.0f, {"A stay hero", "hero stay A"}},
        {2.7f, {"A stay hero", "hero stay A", "B enter hero", "hero enter B"}},  // in both
        {4.0f, {"A exit hero", "hero exit A", "B stay hero", "hero stay B"}},
        {5.9f, {"B exit hero", "hero exit B"}},
        {7.0f, {}},   // inside the disabled one
        {10.0f, {}},  // inside one on a layer the hero does not meet
        {4.0f, {"B enter hero", "hero enter B"}},
    };
    for (const Move& m : moves) {
        SCOPED_TRACE(m.x);
        // The body is placed before the step, because the step works from where things stand when
        // it runs.
        hero.teleport({m.x, 0, 0});
        EXPECT_EQ(step(), m.calls);
    }
}

TEST_F(TriggerTest, DisablingEitherSideEndsThePairWithAnExitDestroyingEndsItQuietly) {
    BoxCollider& a = area("A", 0, 4);
    CharacterController& hero = body("hero");
    CharacterController& other = body("other");
    hero.teleport({1, 0, 0});
    other.teleport({3, 0, 0});
    EXPECT_EQ(step(), (Lines{"A enter hero", "hero enter A", "A enter other", "other enter A"}));

    // This switches off the collider alone. The listener is another behaviour on the same, still
    // active object, which is why the hero hears its own exit.
    hero.setEnabled(false);
    EXPECT_EQ(step(), (Lines{"A exit hero", "hero exit A", "A stay other", "other stay A"}));
    hero.setEnabled(true);
    // Switching the collider back on starts a new pair, so the call is an enter and not a stay,
    // although nothing has moved.
    EXPECT_EQ(step(), (Lines{"A enter hero", "hero enter A", "A stay other", "other stay A"}));

    // A deactivated object hears nothing, but the other side hears it go.
    a.object().setActive(false);
    EXPECT_EQ(step(), (Lines{"hero exit A", "other exit A"}));
    a.object().setActive(true);
    EXPECT_EQ(step(), (Lines{"A enter hero", "hero enter A", "A enter other", "other enter A"}));

    // Unlike disabling, destroying gives A no exit call for the lost body. Code that counts bodies
    // inside an area by enters and exits has to allow for that.
    Object::destroy(&other.object());
    EXPECT_EQ(step(), (Lines{"A stay hero", "hero stay A"}));
    // Moving the trigger moves the area with it.
    a.transform().setPosition({20, 1, 0});
    // A is 4 wide, so it now covers 18 to 22, while the hero still stands at 1.
    EXPECT_EQ(step(), (Lines{"A exit hero", "hero exit A"}));
}

TEST_F(TriggerTest, TheProjectsCollisionTableLetsOnlyTheHeroIntoAreas) {
    struct Case {
        const char* a;
        const char* b;
        bool meet;
    };
    // Here meet is the opposite of what getIgnoreLayerCollision returns. Each pair is asked in
    // both orders, because the table has to be symmetric.
    const std::vector<Case> cases = {
        {"Trigger", "Hero", true},      {"Trigger", "Role", false},
        {"LitTrigger", "Hero", true},   {"LitTrigger", "IgnoreMon", false},
        {"SceneObject", "Hero", false}, {"SceneObject", "Role", false},
        {"SceneObject", "Scene", true}, {"HeroWall", "Hero", true},
        {"HeroWall", "Role", false},    {"IgnoreMon", "Role", false},
        {"IgnoreMon", "Hero", true},    {"Role", "Role", true},
        {"Wall", "Role", true},         {"Scene", "Hero", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << " and " << c.b);
        EXPECT_EQ(Physics::getIgnoreLayerCollision(layer(c.a), layer(c.b)), !c.meet);
        EXPECT_EQ(Physics::getIgnoreLayerCollision(layer(c.b), layer(c.a)), !c.meet);
    }
    area("A", 0, 4);
    CharacterController& monster = body("monster");
    // The body helper made it a Hero, which would enter the area; the Role layer is what keeps it
    // out.
    monster.object().setLayer(layer("Role"));
    monster.teleport({1, 0, 0});
    EXPECT_EQ(step(), Lines{}) << "a monster does not enter an area";
    // Passing false lifts the ignoring. The monster has not moved, so the enter below shows that
    // the table is consulted again in a later step.
    Physics::ignoreLayerCollision(layer("Trigger"), layer("Role"), false);
    EXPECT_EQ(step(), (Lines{"A enter monster", "monster enter A"}));
    // Goes back to the project's table, in which Trigger and Role do not meet, so the open pair
    // ends with an exit.
    engine::PhysicsScene::current().resetLayerCollisions();
    EXPECT_EQ(step(), (Lines{"A exit monster", "monster exit A"}));
}

// Frame times are collected and spent in fixed steps of 0.02 s, with the rest carried to the next
// frame. The hero stays inside A throughout, so the number of lines also tells how many trigger
// steps ran.
TEST_F(TriggerTest, TheFrameLoopRunsOneTriggerStepPerFixedStep) {
    area("A", 0, 4);
    CharacterController& hero = body("hero");
    hero.teleport({1, 0, 0});
    engine::Time& time = rt.time();
    time.setFixedDeltaTime(0.02f);
    struct Frame {
        double dt;
        int steps;
    };
    // 0.03 + 0.03 = 0.06: one step, then two (0.04 left over after the first frame's 0.01);
    // a long frame counts only up to the maximum frame time (1/3 s and the 0.01 left: 17 steps).
    const std::vector<Frame> frames = {{0.02, 1}, {0.03, 1}, {0.03, 2}, {0.01, 0}, {1.0, 17}};
    for (const Frame& f : frames) {
        SCOPED_TRACE(f.dt);
        lines.clear();
        const std::int64_t before = time.fixedStepCount();
        rt.step(f.dt);
        EXPECT_EQ(time.fixedStepCount() - before, f.steps);
        // Whether it is an enter or a stay, the pair gives two lines per step, one from each side.
        EXPECT_EQ(lines.size(), f.steps * 2u);
    }
    time.setTimeScale(0.0f);
    rt.step(0.1);
    rt.step(0.1);
    // The total from the table above: 1 + 1 + 2 + 0 + 17.
    EXPECT_EQ(time.fixedStepCount(), 21) << "no steps while time stands still";
}

// Many bodies and triggers: the grid must find the same pairs as testing every pair.
TEST_F(TriggerTest, TheGridFindsEveryTouchingPair) {
    std::vector<BoxCollider*> areas;
    for (int i = 0; i < 30; ++i) {
        // Six columns 7.3 apart and, below, five rows 5.1 apart. Widths run through 1, 4, 7 and 10
        // and depths through 1, 5 and 9, so boxes of many sizes overlap one another.
        const float x0 = static_cast<float>(i % 6) * 7.3f - 20.0f;
        BoxCollider& b = area(("T" + std::to_string(i)).c_str(), x0, x0 + 1.0f + (i % 4) * 3.0f);
        // Keeps the x that the helper worked out and moves the box to its row.
        b.transform().setPosition(
            {b.transform().position().x, 1, static_cast<float>(i / 6) * 5.1f});
        b.size = {b.size.get().x, b.size.get().y, 1.0f + static_cast<float>(i % 3) * 4.0f};
        areas.push_back(&b);
    }
    // One area far larger than a cell.
    areas.push_back(&area("huge", -50, 50));
    const glm::vec3 wide = areas.back()->size;
    areas.back()->size = {wide.x, wide.y, 100};
    std::vector<CharacterController*> bodies;
    for (int i = 0; i < 60; ++i) {
        CharacterController& c = body(("b" + std::to_string(i)).c_str());
        // 37 shares no factor with 60, so the sixty x values are all different and run from -25 to
        // 34; z runs from -2 to 22.
        c.teleport(
            {static_cast<float>(i * 37 % 60) - 25.0f, 0, static_cast<float>(i * 13 % 25) - 2.0f});
        bodies.push_back(&c);
    }
    // Built area by area and, within one, body by body in the order of creation. The comparison is
    // exact, so the step has to report its pairs in that order too.
    Lines expected;
    for (BoxCollider* a : areas) {
        for (CharacterController* c : bodies) {
            const engine::WorldShape s = c->worldShape();
            if (engine::shapes::overlaps(s.capsule, a->worldShape().box))
                expected.push_back(a->object().name() + " enter " + c->object().name());
        }
    }
    Lines got;
    // Areas are named T0, T1 and so on or huge, and bodies b0, b1 and so on. The first letter
    // therefore keeps the areas' half of the calls.
    for (const std::string& l : step())
        if (l[0] == 'T' || l[0] == 'h') got.push_back(l);
    EXPECT_EQ(got, expected);
    // The huge area alone touches all 60 bodies, so passing this needs pairs with the smaller
    // boxes as well.
    EXPECT_GT(expected.size(), 60u);
}

// A body and a trigger box for the table below, each kept in `made`.
CharacterController& extraBody(std::vector<Collider*>& made, const std::string& name,
                               const char* layerName, float radius, bool trigger) {
    // No listener is added here, unlike in the fixture's helper. The caller does that once the
    // object is in its list.
    Object& o = Object::create(name);
    o.setLayer(layer(layerName));
    auto& c = o.addBehaviour<CharacterController>();
    c.radius = radius;
    c.height = 1.8f;
    c.center = {0, 0.9f, 0};
    c.isTrigger = trigger;
    made.push_back(&c);
    return c;
}
BoxCollider& extraGate(std::vector<Collider*>& made, const char* name, const glm::vec3& at,
                       const glm::vec3& size) {
    Object& o = Object::create(name);
    o.transform().setPosition(at);
    auto& b = o.addBehaviour<BoxCollider>();
    b.size = size;
    b.isTrigger = true;
    made.push_back(&b);
    return b;
}

// The step finds the bodies near its triggers through the query index, reading no other body.
// Each case makes its changes before every step of bodies walking through a gate; the calls
// must be those of the step that looks at every body (the index off).
TEST(TriggerIndexTest, BodiesFoundNearTriggersMakeTheSameCallsAsEveryBody) {
    // Made at step 0 and kept in `made`, changed at every step.
    using Change = void (*)(int step, std::vector<Collider*>& made);
    struct Case {
        const char* name;
        Change change;
    };
    const std::vector<Case> cases = {
        {"walkers only", [](int, std::vector<Collider*>&) {}},
        {"a body on a layer apart waits to be placed",
         [](int s, std::vector<Collider*>& m) {
             if (s == 0) extraBody(m, "apart", "SceneObject", 0.3f, false);
             // The transform is moved directly instead of by teleport, taking the body from x =
             // -2.5 to 3.8 over the ten steps.
             m[0]->transform().setPosition({-2.5f + 0.7f * s, 0, 0.4f});
         }},
        {"a trigger too large for the index",
         [](int s, std::vector<Collider*>& m) {
             if (s == 0) extraGate(m, "vast", {0, 0, 0}, {400, 2, 400});
         }},
        {"a second gate over the first one",
         [](int s, std::vector<Collider*>& m) {
             // Covers x from 0.5 to 2.5 where the first gate covers 0 to 2, so a body can be in
             // both at once and must be reported for each.
             if (s == 0) extraGate(m, "gate2", {1.5f, 1, 0}, {2, 2, 2});
         }},
        {"a body wider than a small cell",
         [](int s, std::vector<Collider*>& m) {
             if (s == 0) extraBody(m, "wide", "Role", 2.0f, false);
             m[0]->transform().setPosition({-5.0f + 0.9f * s, 0, 2.5f});
         }},
        {"the gate moves over the bodies and back",
         [](int s, std::vector<Collider*>&) {
             Object* gate = Object::find("gate");
             // The gate's x goes 1, 2, 3, 4 and then 4, 3, 2, 1, 0, -1, so pairs also begin and
             // end by the trigger's movement.
             gate->transform().setPosition({s < 4 ? 1.0f + s : 8.0f - s, 1, 0});
         }},
        {"the gate and a body switched off and on",
         [](int s, std::vector<Collider*>&) {
             // Both are off for a single step, the gate at step 3 and b2 at step 5, and are back
             // on in the next.
             auto* gate = Object::find("gate")->getBehaviour<BoxCollider>();
             gate->isTrigger = s != 3;
             Object::find("b2")->getBehaviour<CharacterController>()->setEnabled(s != 5);
         }},
        {"a body that is a trigger as well",
         [](int s, std::vector<Collider*>& m) {
             if (s == 0) extraBody(m, "both", "Role", 0.3f, true);
             m[0]->transform().setPosition({-1.5f + 0.5f * s, 0, -0.5f});
         }},
        {"a removal renumbers the colliders",
         [](int s, std::vector<Collider*>&) {
             // b0 stays off from step 2 to the end, so the steps after it run with one collider
             // fewer.
             if (s == 2) Object::find("b0")->getBehaviour<CharacterController>()->setEnabled(false);
         }},
    };
    // Plays one case from the start in a runtime of its own, so the two runs being compared share
    // no objects or open pairs.
    auto run = [&](const Case& c, bool index) {
        engine::Runtime rt{std::make_unique<engine::ManualClock>()};
        // Has to follow the runtime's creation, since it changes a setting of the current physics
        // scene.
        engine::PhysicsScene::current().broadPhase = index;
        Lines lines;
        std::vector<Collider*> base;
        extraGate(base, "gate", {1, 1, 0}, {2, 2, 2});
        std::vector<CharacterController*> bodies;
        for (int i = 0; i < 6; ++i)
            bodies.push_back(&extraBody(base, "b" + std::to_string(i), "Role", 0.3f, false));
        // The gate and the six walkers get their listeners before the first step, so no enter call
        // is missed.
        for (Collider* b : base) b->object().addBehaviour<TriggerLog>(lines);
        std::vector<Collider*> made;
        for (int s = 0; s < 10; ++s) {
            // b0 walks from x = -3 to 2.4 and b5 from -1.25 to 4.15, all with z between -0.5 and
            // 0.5, inside the gate's depth.
            for (std::size_t i = 0; i < bodies.size(); ++i)
                bodies[i]->teleport({-3.0f + 0.6f * s + 0.35f * i, 0, 0.2f * i - 0.5f});
            c.change(s, made);
            // Colliders in made exist only after the change above has run at step 0, and they need
            // a listener before that step is simulated.
            if (s == 0)
                for (Collider* m : made) m->object().addBehaviour<TriggerLog>(lines);
            // The marker ties calls to their step, so a call that comes one step late makes the
            // lists differ.
            lines.push_back("step " + std::to_string(s));
            Physics::simulate();
        }
        return lines;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Lines everyBody = run(c, false);
        EXPECT_EQ(run(c, true), everyBody);
        // Ten of the lines are step markers, so more than twenty must be trigger calls. Without
        // this, two runs without calls would agree and pass.
        EXPECT_GT(everyBody.size(), 30u) << "the bodies pass the gate";
    }
}

// A template whose scales multiply beyond any float gives its trigger and its body bounds that
// are not numbers; the trigger step leaves both out and goes on with the rest.
TEST_F(TriggerTest, CollidersWhoseBoundsAreNotNumbersTakeNoPartInTheStep) {
    auto request = engine::Package::openFromFileAsync(std::string(ENGINE_TEST_PACKAGES) +
                                                      "/engine_test!kinds");
    ASSERT_TRUE(request && request->package()) << (request ? request->error() : "no request");
    auto asset = request->package()->loadAsset("overflowing_scales", engine::AssetType::Template);
    ASSERT_TRUE(asset);
    Object& vast = engine::instantiateTemplate(
        std::static_pointer_cast<const engine::ObjectTemplate>(asset)->root());
    Object* giant = vast.findChild("Giant");
    ASSERT_NE(giant, nullptr);
    ASSERT_NE(vast.findChild("Area"), nullptr);
    // The Hero layer meets the gate's layer, so the layer table is not what keeps the giant out.
    giant->setLayer(layer("Hero"));
    giant->addBehaviour<TriggerLog>(lines);
    const engine::WorldShape s = giant->getBehaviour<CharacterController>()->worldShape();
    // Adding both ends tests them together: an infinite or NaN end makes the sum non-finite, and
    // minus infinity plus infinity is NaN.
    ASSERT_FALSE(std::isfinite(s.capsule.bounds().min.x + s.capsule.bounds().max.x));

    area("gate", -1, 1);
    body("walker");
    // The giant has a listener but no line appears from it, and a pair with Area would have shown
    // in the walker's own log.
    EXPECT_EQ(step(), (Lines{"gate enter walker", "walker enter gate"}));
    EXPECT_EQ(step(), (Lines{"gate stay walker", "walker stay gate"}));
}

}  // namespace
