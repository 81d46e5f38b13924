// Scene switching through the level manager: one switch at a time, the one pending request,
// the scene object each type makes, and every way a switch ends.
#include <gtest/gtest.h>

#include "SceneFixture.h"
#include "engine/Object.h"
#include "foundation/Global.h"

namespace {

using scenetest::SceneFixture;
using scenetest::Trace;

class LevelManagerTest : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        row(1001, "Field");
        row(1002, "Yard");
        row(1003, "Field");
        row(1004, "Yard");
    }
};

TEST_F(LevelManagerTest, RequestsDuringASwitchKeepOnlyTheLastWhichStartsAsTheSwitchEnds) {
    EXPECT_TRUE(levels().LoadScene(4, 1001));
    EXPECT_FALSE(levels().LoadScene(4, 1002));
    EXPECT_FALSE(levels().LoadScene(4, 1003));
    EXPECT_FALSE(levels().LoadScene(4, 1004));
    EXPECT_EQ(levels().loadSceneAsker_SceneId, "1004");
    int64_t startedAt = -1;
    std::vector<std::pair<std::string, int64_t>> enters;
    for (int i = 0; i < 100 && enters.size() < 2; ++i) {
        frame();
        for (const auto& line : trace) {
            if (line.rfind("script Scene_Enter ", 0) == 0) enters.push_back({line, frameNo()});
        }
        trace.clear();
        if (startedAt < 0 && log.contains("LoadScene scene Type:4  ID:1004")) startedAt = frameNo();
    }
    ASSERT_EQ(enters.size(), 2u);
    EXPECT_EQ(enters[0].first, "script Scene_Enter 4 1001");
    EXPECT_EQ(enters[1].first, "script Scene_Enter 4 1004");
    EXPECT_EQ(startedAt, enters[0].second) << "the parked request starts as the first ends";
    EXPECT_EQ(log.count("ID:1002"), 0u);
    EXPECT_EQ(log.count("ID:1003"), 0u);
    EXPECT_TRUE(switchEnds());
    EXPECT_FALSE(levels().loadSceneAsker_Type);
    EXPECT_EQ(current()->sceneId, 1004);
    EXPECT_EQ(world().sceneName(), "Yard");
}

// A request parked while the parked request is being started (here by the registry, as the
// scene it replaces is disposed) is kept and loaded after it.
TEST_F(LevelManagerTest, ARequestParkedWhileAParkedOneStartsIsKept) {
    levels().LoadScene(4, 1001);
    levels().LoadScene(4, 1002);
    // The registry is asked for the hero's record again as the parked switch disposes the
    // first scene.
    int syncs = 0;
    registry->onSync = [&] {
        if (++syncs == 1) {
            EXPECT_FALSE(levels().LoadScene(4, 1003));
        }
    };
    ASSERT_TRUE(frameUntil([&] { return current()->sceneId == 1003 && current()->isLoaded; }));
    EXPECT_TRUE(switchEnds());
    EXPECT_EQ(only("script Scene_Enter"),
              (Trace{"script Scene_Enter 4 1001", "script Scene_Enter 4 1002",
                     "script Scene_Enter 4 1003"}));
}

TEST_F(LevelManagerTest, TheLoginAndCharacterScenesTakeTheirOwnIds) {
    struct Case {
        int type, asked, id;
        const char* engineScene;
    };
    for (const Case c : {Case{1, 77, 1, "ZP_login"}, Case{2, 0, 2, "ZP_map_xuanjue"}}) {
        SCOPED_TRACE(c.type);
        ASSERT_TRUE(levels().LoadScene(c.type, c.asked));
        EXPECT_EQ(current()->type, c.type);
        EXPECT_EQ(current()->sceneId, c.id);
        ASSERT_TRUE(switchEnds());
        EXPECT_EQ(world().sceneName(), c.engineScene);
        EXPECT_TRUE(levels().HasLoaded());
    }
}

// The first switch disposes the empty scene the getter made: no previous engine scene.
TEST_F(LevelManagerTest, TheFirstSwitchDisposesThePlaceholderScene) {
    scene::AbstractScene& placeholder = levels().curScene();
    EXPECT_EQ(placeholder.type, 0);
    EXPECT_EQ(placeholder.sceneId, 0);
    EXPECT_NE(dynamic_cast<scene::SceneBase*>(&placeholder), nullptr);
    engine::Ref<scene::AbstractScene> old(&placeholder);
    levels().LoadScene(4, 1001);
    EXPECT_EQ(levels().PrevMapResName(), "");
    EXPECT_FALSE(old);
    ASSERT_TRUE(switchEnds());
    levels().LoadScene(4, 1002);
    EXPECT_EQ(levels().PrevMapResName(), "Field");
    ASSERT_TRUE(switchEnds());
}

