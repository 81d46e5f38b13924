/*
 * Tests a relay that passes animation events on to its object's receivers or sets an animator's
 * trigger instead, and a collision probe that an actor's controller creates. The relay is driven
 * by messages and by direct calls, then built from scene data and described back. The probe is
 * followed from its creation through a short walk to its removal with the controller.
 */
#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "MovementFixture.h"
#include "control/AnimationTool.h"
#include "control/CollisionCtrl.h"
#include "engine/Animator.h"
#include "engine/AnimatorController.h"
#include "engine/ComponentRegistry.h"
#include "engine/Messages.h"
#include "engine/Physics.h"
#include "engine/Scenes.h"
#include "engine/TemplateData.h"

namespace {

using control::AnimationTool;
using movementtest::MovementTest;

// What reaches the object's "onAnim" receivers.
struct AnimListener : engine::Behaviour, engine::MessageReceiver {
    std::vector<std::string> heard;
    // The listener sits on the same object as the relay, so it answers to onAnim alone: heard then
    // holds what the relay sent on, not the onAnimEvent messages the test sends.
    bool receiveMessage(std::string_view method, const engine::MessageValue& value) override {
        if (method != "onAnim") return false;
        const auto* text = std::get_if<std::string>(&value);
        heard.push_back(text ? *text : "(none)");
        return true;
    }
};

class SmallBehaviours : public MovementTest {
protected:
    // Reuses the object's animator or adds one. The controller has no layers, hence no states or
    // transitions; it just stores the trigger value that the test reads back.
    engine::Animator& animator(engine::Object& o) {
        engine::Animator* a = o.getBehaviour<engine::Animator>();
        if (a == nullptr) a = &o.addBehaviour<engine::Animator>();
        a->setController(std::make_shared<engine::AnimatorController>(
            "pad",
            std::vector<engine::AnimatorParameter>{{"trigger", engine::AnimatorParameterType::Int}},
            std::vector<engine::AnimatorLayer>{}));
        return *a;
    }
};

TEST_F(SmallBehaviours, TheRelayForwardsEveryValueOrDrivesTheAnimator) {
    engine::Object& pad = engine::Object::create("pad");
    auto& tool = pad.addBehaviour<AnimationTool>();
    auto& listener = pad.addBehaviour<AnimListener>();
    for (const engine::MessageValue& v :
         {engine::MessageValue(std::string("JUMP")), engine::MessageValue(std::string("what")),
          engine::MessageValue()})
        engine::Messages::send(pad, "onAnimEvent", v);
    EXPECT_EQ(listener.heard, (std::vector<std::string>{"JUMP", "what", "(none)"}));

    engine::Animator& anim = animator(pad);
    tool.playAnimation = true;
    tool.animCtrl = &anim;
    // The cases run in order on one animator, so trigger carries over. JUMP already gives 40, so
    // the 40 read after END and after the valueless message may simply be left from it; FALL then
    // shows that later calls still take effect.
    struct Case {
        engine::MessageValue value;
        int trigger;
    } cases[] = {{std::string("JUMP"), 40},
                 {std::string("END"), 40},
                 {engine::MessageValue(), 40},
                 {std::string("FALL"), 2040}};
    for (const Case& c : cases) {
        tool.onAnimEvent(c.value);
        EXPECT_EQ(anim.GetInteger("trigger"), c.trigger);
    }
    EXPECT_EQ(listener.heard.size(), 3u) << "nothing forwarded while it plays";
}

// The scene data names the animator's object; without the field the tool's own object's.
TEST_F(SmallBehaviours, TheRelayKindReadsItsFieldsFromTheSceneData) {
    // Both pad and model get an animator, so a relay that ignored its animCtrl field would end up
    // with the pad's and fail the first case.
    const engine::TemplateComponent animatorKind{"Animator", {}};
    struct Case {
        std::vector<engine::TemplateField> fields;
        bool playAnimation;
        const char* animatorAt;
    } cases[] = {{{{"playAnimation", "true"}, {"animCtrl", "model"}}, true, "model"},
                 {{}, false, ""}};
    for (const Case& c : cases) {
        engine::TemplateNode node(
            "pad", true, 0, {animatorKind, engine::TemplateComponent{"AnimationTool", c.fields}},
            {engine::TemplateNode("model", true, 0, {animatorKind})});
        engine::Object& pad = engine::instantiateTemplate(node);
        auto* built = pad.getBehaviour<AnimationTool>();
        ASSERT_NE(built, nullptr);
        EXPECT_EQ(built->playAnimation, c.playAnimation);
        engine::Object* holder = *c.animatorAt ? pad.findChild(c.animatorAt) : &pad;
        ASSERT_NE(holder, nullptr);
        EXPECT_EQ(built->animCtrl.get(), holder->getBehaviour<engine::Animator>());
        const auto described = engine::describeComponent(*built);
        EXPECT_EQ(described.type, "AnimationTool");
        // The path is written only when the animator is on another object. For the relay's own
        // object the field is absent, field() gives null and the test reads that as (none).
        const std::string* path = described.field("animCtrl");
        EXPECT_EQ(path ? *path : std::string("(none)"), *c.animatorAt ? c.animatorAt : "(none)");
    }
}

// The probe stands on its own object on the role layer, follows its actor, counts its first
// frames and goes with the controller.
TEST_F(SmallBehaviours, TheCollisionProbeFollowsItsActor) {
    actor::Actor& m = monster({5, 0, 5});
    control::ActorCtrl& c = ctrl(m);
    c.initCollitionCtrl();
    control::CollisionCtrl* probe = c.collisionCtrl();
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->object().name(), "RB");
    EXPECT_EQ(probe->object().layer(), movementtest::layer("Role"));
    auto* box = probe->object().getBehaviour<engine::BoxCollider>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->size, glm::vec3(1.5f));
    // With sides of 1.5 and the centre 1 up, the box spans heights 0.25 to 1.75 in its object's
    // space.
    EXPECT_EQ(box->center, glm::vec3(0, 1, 0));
    EXPECT_EQ(probe->active(), -1);
    c.setMoveState(16, {1, 0, 0}, false);
    frame();
    EXPECT_EQ(probe->active(), 0);
    frame();
    frame();
    // Three frames in all take the value from -1 to 1, not to 2, so it is no plain frame count.
    EXPECT_EQ(probe->active(), 1);
    // The actor covers about 0.5 in three frames, some 0.17 a frame, so the 0.2 allows the probe
    // to trail by one frame.
    EXPECT_LT(flatDistance(probe->object().transform().position(), pos(m)), 0.2f);
    EXPECT_NEAR(pos(m).x, 5.5f, 0.02f) << "the probe blocks nobody";

    engine::Object* holder = &probe->object();
    c.dispose();
    // The removal is checked after a further frame, and by name, so that no pointer to the probe's
    // object has to be followed.
    frame();
    EXPECT_EQ(engine::Object::find("RB"), nullptr);
    (void)holder;
}

}  // namespace
