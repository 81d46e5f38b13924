// Dramas: a once-per-player drama plays once under the player's key, a play that does not
// start leaves the count alone, the hero goes back to where it stood, and skipping a dialogue
// line moves the cutscene by the line's time rule.
#include <gtest/gtest.h>

#include "SceneFixture.h"
#include "data/GlobalData.h"
#include "data/tpl/CTplDramas.h"
#include "engine/Cutscene.h"
#include "engine/Preferences.h"
#include "foundation/QVEventPack.h"
#include "net/QVGameContext.h"
#include "scene/ActorHandle.h"
#include "scene/CutSceneDramaDirector.h"
#include "scene/QVDramaComponent.h"
#include "scene/SceneClearDramaActorActionEvent.h"
#include "scene/SceneDramaActorEnterSceneActionEvent.h"
#include "scene/ScenePlayDramaActionEvent.h"
#include "scene/SceneSkipDramaActionEvent.h"
#include "ui/ToolkitControlFactory.h"

namespace {

using scene::QVDramaComponent;
using scenetest::Trace;

class SceneDrama : public scenetest::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        data::GlobalData::Instance().playerVo.long_id = 9000000001;
        scene = &engine::Object::create("s").addBehaviour<scene::SceneBase>();
        levels().curScene(*scene);
        drama = scene->getDramaComponent();
        ASSERT_NE(drama, nullptr);
        engine::Object& ctrl = engine::Object::create("Town_DramaCtrl");
        ctrl.setTag("DramaCtrl");
        engine::Object& intro = engine::Object::create("drama_intro", &ctrl);
        intro.addBehaviour<engine::Cutscene>().duration = 2.0f;
        drama->initCutscene();
    }
    void TearDown() override {
        data::CTplDramas::mDictData.clear();
        SceneFixture::TearDown();
    }
    void tpl(int32_t id, std::string name, int32_t count) {
        auto r = std::make_shared<data::TplDramas>();
        r->id = id;
        r->editor_id = std::move(name);
        r->count = count;
        data::CTplDramas::mDictData[id] = r;
    }
    void request(int32_t tplId) {
        scene::ScenePlayDramaActionEvent e;
        e.TplId = tplId;
        scene->RequestAction(e);
    }
    void seconds(float s) {
        for (float t = 0; t < s - 1e-4f; t += 0.1f) step(0.1);
    }

    scene::SceneBase* scene = nullptr;
    QVDramaComponent* drama = nullptr;
};

// Notes the drama actors the scene is handed and the requests to clear them.
struct DramaActorsTaken {
    Trace& trace;
    void take(foundation::QVSimulationObject*,
              const foundation::QVEventPack<foundation::QVActionEvent>& pack) {
        if (auto* enter = dynamic_cast<scene::SceneDramaActorEnterSceneActionEvent*>(pack.Data()))
            trace.push_back("enter " + enter->actor->gameObject()->name());
        if (dynamic_cast<scene::SceneClearDramaActorActionEvent*>(pack.Data()))
            trace.push_back("clear drama actors");
    }
};

TEST_F(SceneDrama, ACountOneDramaPlaysOncePerPlayerAndTheHeroComesBack) {
    tpl(1, "drama_intro", 1);
    auto& hero = scenetest::FakeActor::make(trace, "hero");
    hero.gameObject()->transform().setPosition({100, 0, 120});
    net::QVGameContext::Instance()->getActorManager().activeHero(&hero);

    request(1);
    EXPECT_TRUE(QVDramaComponent::dramaMode());
    EXPECT_EQ(engine::Preferences::current().getInt("9000000001_1"), 1);
    // The drama moves the hero; its end puts it back.
    hero.gameObject()->transform().setPosition({3, 0, 3});
    seconds(2.5f);
    EXPECT_FALSE(QVDramaComponent::dramaMode());
    EXPECT_EQ(hero.gameObject()->transform().position(), glm::vec3(100, 0, 120));
    EXPECT_EQ(only("script Drama"), (Trace{"script DramaStart", "script DramaFinish"}));
    EXPECT_EQ(only("hero."), (Trace{"hero.hide 0 true", "hero.show true"}))
        << "hidden with its display while the drama plays";

    trace.clear();
    request(1);
    EXPECT_FALSE(QVDramaComponent::dramaMode());
    EXPECT_TRUE(only("script DramaStart").empty());
    EXPECT_EQ(engine::Preferences::current().getInt("9000000001_1"), 1);

    // Another player has a count of its own.
    data::GlobalData::Instance().playerVo.long_id = 42;
    request(1);
    EXPECT_TRUE(QVDramaComponent::dramaMode());
    EXPECT_EQ(engine::Preferences::current().getInt("42_1"), 1);
}

