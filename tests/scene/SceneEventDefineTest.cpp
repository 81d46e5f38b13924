// The scene module's ids, its registration with the message factory, the local events and the
// loading factory.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/Runtime.h"
#include "engine/Time.h"
#include "net/MemoryStreamEx.h"
#include "net/QVMessageFactory.h"
#include "scene/SceneEventDefine.h"
#include "scene/SceneLoadingFactory.h"
#include "scene/SceneModule.h"
#include "scene/WaterWaveSceneLoading.h"

namespace {

using scene::SceneEventDefine;

// The order in which the classes are registered.
const std::vector<int16_t> kOrder = {300,   10301, 10302, 10314, 10303, 10304, 10305, 10306, 10307,
                                     10308, 10310, 10311, 10312, 10313, 353,   372,   351,   352,
                                     10352, 375,   303,   390,   381,   383,   1702,  305,   391};

class SceneEventDefineTest : public ::testing::Test {
protected:
    engine::Runtime runtime{std::make_unique<engine::ManualClock>()};
};

TEST_F(SceneEventDefineTest, TheIdsFollowTheirBases) {
    struct Case {
        int16_t field, classId;
        int expected;
    };
    const Case cases[] = {
        {SceneEventDefine::SceneHideAllNpcActionEvent, scene::SceneHideAllNpcActionEvent::kId, 300},
        {SceneEventDefine::SceneActorLeaveSceneActionEvent,
         scene::SceneActorLeaveSceneActionEvent::kId, 10301},
        {SceneEventDefine::SceneSetGlassVisibleActionEvent,
         scene::SceneSetGlassVisibleActionEvent::kId, 10302},
        {SceneEventDefine::ScenePlayDramaActionEvent, scene::ScenePlayDramaActionEvent::kId, 10303},
        {SceneEventDefine::SceneSkipDramaActionEvent, scene::SceneSkipDramaActionEvent::kId, 10304},
        {SceneEventDefine::SceneChangeLightToneActionEvent,
         scene::SceneChangeLightToneActionEvent::kId, 10305},
        {SceneEventDefine::SceneRefreshFogPlaneActionEvent,
         scene::SceneRefreshFogPlaneActionEvent::kId, 10306},
        {SceneEventDefine::SceneEditorLigtActionEvent, scene::SceneEditorLigtActionEvent::kId,
         10307},
        {SceneEventDefine::SceneInitWeatherActionEvent, scene::SceneInitWeatherActionEvent::kId,
         10308},
        {SceneEventDefine::SceneActorEnterSceneActionEvent,
         scene::SceneActorEnterSceneActionEvent::kId, 10309},
        {SceneEventDefine::SceneLightningActionEvent, scene::SceneLightningActionEvent::kId, 10310},
        {SceneEventDefine::SceneDramaActorEnterSceneActionEvent,
         scene::SceneDramaActorEnterSceneActionEvent::kId, 10311},
        {SceneEventDefine::SceneClearDramaActorActionEvent,
         scene::SceneClearDramaActorActionEvent::kId, 10312},
        {SceneEventDefine::Scene_HideAllActor_AE, scene::Scene_HideAllActor_AE::kId, 10313},
        {SceneEventDefine::SceneSetEffectDetailLevelEvent, scene::SceneSetEffectDetailLevel::kId,
         10314},
        {SceneEventDefine::C2G_Scene_Start_Move, net::C2G_Scene_Start_Move().Id(), 303},
        {SceneEventDefine::C2G_Scene_Stop_Move, net::C2G_Scene_Stop_Move().Id(), 305},
        {SceneEventDefine::C2G_Scene_Ready, net::C2G_Scene_Ready().Id(), 353},
        {SceneEventDefine::G2C_Scene_AOI, net::G2C_Scene_AOI().Id(), 372},
        {SceneEventDefine::C2G_Scene_Switch, net::C2G_Scene_Switch().Id(), 351},
        {SceneEventDefine::G2C_Scene_Switch, net::G2C_Scene_Switch().Id(), 352},
        {SceneEventDefine::C2G_Scene_sync_pos, net::C2G_Scene_sync_pos().Id(), 375},
        {SceneEventDefine::C2G_Scene_PickUp, net::C2G_Scene_PickUp().Id(), 381},
        {SceneEventDefine::G2C_Scene_PickUp, net::G2C_Scene_PickUp().Id(), 383},
        {SceneEventDefine::G2C_Scene_State_Change, net::G2C_Scene_State_Change().Id(), 390},
        {SceneEventDefine::G2C_Scene_ShowTeXiao, net::G2C_Scene_ShowTeXiao().Id(), 391},
        {SceneEventDefine::SwitchScene, scene::SwitchSceneEvent::kId, 10352},
        {SceneEventDefine::G2C_Monster_owner_transfer, net::G2C_Monster_owner_transfer().Id(),
         1702},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.field, c.expected);
        EXPECT_EQ(c.classId, c.expected);
    }
    EXPECT_EQ(SceneEventDefine::ScenePlayDramaGameEvent.text(), "ScenePlayDramaGameEvent");
    EXPECT_EQ(SceneEventDefine::SceneSkipDramaGameEvent.text(), "SceneSkipDramaGameEvent");
    EXPECT_EQ(SceneEventDefine::SceneDramaFinishGameEvent.text(), "SceneDramaFinishGameEvent");
}

