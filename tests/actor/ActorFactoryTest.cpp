#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ActorTestSupport.h"
#include "actor/ModelObject.h"
#include "actor/QVActorBuffComponent.h"
#include "actor/QVActorProxy3DComponent.h"
#include "combat/BuffMgr.h"
#include "engine/Collider.h"
#include "foundation/LayerTypeDefine.h"
#include "fx/Effect.h"

namespace {

using actor::Actor;
using actor::ActorVo;
using actor::QVActorFactory;
using actortest::Journal;
using actortest::only;

class ActorFactoryTest : public actortest::ActorTest {
protected:
    ActorFactoryTest() {
        auto& npcRow = monsterRows.add(3000);
        npcRow.res = 301;
        npcRow.ai_type = -1;
        npcRow.ai_data = "talk";
        npcRow.NPC_name = "Smith";
        npcRow.name = "Old Smith";
        auto& walker = monsterRows.add(3001);
        walker.res = 301;
        walker.ai_type = 3004;
        walker.move_speed = 2500;
        auto& buff = buffRows.add(71);
        buff.buff_type = 3;
    }
    std::vector<std::string> tags(Actor& actor) {
        std::vector<std::string> out;
        for (const char* tag : {Actor::TAG_PROXY, Actor::TAG_AI, Actor::TAG_BUFF, Actor::TAG_SKILL,
                                Actor::TAG_FIGHT_STATE, Actor::TAG_SHOW_RANGE})
            if (actor.getComponent(tag)) out.push_back(tag);
        return out;
    }
    int role() const { return foundation::LayerTypeDefine::get().ROLE; }
    int hero() const { return foundation::LayerTypeDefine::get().HERO; }
};

// What one creator makes: key, engine object name, controller kind, layer, components.
struct Made {
    Actor* actor;
    std::string key;
    std::string name;
    int ctrl;
    int layer;
    std::vector<std::string> tags;
};

TEST_F(ActorFactoryTest, EachCreatorGivesItsKeyNameControllerLayerAndComponents) {
    const std::vector<std::string> base{"Proxy3DComponent", "AIComponent", "buffComponent",
                                        "SkillComponent"};
    auto with = [&](std::vector<std::string> extra) {
        std::vector<std::string> all = base;
        all.insert(all.end(), extra.begin(), extra.end());
        return all;
    };

    auto heroVo = record(ActorVo::TYPE_HERO, 9001);
    Actor* heroActor = QVActorFactory::instPlayer(heroVo, true, true, {}, 0);
    auto otherVo = record(ActorVo::TYPE_PLAYER, 9002);
    otherVo->instId = "kept";
    Actor* other = QVActorFactory::instRemoteRole(otherVo, 1, 2, 3, true, {});
    auto bareVo = record(ActorVo::TYPE_MONSTER, 9003);
    Actor* bare = QVActorFactory::instRemoteRole(bareVo, 0, 0, 0, true, {});
    Actor* monster = QVActorFactory::instMonster(record(ActorVo::TYPE_MONSTER, 0, 12), {});
    auto npcVo = std::make_shared<ActorVo>();
    npcVo->fillNativeDataNPC(3000);
    Actor* npc = QVActorFactory::instNpc(npcVo);
    Actor* statue =
        QVActorFactory::instStatueRole(record(ActorVo::TYPE_PLAYER, 0, 44), 0, 0, 0, 0, 90, 0);
    Actor* drama1 = QVActorFactory::instDramaRole(301, 4000, {}, "");
    Actor* drama2 = QVActorFactory::instDramaRole(301, 4000, {}, "777|x");

    const std::vector<Made> expected = {
        {heroActor, "9001", "warrior", 1, hero(),
         with({"FightStateMachineComponent", "ShowRangeComponent"})},
        {other, "kept", "hero_m_REMOTE_kept", 2, role(), with({"FightStateMachineComponent"})},
        {bare, "9003", "hero_m_REMOTE_9003", 2, role(), with({"FightStateMachineComponent"})},
        {monster, "12_MONSTER", "warrior_MONSTER", 1, role(), base},
        {npc, "3000_NPC", "warrior_NPC", 4, role(), base},
        {statue, "44", "hero_m_STATUE_44", 3, role(), base},
        {drama1, "drama1", "hero_m", 1, role(), base},
        {drama2, "drama2", "hero_m", 1, role(), base},
    };
    ASSERT_EQ(ctrlKinds, (std::vector<int>{1, 2, 2, 1, 4, 3, 1, 1}));
    for (const Made& m : expected) {
        ASSERT_NE(m.actor, nullptr) << m.key;
        EXPECT_EQ(m.actor->actorVo->instId, m.key);
        EXPECT_EQ(m.actor->object().name(), m.name) << m.key;
        EXPECT_EQ(m.actor->layer, m.layer) << m.key;
        EXPECT_EQ(m.actor->defaultShader, Actor::DEFAULT_SHADER) << m.key;
        EXPECT_EQ(tags(*m.actor), m.tags) << m.key;
        EXPECT_NE(m.actor->ActCtrl, nullptr) << m.key;
    }
    EXPECT_EQ(drama2->actorVo->weaponStr, "777|x");
    EXPECT_EQ(other->transform().position(), glm::vec3(1, 2, 3));
    EXPECT_TRUE(heroActor->isMain && heroActor->aiActive && heroActor->ActCtrl->isSeekPath);
    EXPECT_FALSE(other->aiActive);
    EXPECT_EQ(skillManagers[1]->mode, combat::ISkillManager::SKILL_MODE_REMOTE);
    EXPECT_NE(other->clickBox(), nullptr);
    EXPECT_EQ(other->clickBox()->getBehaviour<engine::BoxCollider>()->size,
              glm::vec3(1.5f, 1.6f, 1.5f));
    EXPECT_TRUE(drama1->isSkillImportant);
    EXPECT_EQ(drama1->ActCtrl->gravity, 0);
    EXPECT_EQ(only(journal, "manual.").front(), "manual.setMainAI()");
}

// Fight components of other classes: one whose fight interface lies elsewhere in it, and one
// that has none.
struct Ballast {
    virtual ~Ballast() = default;
    std::int64_t weight[3] = {1, 2, 3};
};
struct ShiftedStateMachine : Ballast, actortest::RecordingStateMachine {};
struct NoStateMachine : foundation::QVConcreteComponent<Actor> {
    void ready() override {}
    void suspend() override {}
};

// Built one after the other with fight components of different classes in turn, each actor
// reaches its own component's fight interface, or none.
TEST_F(ActorFactoryTest, EachActorReachesTheFightInterfaceOfItsOwnComponent) {
    enum Kind { kRecording, kShifted, kNone };
    const std::vector<Kind> order{kRecording, kRecording, kShifted, kNone,     kNone,
                                  kShifted,   kRecording, kNone,    kShifted, kRecording};
    std::size_t next = 0;
    combat::IFightStateMachine::Implement([&]() -> std::shared_ptr<foundation::QVComponent> {
        switch (order[next++]) {
            case kRecording: {
                auto fsm = std::make_shared<actortest::RecordingStateMachine>();
                fsm->journal = &journal;
                return fsm;
            }
            case kShifted: {
                auto fsm = std::make_shared<ShiftedStateMachine>();
                fsm->journal = &journal;
                return fsm;
            }
            case kNone:
                break;
        }
        return std::make_shared<NoStateMachine>();
    });
    for (std::size_t i = 0; i < order.size(); ++i) {
        SCOPED_TRACE(i);
        Actor* actor = QVActorFactory::instRemoteRole(
            record(ActorVo::TYPE_MONSTER, 9100 + static_cast<std::int64_t>(i)), 0, 0, 0, true, {});
        ASSERT_NE(actor, nullptr);
        foundation::QVComponent* component = actor->getComponent(Actor::TAG_FIGHT_STATE);
        ASSERT_NE(component, nullptr);
        combat::IFightStateMachine* expected = nullptr;
        if (order[i] == kRecording)
            expected = static_cast<actortest::RecordingStateMachine*>(component);
        if (order[i] == kShifted) expected = static_cast<ShiftedStateMachine*>(component);
        EXPECT_EQ(actor->StateMachineComponent(), expected);
    }
}

TEST_F(ActorFactoryTest, NpcBehaviourFollowsItsRowsAiType) {
    auto still = std::make_shared<ActorVo>();
    still->fillNativeDataNPC(3000);
    Actor* a = QVActorFactory::instNpc(still);
    EXPECT_EQ(ais.back()->types, std::vector<int>{3002});
    EXPECT_EQ(ais.back()->current.data, "talk");
    EXPECT_FALSE(a->aiActive);
    EXPECT_TRUE(only(journal, "ctrl.setCharCtrl").empty()) << "a standing NPC has no body";
    EXPECT_EQ(only(journal, "ui.title"), Journal{"ui.title([2AB4DF]Smith)"});
    EXPECT_EQ(only(journal, "ui.setAlwaysNotShowBloodBar"),
              Journal{"ui.setAlwaysNotShowBloodBar(1)"});
    EXPECT_EQ(a->MetaModelObject(), nullptr) << "an NPC's model is not shown at init";

    journal.clear();
    auto walking = std::make_shared<ActorVo>();
    walking->fillNativeDataNPC(3001);
    Actor* w = QVActorFactory::instNpc(walking);
    EXPECT_EQ(ais.back()->types, std::vector<int>{3004});
    EXPECT_EQ(w->actorVo->speed, 2500);
    EXPECT_TRUE(w->aiActive);
    EXPECT_EQ(only(journal, "ctrl.setCharCtrl").size(), 1u);

    scene::SceneObjectData missing;
    missing.id = 404;
    EXPECT_EQ(QVActorFactory::buildNpc(missing), nullptr);
    scene::SceneObjectData placed;
    placed.id = 3000;
    placed.pos = {4, 7, 5};
    placed.ratate = {0, 90, 0};
    Actor* p = QVActorFactory::buildNpc(placed);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->actorVo->type, ActorVo::TYPE_NPC);
    EXPECT_EQ(p->transform().position(), glm::vec3(4, 0, 5)) << "on the ground below";
    EXPECT_EQ(only(journal, "ui.setFlag"), Journal{"ui.setFlag(0)"});
}

