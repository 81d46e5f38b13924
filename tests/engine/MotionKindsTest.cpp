#include <gtest/gtest.h>

#include <string>

#include "engine/Animation.h"
#include "engine/Animator.h"
#include "engine/Audio.h"
#include "engine/ComponentRegistry.h"
#include "engine/Cutscene.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Runtime.h"
#include "engine/Scenes.h"
#include "engine/SkinningPlayer.h"
#include "engine/TreeDump.h"
#include "support/KindRoundTrip.h"

namespace {

using engine::Object;
using engine::TemplateComponent;
using engine::TemplateNode;

TemplateComponent component(std::string type, std::vector<engine::TemplateField> fields) {
    return TemplateComponent{std::move(type), std::move(fields)};
}

// A jump pad with its animation and sound, and a drama with one cutscene of two items.
TemplateNode motionTemplate() {
    TemplateNode pad;
    pad.name = "pad";
    pad.components = {
        component("Animator", {{"speed", "0.5"},
                               {"applyRootMotion", "true"},
                               {"cullingMode", "CullUpdateTransforms"}}),
        component("Animation", {{"clips", R"([{"name":"none","length":1,"wrapMode":"Loop"},
                                 {"name":"jump","length":2,"wrapMode":"Once",
                                  "events":[{"time":1.5,"function":"onAnimEvent","string":"END"}]}])"},
                                {"clip", "none"}}),
        component("SkinningPlayer", {{"clips", R"([{"name":"stand1","length":1.2}])"}}),
        component("AudioSource", {{"volume", "0.3"},
                                  {"spatialBlend", "1"},
                                  {"rolloffMode", "Linear"},
                                  {"maxDistance", "15"},
                                  {"playOnAwake", "false"}}),
        component("AudioListener", {{"enabled", "false"}}),
    };
    TemplateNode hero;
    hero.name = "hero";
    hero.components = {
        component("CutsceneActorItem", {{"fireTime", "0"}, {"duration", "4"}, {"handle", "hero"}})};
    TemplateNode line;
    line.name = "line";
    line.components = {
        component("CutsceneLineItem", {{"fireTime", "1"}, {"duration", "2"}, {"waitTime", "0.5"}})};
    TemplateNode cs;
    cs.name = "cs1";
    cs.components = {component("Cutscene", {{"duration", "4"}})};
    cs.children = {hero, line};
    TemplateNode root;
    root.name = "root";
    root.children = {pad, cs};
    return root;
}

TEST(MotionKinds, TemplatesBuildTheRealComponents) {
    engine::Runtime rt{std::make_unique<engine::ManualClock>()};
    Object& root = engine::instantiateTemplate(motionTemplate());
    Object* pad = root.findChild("pad");
    ASSERT_NE(pad, nullptr);

    auto* animator = pad->getBehaviour<engine::Animator>();
    ASSERT_NE(animator, nullptr);
    EXPECT_EQ(animator->speed, 0.5f);
    EXPECT_TRUE(animator->applyRootMotion);
    EXPECT_EQ(animator->cullingMode, engine::AnimatorCullingMode::CullUpdateTransforms);

    auto* animation = pad->getBehaviour<engine::Animation>();
    ASSERT_NE(animation, nullptr);
    ASSERT_NE(animation->GetClip("jump"), nullptr);
    EXPECT_EQ(animation->GetClip("jump")->events.at(0).stringParameter, "END");
    EXPECT_TRUE(animation->IsPlaying("none")) << "plays its clip automatically";

    auto* player = pad->getBehaviour<engine::SkinningPlayer>();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->clips().at(0).length, 1.2f);
    EXPECT_TRUE(player->clips().at(0).loop);

    auto* source = pad->getBehaviour<engine::AudioSource>();
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->maxDistance, 15.0f);
    EXPECT_EQ(source->rolloffMode, engine::AudioRolloffMode::Linear);
    EXPECT_FALSE(pad->getBehaviour<engine::AudioListener>()->enabled());

    auto* cs = root.findChild("cs1")->getBehaviour<engine::Cutscene>();
    ASSERT_NE(cs, nullptr);
    EXPECT_EQ(cs->duration, 4.0f);
    ASSERT_EQ(cs->items().size(), 2u);
    const auto lines = cs->itemsOf<engine::CutsceneLineItem>();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]->waitTime, 0.5f);
    cs->Play();
    EXPECT_EQ(cs->itemsOf<engine::CutsceneActorItem>()[0]->handleObject(),
              root.findChild("cs1/hero"));
}

