#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "ActorTestSupport.h"
#include "actor/ActotrEventDefine.h"
#include "actor/ModelObject.h"
#include "actor/QVActorProxy3DComponent.h"
#include "engine/Animator.h"
#include "fx/Effect.h"
#include "fx/SoundFxManager.h"
#include "net/MemoryStreamEx.h"
#include "net/QVMessageFactory.h"
#include "scene/ScenePlayDramaActionEvent.h"

namespace {

using actor::Actor;
using actor::ActorVo;
using actor::QVActorFactory;
using actortest::Journal;
using actortest::only;

TEST(ActorEventIds, FollowThePlayerMessageBaseAndRegisterTheirClasses) {
    using E = actor::ActotrEventDefine;
    const std::vector<int16_t> ids{E::C2G_Player_Heartbeat,       E::G2C_Player_Heartbeat,
                                   E::ActorAddEffectActionEvent,  E::ActorRemoveEffectActionEvent,
                                   E::ActorUpdatePlayerNameColor, E::ActorUpdatePlayerHpBarColor,
                                   E::G2C_Player_KillerInfo,      E::G2C_Player_Revive};
    EXPECT_EQ(ids, (std::vector<int16_t>{513, 514, 10501, 10502, 10503, 10504, 516, 512}));
    engine::Runtime runtime;
    net::QVMessageFactory::clearAllMessage();
    E::registerActionEvent();
    for (int16_t id : ids) {
        auto made = net::QVMessageFactory::getMessage(id);
        ASSERT_NE(made, nullptr) << id;
        EXPECT_EQ(made->Id(), id);
    }
    net::QVMessageFactory::clearAllMessage();

    // The local events have no body: unpacking bytes leaves them as they were.
    actor::ActorUpdatePlayerNameColor colour;
    const std::vector<uint8_t> bytes{1, 2, 3, 4};
    colour.unpackFormBuffer(bytes);
    EXPECT_EQ(colour.PKMode, 0);
    net::MemoryStreamEx stream;
    colour.packToBuffer(stream);
    EXPECT_TRUE(stream.bytes().empty());
}

class ActorEventsTest : public actortest::ActorTest {};

TEST_F(ActorEventsTest, EffectsFollowingTheActorAreShownAndHiddenWithIt) {
    Actor* a = remote(ActorVo::TYPE_MONSTER, 1);
    step(0.1);  // the body arrives
    fx::Effect* e = fx::Effect::getEffect(1, 0, 0, true, true, false);
    actor::ActorAddEffectActionEvent add;
    add.effect = e;
    EXPECT_TRUE(a->RequestAction(add));
    EXPECT_EQ(a->Proxy3DComponent()->effectCount(), 1u);
    a->hide(0, false);
    EXPECT_FALSE(e->object().activeSelf());
    a->show(false);
    EXPECT_TRUE(e->object().activeSelf());
    actor::ActorRemoveEffectActionEvent remove;
    remove.effect = e;
    a->RequestAction(remove);
    EXPECT_EQ(a->Proxy3DComponent()->effectCount(), 0u);
}

TEST_F(ActorEventsTest, AMonsterWithADramaPlaysItWhenBornAndWhenItDies) {
    auto& drama = dramaRows.add(55);
    drama.editor_id = "boss_intro";
    auto& row = monsterRows.add(4000);
    row.res = 301;
    row.drama = "2,55";
    std::vector<std::string> played;
    scene::AbstractScene& current = scene::LevelManager::Instance().curScene();
    current.removeActionEventListener(scene::ScenePlayDramaActionEvent::kId);
    current.addActionEventListener(
        scene::ScenePlayDramaActionEvent::kId,
        foundation::QVSimulationObject::ActionHandler::fromCallable(
            [&](foundation::QVSimulationObject*,
                const foundation::QVEventPack<foundation::QVActionEvent>& pack) {
                auto* e = static_cast<scene::ScenePlayDramaActionEvent*>(pack.Data());
                played.push_back(e->DramaId + (e->TriggerActor ? " by actor" : ""));
            }));
    auto vo = record(ActorVo::TYPE_MONSTER, 2);
    vo->tplMonster = data::CTplMonster::GetTpl(4000);
    Actor* m = QVActorFactory::instRemoteRole(vo, 0, 0, 0, false, {});
    EXPECT_TRUE(played.empty()) << "this drama waits for the death (state 2)";
    m->setDead(false, 0, false);
    EXPECT_EQ(played, std::vector<std::string>{"boss_intro by actor"});
}

TEST_F(ActorEventsTest, TakingTheMountOffWaitsAndTellsTheMountHandlers) {
    usePackages();
    auto& horse = resRows.add(600);
    horse.cha_mod = "horse_01";
    horse.anim_ctrl = "horse_ctrl";
    horse.cha_mod_part = "body";
    auto vo = record(ActorVo::TYPE_PLAYER, 3);
    vo->montResID = 600;
    Actor* a = QVActorFactory::instRemoteRole(vo, 0, 0, 0, false, {});
    int mounts = 0;
    a->MOUNT.add(foundation::Delegate<void(Actor*)>::fromCallable([&](Actor*) { ++mounts; }));
    // The body, then the mount.
    ASSERT_TRUE(frameUntil([&] { return a->MountModelObj() && a->MountModelObj()->isLoaded; }));
    EXPECT_TRUE(a->onMount);
    EXPECT_EQ(mounts, 1);

    a->actorVo->montResID = 0;
    a->updateMountByMountResID(true);
    EXPECT_NE(a->MountModelObj(), nullptr) << "not before 0.01 s";
    step(0.1);
    EXPECT_EQ(a->MountModelObj(), nullptr);
    EXPECT_FALSE(a->onMount);
    EXPECT_EQ(mounts, 2);

    a->actorVo->montResID = 600;
    a->updateMountByMountResID(true);
    ASSERT_TRUE(frameUntil([&] { return mounts == 3; }));
    EXPECT_EQ(
        a->MetaModelObject()->getModel()->getBehaviour<engine::Animator>()->GetInteger("trigger"),
        100)
        << "the mount-up animation";
    const actor::ModelPart& saddle = a->MountModelObj()->modelSets.at(0);
    ASSERT_NE(saddle.renderer(), nullptr);
    EXPECT_EQ(saddle.renderer()->sharedMaterial(), saddle.cloakMat) << "the mount fades in";
    EXPECT_FALSE(a->useAnim);
}

TEST_F(ActorEventsTest, TheGodPoolAndClickInfo) {
    Actor* h = makeHero();
    h->actorVo->god_hp_max = 100;
    journal.clear();
    h->checkGodHp(60, -1, true);
    EXPECT_EQ(h->actorVo->god_hp, 60);
    EXPECT_EQ(only(journal, "ui.addFly"), Journal{"ui.addFly(60)"});
    h->checkGodHp(-200, -1, true);
    EXPECT_EQ(h->actorVo->god_hp, 0);
    EXPECT_FALSE(h->isDead) << "the god pool never kills";

    Actor* a = remote(ActorVo::TYPE_PLAYER, 4);
    actor::ActorHelper::setLockTarget(a);
    a->ShowClickInfo(false);
    EXPECT_FALSE(a->showAllClickInfo);
    EXPECT_FALSE(a->clickBox()->activeSelf());
    EXPECT_EQ(actor::ActorHelper::getLockTarget(), nullptr) << "a hidden target is let go";
}

TEST_F(ActorEventsTest, TheHerosVitalsAndHangStateAreKeptForTheNextScene) {
    Actor* h = makeHero();
    h->actorVo->hp = 321;
    h->actorVo->mp = 12;
    auto* ctrl = static_cast<actortest::RecordingCtrl*>(h->ActCtrl);
    ctrl->ownManual->hang = true;
    registry().syncPlayerVo();
    const actor::PlayerVo& player = data::GlobalData::Instance().playerVo;
    EXPECT_EQ(player.currentRoleHp, 321);
    EXPECT_EQ(player.currentRoleMp, 12);
    EXPECT_TRUE(player.currentHangState);
}

TEST_F(ActorEventsTest, ATestRoleEntersTheSceneAtOnce) {
    Actor* t = QVActorFactory::instTestRole(301, true, false);
    EXPECT_EQ(t->actorVo->instId, "0@");
    EXPECT_EQ(t->actorVo->speed, 6000);
    EXPECT_EQ(t->getPVPMode(), 8);
    EXPECT_EQ(scene, Journal{"enter 0@"});
    EXPECT_EQ(fx::SoundFxManager::followTarget(), &t->object());
}

}  // namespace
