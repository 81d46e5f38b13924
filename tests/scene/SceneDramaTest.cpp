// Dramas: a once-per-player drama plays once under the player's key, a play that does not
// start leaves the count alone, the hero goes back to where it stood, and skipping a dialogue
// line moves the cutscene by the line's time rule.
#include <gtest/gtest.h>

#include "SceneFixture.h"
#include "data/GlobalData.h"
#include "data/tpl/CTplDramas.h"
#include "engine/Cutscene.h"
#include "engine/Preferences.h"
#include "net/QVGameContext.h"
#include "scene/CutSceneDramaDirector.h"
#include "scene/QVDramaComponent.h"
#include "scene/ScenePlayDramaActionEvent.h"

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