TEST(MotionKinds, ASnapshotBuildsTheSameTreeAgain) {
    engine::Runtime rt{std::make_unique<engine::ManualClock>()};
    Object& first = engine::instantiateTemplate(motionTemplate());
    const TemplateNode once = engine::snapshot(first);
    Object& second = engine::instantiateTemplate(once);
    EXPECT_EQ(engine::snapshot(second), once);
    EXPECT_EQ(engine::dumpTree(second), engine::dumpTree(first));
    const std::string dump = engine::dumpTree(first);
    EXPECT_NE(dump.find("[CutsceneLineItem] fireTime=1 duration=2 waitTime=0.5"), std::string::npos)
        << dump;
}

TEST(MotionKinds, EveryFieldComesBackAsItWasRead) {
    engine::Runtime rt{std::make_unique<engine::ManualClock>()};
    // The listener has no fields of its own.
    testsupport::checkKindsRoundTrip(
        engine::ComponentRegistry::shared(),
        {"Animator", "Animation", "SkinningPlayer", "Cutscene", "CutsceneActorItem",
         "CutsceneLineItem", "AudioSource", "AudioListener"},
        {"AudioListener"});
}

// Older templates give an enumeration by its number; a number of no value keeps the default
// without a report, and what is neither name nor number is reported as not a whole number.
TEST(MotionKinds, EnumerationsReadNamesOrNumbers) {
    const struct {
        const char* text;
        engine::AnimatorCullingMode want;
        bool reported;
    } cases[] = {
        {"CullCompletely", engine::AnimatorCullingMode::CullCompletely, false},
        {"1", engine::AnimatorCullingMode::CullUpdateTransforms, false},
        {" +2 ", engine::AnimatorCullingMode::CullCompletely, false},
        {"7", engine::AnimatorCullingMode::AlwaysAnimate, false},
        {"cullcompletely", engine::AnimatorCullingMode::AlwaysAnimate, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        engine::Runtime rt{std::make_unique<engine::ManualClock>()};
        engine::LogCapture log;
        TemplateNode node("pad", true, 0, {component("Animator", {{"cullingMode", c.text}})});
        const auto* animator = engine::instantiateTemplate(node).getBehaviour<engine::Animator>();
        ASSERT_NE(animator, nullptr);
        EXPECT_EQ(animator->cullingMode, c.want);
        EXPECT_EQ(
            log.count("field cullingMode = \"" + std::string(c.text) + "\" is not a whole number"),
            c.reported ? 1u : 0u);
    }
}

// A clip's events leave out the parameters they do not use.
TEST(MotionKinds, ClipsAndTheirEventsAreWrittenAsTheyWereRead) {
    engine::Runtime rt{std::make_unique<engine::ManualClock>()};
    const std::string clips =
        R"([{"name":"a","length":2,"wrapMode":"Loop","events":[{"time":1,"function":"f","int":3},)"
        R"({"time":0,"function":"g","string":"s","float":-0.5}]},{"name":"b","length":1,"wrapMode":"Once"}])";
    TemplateNode node(
        "pad", true, 0,
        {component("Animation", {{"clips", clips}, {"playAutomatically", "false"}}),
         component("SkinningPlayer", {{"clips", R"([{"name":"run","loop":false}])"}})});
    Object& pad = engine::instantiateTemplate(node);
    const TemplateComponent animation =
        engine::describeComponent(*pad.getBehaviour<engine::Animation>());
    EXPECT_EQ(*animation.field("clips"), clips);
    const TemplateComponent player =
        engine::describeComponent(*pad.getBehaviour<engine::SkinningPlayer>());
    EXPECT_EQ(*player.field("clips"), R"([{"name":"run","length":1,"loop":false}])");
}

}  // namespace