TEST_F(SceneDrama, AtTheEndTheCameraLetsGoOfItsAnchorAndFollowsTheHeroAtOnce) {
    tpl(1, "drama_intro", 0);
    controls->withCamera = true;
    auto& hero = scenetest::FakeActor::make(trace, "hero");
    net::QVGameContext::Instance()->getActorManager().activeHero(&hero);
    request(1);
    trace.clear();
    seconds(2.5f);
    ASSERT_FALSE(QVDramaComponent::dramaMode());
    EXPECT_EQ(only("camera."), (Trace{"camera.detatch 0 false", "camera.setTarget true false false",
                                      "camera.setParamsImm"}))
        << "an anchor held from before the drama would keep the camera from the hero";
}

TEST_F(SceneDrama, TheServiceLocatorMakesTheCutsceneDirectorOnceTheSceneModuleIsSetUp) {
    ui::ToolkitControlFactory locator;
    const auto director = locator.CreateDramaDirector();
    EXPECT_NE(dynamic_cast<scene::CutSceneDramaDirector*>(director.get()), nullptr);
}

TEST_F(SceneDrama, APlayThatDoesNotStartKeepsTheCount) {
    tpl(2, "no_such_cutscene", 1);
    request(2);
    EXPECT_TRUE(log.contains("No Drama Resource: no_such_cutscene"));
    EXPECT_FALSE(engine::Preferences::current().hasKey("9000000001_2"));
    // A triggered request of a cutscene played before is refused, and not counted.
    tpl(3, "drama_intro", 2);
    EXPECT_TRUE(drama->playDrama("drama_intro", nullptr, false));
    seconds(2.5f);
    EXPECT_FALSE(drama->playDramaByTpl(3, nullptr, true));
    EXPECT_FALSE(engine::Preferences::current().hasKey("9000000001_3"));
    // Unlimited dramas are never counted.
    tpl(4, "drama_intro", 0);
    EXPECT_TRUE(drama->playDramaByTpl(4, nullptr, false));
    EXPECT_FALSE(engine::Preferences::current().hasKey("9000000001_4"));
}

// The cutscene's actors are made one after another, each once the body of the one before has
// loaded, with the slots' looks for the main and trigger handles that take them; the hero's
// own handle makes nothing. Only then does the cutscene play; at its end the scene is asked
// to clear the drama actors.
TEST_F(SceneDrama, TheCutscenesActorsAreMadeOneByOneBeforeItPlays) {
    registry->slots = {{1, "302"}, {3, "w1"}, {2, "303"}};
    engine::Object& ctrl = *engine::Object::findWithTag("DramaCtrl");
    engine::Object& duo = engine::Object::create("drama_duo", &ctrl);
    auto& cs = duo.addBehaviour<engine::Cutscene>();
    cs.duration = 3.0f;
    struct Handle {
        const char* name;
        int32_t res, speed;
        bool isMain, isMainEx, isTrigger;
    };
    for (const Handle& h :
         {Handle{"guard", 301, 1000, false, false, false}, Handle{"self", 0, 0, true, false, false},
          Handle{"player", 7, 0, true, true, false}, Handle{"rival", 8, 2000, false, true, true}}) {
        engine::Object& holder = engine::Object::create(h.name, &duo);
        holder.transform().setPosition({10, 0, 20});
        holder.addBehaviour<engine::CutsceneActorItem>();
        auto& handle = holder.addBehaviour<scene::ActorHandle>();
        handle.ActorResId = h.res;
        handle.Speed = h.speed;
        handle.weaponStr = "own";
        handle.isMain = h.isMain;
        handle.isMainEx = h.isMainEx;
        handle.isTrigger = h.isTrigger;
    }
    drama->initCutscene();
    DramaActorsTaken taken{trace};
    scene->addActionEventListener(
        scene::SceneDramaActorEnterSceneActionEvent::kId,
        foundation::QVSimulationObject::ActionHandler(&taken, &DramaActorsTaken::take));
    scene->addActionEventListener(
        scene::SceneClearDramaActorActionEvent::kId,
        foundation::QVSimulationObject::ActionHandler(&taken, &DramaActorsTaken::take));
    auto& trigger = scenetest::FakeActor::make(trace, "trigger");

    trace.clear();
    ASSERT_TRUE(drama->playDrama("drama_duo", &trigger, false));
    EXPECT_EQ(scene::ActorHandle::triggerActor(), &trigger);
    const auto made = [&] { return only("factory.instDramaRole"); };
    EXPECT_EQ(made(), (Trace{"factory.instDramaRole 301 1000 'own'"}));
    EXPECT_EQ(only("enter"), (Trace{"enter drama1"}));
    auto* guard =
        engine::Object::find("Town_DramaCtrl/drama_duo/guard")->getBehaviour<scene::ActorHandle>();
    ASSERT_NE(guard->bindActor(), nullptr);
    EXPECT_EQ(guard->bindActor()->gameObject()->transform().position(), glm::vec3(10, 0, 20));
    seconds(0.5f);
    EXPECT_EQ(made().size(), 1u) << "the next actor waits for the body of this one";
    EXPECT_FALSE(cs.isPlaying());

    factory->loads[0](guard->bindActor());
    seconds(0.3f);
    EXPECT_EQ(made(),
              (Trace{"factory.instDramaRole 301 1000 'own'", "factory.instDramaRole 302 0 'w1'"}))
        << "the hero's own handle makes nothing; the main one takes slots 1 and 3";
    factory->loads[1](nullptr);
    seconds(0.3f);
    EXPECT_EQ(made().back(), "factory.instDramaRole 303 2000 'own'")
        << "the trigger handle takes slot 2, and keeps its weapon with slot 4 unset";
    EXPECT_TRUE(only("script DramaStart").empty());
    factory->loads[2](nullptr);
    seconds(0.3f);
    EXPECT_TRUE(cs.isPlaying());
    EXPECT_EQ(only("script DramaStart").size(), 1u);
    EXPECT_EQ(only("enter"), (Trace{"enter drama1", "enter drama2", "enter drama3"}));

    seconds(3.5f);
    EXPECT_FALSE(QVDramaComponent::dramaMode());
    EXPECT_EQ(only("clear drama actors").size(), 1u);
}