// Each id gets its own class, and the classes go in in their fixed order: with one id taken
// beforehand, the pass stops there, every id before it registered and none after it.
TEST_F(SceneEventDefineTest, RegistersEveryClassInItsOrder) {
    using F = net::QVMessageFactory;
    SceneEventDefine::registerActionEvent();
    for (const int16_t id : kOrder) {
        auto message = F::getMessage(id);
        ASSERT_NE(message, nullptr) << id;
        EXPECT_EQ(message->Id(), id);
    }
    EXPECT_FALSE(F::has(10309)) << "the actor-enters event is never made by id";
    EXPECT_NE(dynamic_cast<scene::SwitchSceneEvent*>(F::getMessage(10352).get()), nullptr);
    EXPECT_NE(dynamic_cast<scene::SceneSetEffectDetailLevel*>(F::getMessage(10314).get()), nullptr);

    for (std::size_t k = 0; k < kOrder.size(); ++k) {
        SCOPED_TRACE(kOrder[k]);
        F::clearAllMessage();
        F::addMessage<scene::SceneHideAllNpcActionEvent>(kOrder[k]);
        EXPECT_THROW(SceneEventDefine::registerActionEvent(), std::logic_error);
        for (std::size_t i = 0; i < kOrder.size(); ++i) {
            if (i == k) continue;
            EXPECT_EQ(F::has(kOrder[i]), i < k) << kOrder[i];
        }
    }
}

TEST_F(SceneEventDefineTest, LocalEventsCarryTheirDataButNoBody) {
    scene::SceneActorLeaveSceneActionEvent leave;
    EXPECT_TRUE(leave.isDispose);
    EXPECT_TRUE(leave.isIncludeDead);
    EXPECT_EQ(leave.ActorId, "");
    scene::Scene_HideAllActor_AE hide;
    EXPECT_FALSE(hide.value);
    EXPECT_FALSE(hide.hideUI);
    scene::SwitchSceneEvent sw;
    sw.SwitchID = 3;
    sw.TargetSceneID = 2001;
    std::vector<std::unique_ptr<foundation::QVActionEvent>> events;
    events.push_back(std::make_unique<scene::SceneActorLeaveSceneActionEvent>(leave));
    events.push_back(std::make_unique<scene::Scene_HideAllActor_AE>(hide));
    events.push_back(std::make_unique<scene::SwitchSceneEvent>(sw));
    events.push_back(std::make_unique<scene::SceneInitWeatherActionEvent>());
    events.push_back(std::make_unique<scene::SceneLightningActionEvent>());
    for (auto& e : events) {
        net::MemoryStreamEx stream;
        e->packToBuffer(stream);
        EXPECT_TRUE(stream.bytes().empty()) << e->Id();
        const uint8_t junk[] = {1, 2, 3};
        e->unpackFormBuffer(junk);
    }
    EXPECT_EQ(sw.TargetSceneID, 2001);
}

TEST_F(SceneEventDefineTest, TheFactoryMakesTheWaterWaveForTypeOneOnly) {
    EXPECT_EQ(scene::SceneLoadingFactory::getSceneLoading(1), nullptr) << "before the set-up";
    scene::SceneModule::install();
    auto wave = scene::SceneLoadingFactory::getSceneLoading(1);
    ASSERT_NE(wave, nullptr);
    EXPECT_NE(dynamic_cast<scene::WaterWaveSceneLoading*>(wave.get()), nullptr);
    EXPECT_NE(scene::SceneLoadingFactory::getSceneLoading(1), wave) << "a new one each time";
    for (const int type : {0, 2, -1, 99})
        EXPECT_EQ(scene::SceneLoadingFactory::getSceneLoading(type), nullptr);
}

}  // namespace