TEST_F(ActorFactoryTest, ShowCharactersReplaceTheirWeaponAndNeedTheirRow) {
    resRows.add(302).weapon = "501|hand_r|501|hand_l";
    Actor* shown = QVActorFactory::instShowCharacter(302, 7, 0, 0, 0, 0, 1, "Plain", {}, 0, true);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->actorVo->weaponStr, "7|hand_r|7|hand_l");
    EXPECT_EQ(shown->defaultShader, "Custom/Character/Plain");
    EXPECT_FALSE(shown->actorVo->canCached);
    Actor* keep = QVActorFactory::instShowCharacter(302, 0, 0, 0, 0, 0, 1, "Plain", {}, 0, true);
    EXPECT_EQ(keep->actorVo->weaponStr, "501|hand_r|501|hand_l");
    EXPECT_EQ(QVActorFactory::instShowCharacter(404, 0, 0, 0, 0, 0, 1, "Plain", {}, 0, false),
              nullptr);
    EXPECT_EQ(logs.count("No found resName 404 from CTplChaRes"), 1u);
}

TEST_F(ActorFactoryTest, RemoteBuffsStartWithWholeSecondsAndTheRecordsDictionary) {
    auto vo = record(ActorVo::TYPE_PLAYER, 5);
    vo->pd = std::make_shared<foundation::QVPropertyDictionary>();
    net::SpriteDetailInfo::BuffInfo buff;
    buff.modelId = 71;
    buff.expirationTime = 2500;
    vo->BuffList({buff});
    Actor* a = QVActorFactory::instRemoteRole(vo, 0, 0, 0, false, {});
    combat::BuffMgr* buffs = a->buffComponent()->BuffMgr();
    ASSERT_NE(buffs->find(4), nullptr);
    ASSERT_EQ(buffs->find(4)->size(), 1u);
    EXPECT_FLOAT_EQ(buffs->find(4)->front()->leftTime, 2.0f);
    EXPECT_EQ(a->PropertyDictionary(), vo->pd);
}