TEST_F(LevelManagerTest, UnloadingBeforeTheSceneIsEnteredDisposesNothingAndDropsTheRequest) {
    levels().LoadScene(4, 1001);
    levels().LoadScene(4, 1002);
    scene::SceneBase* loading = current();
    EXPECT_FALSE(levels().UnloadScene());
    EXPECT_FALSE(levels().loadSceneAsker_Type);
    EXPECT_EQ(current(), loading);
    ASSERT_TRUE(switchEnds());
    EXPECT_EQ(only("script Scene_Enter"), (Trace{"script Scene_Enter 4 1001"}));

    EXPECT_TRUE(levels().UnloadScene());
    EXPECT_FALSE(levels().HasLoaded());
}

// Switches that cannot load a scene still end and free the manager for the next request.
TEST_F(LevelManagerTest, SwitchesWithoutARowOrAKnownTypeStillEnd) {
    struct Case {
        int type, id;
        const char* logged;
    };
    for (const Case c :
         {Case{4, 9999, "no found sceneData:9999"}, Case{3, 9998, "no found sceneData:9998"},
          Case{7, 1001, "LoadScene: no scene of type 7"}}) {
        SCOPED_TRACE(c.logged);
        log.clear();
        EXPECT_TRUE(levels().LoadScene(c.type, c.id));
        EXPECT_TRUE(switchEnds());
        EXPECT_TRUE(log.contains(c.logged));
        EXPECT_TRUE(levels().LoadScene(4, 1001));
        EXPECT_TRUE(switchEnds());
        EXPECT_EQ(current()->sceneId, 1001);
    }
}

// A scene destroyed while its switch runs ends the switch without entering it; the next
// request is served.
TEST_F(LevelManagerTest, ASceneDestroyedMidSwitchStillReleasesTheSwitch) {
    controls->withPanel = true;
    levels().LoadScene(4, 1001);
    levels().LoadScene(4, 1002);
    world().destroy(current());
    ASSERT_TRUE(frameUntil([&] { return !only("script Scene_Enter").empty(); }));
    EXPECT_EQ(only("script Scene_Enter"), (Trace{"script Scene_Enter 4 1002"}));
    EXPECT_TRUE(switchEnds());
}

TEST_F(LevelManagerTest, LoginAndMapScenesStartTheirMusicWhenEntered) {
    levels().LoadScene(1, 0);
    ASSERT_TRUE(switchEnds());
    levels().LoadScene(4, 1001);
    ASSERT_TRUE(switchEnds());
    levels().LoadScene(2, 0);
    ASSERT_TRUE(switchEnds());
    levels().LoadScene(3, 1002);
    ASSERT_TRUE(switchEnds());
    // A scene without a music name asks for no clip.
    row(1003, "Field")->music.clear();
    levels().LoadScene(4, 1003);
    ASSERT_TRUE(switchEnds());
    EXPECT_EQ(only("sound"),
              (Trace{"sound cj_music1/bgm_login loop=true channel=0 source=false path=''",
                     "sound bgm_1001 loop=true channel=0 source=false path=''",
                     "sound bgm_1002 loop=true channel=0 source=false path=''"}));
}

TEST_F(LevelManagerTest, TheManagerAndItsScenesLiveOnThePersistentObject) {
    levels().LoadScene(4, 1001);
    EXPECT_EQ(&levels().object(), &foundation::Global::monoObject());
    EXPECT_EQ(&current()->object(), &foundation::Global::monoObject());
    ASSERT_TRUE(switchEnds());
    EXPECT_NE(engine::Object::find("FieldRoot"), nullptr);
    levels().LoadScene(4, 1002);
    ASSERT_TRUE(switchEnds());
    EXPECT_EQ(engine::Object::find("FieldRoot"), nullptr) << "the old engine scene is gone";
    EXPECT_NE(engine::Object::find("YardRoot"), nullptr);
    EXPECT_TRUE(foundation::Global::monoObject().alive());
}

}  // namespace