// A drama actor that goes before its body has loaded holds the drama no longer.
TEST_F(SceneDrama, ADramaActorGoneBeforeItsBodyLoadedDoesNotHoldTheDrama) {
    engine::Object& ctrl = *engine::Object::findWithTag("DramaCtrl");
    engine::Object& solo = engine::Object::create("drama_solo", &ctrl);
    auto& cs = solo.addBehaviour<engine::Cutscene>();
    cs.duration = 3.0f;
    solo.addBehaviour<engine::CutsceneActorItem>();
    solo.addBehaviour<scene::ActorHandle>().ActorResId = 301;
    drama->initCutscene();
    ASSERT_TRUE(drama->playDrama("drama_solo", nullptr, false));
    seconds(0.3f);
    EXPECT_FALSE(cs.isPlaying());
    engine::Object::destroy(solo.getBehaviour<scene::ActorHandle>()->bindActor()->gameObject());
    seconds(0.3f);
    EXPECT_TRUE(cs.isPlaying());
}

// The skip requests: nothing while no drama plays; a line skip moves past the line shown and
// the drama goes on; a whole skip ends it. Each tells the scripts the drama was skipped.
TEST_F(SceneDrama, SkipRequestsSkipTheLineShownOrTheWholeDrama) {
    engine::Object& intro = *engine::Object::find("Town_DramaCtrl/drama_intro");
    auto& line = intro.addBehaviour<engine::CutsceneLineItem>();
    line.fireTime = 0.2f;
    line.duration = 1.0f;
    line.waitTime = 0.5f;
    const auto skip = [&](bool talk) {
        scene::SceneSkipDramaActionEvent e;
        e.isSkipTalk = talk;
        scene->RequestAction(e);
    };
    skip(false);
    EXPECT_TRUE(only("script DramaFinish").empty()) << "no drama plays";

    ASSERT_TRUE(drama->playDrama("drama_intro", nullptr, false));
    seconds(0.4f);
    auto* cs = intro.getBehaviour<engine::Cutscene>();
    skip(true);
    EXPECT_NEAR(cs->runningTime(), 0.7f, 1e-4f) << "the line's end less its wait";
    EXPECT_TRUE(cs->isPlaying());
    EXPECT_EQ(only("script DramaFinish").size(), 1u);
    skip(false);
    step(0.1);
    EXPECT_FALSE(QVDramaComponent::dramaMode());
    EXPECT_EQ(only("script DramaFinish").size(), 3u) << "the skip's notice, then the end's";
}

TEST_F(SceneDrama, SkippingALineGoesToItsEndWhenWaitingElseToItsEndLessTheWait) {
    engine::Object& holder = engine::Object::create("cs");
    auto& cs = holder.addBehaviour<engine::Cutscene>();
    cs.duration = 10.0f;
    auto& line = holder.addBehaviour<engine::CutsceneLineItem>();
    line.fireTime = 2.0f;
    line.duration = 4.0f;  // ends at 6
    line.waitTime = 1.5f;  // waits from 4.5
    cs.Play();
    struct Case {
        float at;
        float expected;
    };
    for (const Case& c : std::vector<Case>{{2.5f, 4.5f}, {5.0f, 6.0f}}) {
        SCOPED_TRACE(c.at);
        cs.setRunningTime(c.at);
        scene::LineActor::skipThis(cs, line);
        EXPECT_FLOAT_EQ(cs.runningTime(), c.expected);
    }
}

}  // namespace