TEST_F(ActorFactoryTest, TheLoadCompleteCallbackRunsOnceWhenTheBodyHasLoaded) {
    usePackages();
    int loaded = 0;
    auto vo = record(ActorVo::TYPE_MONSTER, 0, 1);
    vo->weaponStr = "501|hand_r";
    Actor* a = QVActorFactory::instMonster(vo, [&](Actor* who) {
        ++loaded;
        EXPECT_TRUE(who->finishLoad);
    });
    EXPECT_FALSE(a->finishLoad);
    EXPECT_EQ(loaded, 0) << "the body's assets are loading";
    ASSERT_TRUE(frameUntil([&] { return loaded == 1; }));
    ASSERT_NE(a->MetaModelObject(), nullptr);
    EXPECT_NE(a->WeaponModelObj(), nullptr) << "the weapon follows the body";
    step(0.1);
    EXPECT_EQ(loaded, 1);
    a->changeModel(301, "", -1);
    step(0.1);
    EXPECT_EQ(loaded, 1) << "the callback was one-shot";
}

TEST_F(ActorFactoryTest, AttackAreaComesFromTheBodyRowsCentre) {
    Actor* a = QVActorFactory::instMonster(record(ActorVo::TYPE_MONSTER, 0, 1), {});
    EXPECT_FLOAT_EQ(a->attCenter.y, 1.0f);
    EXPECT_FLOAT_EQ(a->attHeight, 2.0f);
    a->transform().setPosition({10, 0, 20});
    const foundation::Rect rect = a->getAttRect();
    EXPECT_FLOAT_EQ(rect.width, 1.5f);
    EXPECT_FLOAT_EQ(rect.height, 0.5f);
    EXPECT_FLOAT_EQ(rect.x + rect.width / 2, 10);
    EXPECT_FLOAT_EQ(rect.y + rect.height / 2, 20);

    resRows.add(303).center = "1|2";
    auto vo = record(ActorVo::TYPE_MONSTER, 0, 2);
    vo->tplRes = data::CTplChaRes::GetTpl(303);
    Actor* shortRow = QVActorFactory::instMonster(vo, {});
    EXPECT_FLOAT_EQ(shortRow->getAttRect().width, 0) << "a short centre text is skipped";
    EXPECT_EQ(logs.count("needs four values"), 1u);
}

}  // namespace
