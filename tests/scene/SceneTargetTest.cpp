// The hero's locked target: what the scripts hear on locking, switching and clearing, the ring
// that marks the target by its kind and size, the name pads and bars shown, the targets that
// cannot be locked, and the lock ending when the actor goes away.
#include <gtest/gtest.h>

#include "SceneFixture.h"
#include "control/IActorCtrl.h"
#include "control/IManualCtrl.h"
#include "data/tpl/CTplMonster.h"
#include "fx/Effect.h"
#include "fx/EffectBhv.h"
#include "net/QVGameContext.h"
#include "scene/QVSceneTargetComponent.h"

namespace {

using actor::ActorVo;
using scene::QVSceneTargetComponent;
using scenetest::FakeActor;
using scenetest::Trace;

// The overhead display of an actor, as far as the lock shows and hides it.
struct Overhead : combat::ICombatUIManager {
    Overhead(Trace& t, std::string w) : trace(t), who(std::move(w)) {}
    Trace& trace;
    std::string who;
    void refreshBloodBar() override {}
    void setUnionName(const std::string&) override {}
    void SetSpouseName(const std::string&) override {}
    void SetServerName(const std::string&) override {}
    void SetBattleTeamName(const std::string&) override {}
    void setName(const std::string&) override {}
    void updateNameColor() override {}
    void setTitle(const std::vector<int32_t>&, bool) override {}
    void setTitleLevel(int32_t) override {}
    void setBattleTitleLevel(int32_t) override {}
    void setFlag(int32_t) override {}
    void setHpBarSprite(const std::string&) override {}
    void updateHpBarColor() override {}
    void showBloodBar(bool v) override { trace.push_back(fmt::format("{} bar {}", who, v)); }
    void showNamePad(bool v) override { trace.push_back(fmt::format("{} namePad {}", who, v)); }
};

// The hero's controller and manual control: dropping the lock comes back to the component.
struct HeroManual : control::IManualCtrl {
    explicit HeroManual(Trace& t) : trace(t) {}
    Trace& trace;
    void targetDispose() override { trace.push_back("manual.targetDispose"); }
};
struct HeroCtrl : control::IActorCtrl {
    HeroCtrl(Trace& t, QVSceneTargetComponent& c) : trace(t), component(c) {}
    Trace& trace;
    QVSceneTargetComponent& component;
    void setLockTarget(actor::Actor* target) override {
        trace.push_back(fmt::format("ctrl.setLockTarget {}", target != nullptr));
        component.setLockTarget(nullptr);
    }
};

class SceneTarget : public scenetest::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        auto& scene = engine::Object::create("s").addBehaviour<scene::SceneBase>();
        levels().curScene(scene);
        target = scene.getSceneTargetComponent();
        ASSERT_NE(target, nullptr);
    }
    void TearDown() override {
        data::CTplMonster::mDictData.clear();
        SceneFixture::TearDown();
    }
    // An actor of the kind; monsters carry a template of that monster kind.
    FakeActor& actorOf(int32_t type, const std::string& id, int32_t monsterKind = 0) {
        FakeActor& a = FakeActor::make(trace, id);
        auto vo = std::make_shared<ActorVo>();
        vo->type = type;
        vo->instId = id;
        vo->name = "n" + id;
        vo->hp = 40;
        vo->hp_max = 100;
        vo->level = 7;
        vo->sex = 1;
        vo->prof = 3;
        vo->factionName = "f";
        vo->awakeTitleRefId = "a";
        vo->FrameFacadeRefId = "b";
        if (type == ActorVo::TYPE_MONSTER) {
            auto row = std::make_shared<data::TplMonster>();
            row->id = 900 + monsterKind;
            row->kind = monsterKind;
            row->hpBar = 2;
            vo->tplMonster = row;
            vo->isBoss = monsterKind == 2 || monsterKind == 4;
        }
        a.actorVo = vo;
        displays.push_back(std::make_unique<Overhead>(trace, id));
        a.CombatUIMgr = displays.back().get();
        return a;
    }
    int32_t ringId() const {
        fx::Effect* ring = target->lockFX();
        return ring ? ring->effectID : 0;
    }

    QVSceneTargetComponent* target = nullptr;
    std::vector<std::unique_ptr<Overhead>> displays;
};

TEST_F(SceneTarget, LockingSwitchingAndClearingTellTheScriptsInOrder) {
    FakeActor& wolf = actorOf(ActorVo::TYPE_MONSTER, "m1");
    FakeActor& rival = actorOf(ActorVo::TYPE_PLAYER, "p1");
    trace.clear();

    target->setLockTarget(&wolf);
    EXPECT_EQ(trace, (Trace{"m1 namePad true", "m1 bar true",
                            "script UpdateTargetHPBar nm1 40 100 7 2 m1 900 1 0"}));
    EXPECT_EQ(ringId(), QVSceneTargetComponent::MONSTER_EFFECT);
    trace.clear();
    target->setLockTarget(&wolf);
    EXPECT_TRUE(trace.empty()) << "the same target twice";

    target->setLockTarget(&rival);
    EXPECT_EQ(trace, (Trace{"script LostTarget m1", "m1 namePad false", "p1 namePad true",
                            "p1 bar true", "script UpdatePlayerTarget np1 40 100 7 p1 3 f a b"}));
    EXPECT_EQ(ringId(), QVSceneTargetComponent::OTHER_EFFECT) << "another ring";
    EXPECT_EQ(target->lockFX()->behaviour().transUpdateType(), fx::EffectBhv::TRANS_FOLLOW);
    trace.clear();

    target->setLockTarget(nullptr);
    EXPECT_EQ(trace,
              (Trace{"script LostTarget p1", "script LostPlayerTarget p1", "script LostTarget"}));
    EXPECT_EQ(target->getLockTarget(), nullptr);
    EXPECT_EQ(target->lockFX(), nullptr);
}

// NPCs and collection points get the ring but no bar and no target panel; a boss gets its own
// ring at size 1, a wide monster one of half its width; a target whose click information is
// hidden is not taken, and loses the lock if it had it.
TEST_F(SceneTarget, RingsBarsAndTargetsThatCannotBeLocked) {
    FakeActor& npc = actorOf(ActorVo::TYPE_NPC, "npc");
    FakeActor& boss = actorOf(ActorVo::TYPE_MONSTER, "boss", 4);
    FakeActor& ogre = actorOf(ActorVo::TYPE_MONSTER, "ogre");
    boss.attRect.width = 6;
    ogre.attRect.width = 3;
    trace.clear();

    target->setLockTarget(&npc);
    EXPECT_TRUE(trace.empty());
    EXPECT_EQ(ringId(), QVSceneTargetComponent::OTHER_EFFECT);
    EXPECT_FLOAT_EQ(target->lockFX()->scale(), 1.0f);

    target->setLockTarget(&boss);
    EXPECT_EQ(ringId(), QVSceneTargetComponent::BOSS_EFFECT);
    EXPECT_FLOAT_EQ(target->lockFX()->scale(), 1.0f) << "bosses keep size 1";
    target->setLockTarget(&ogre);
    EXPECT_EQ(ringId(), QVSceneTargetComponent::MONSTER_EFFECT);
    EXPECT_FLOAT_EQ(target->lockFX()->scale(), 1.5f);
    trace.clear();

    npc.showAllClickInfo = false;
    target->setLockTarget(&npc);
    EXPECT_EQ(target->getLockTarget(), &ogre) << "not taken, the lock stays";
    ogre.showAllClickInfo = false;
    target->setLockTarget(&ogre);
    EXPECT_EQ(target->getLockTarget(), nullptr);
    EXPECT_EQ(target->lockFX(), nullptr);
    EXPECT_TRUE(trace.empty());
}

TEST_F(SceneTarget, AnActorGoingAwayEndsItsLockThroughTheHero) {
    FakeActor& wolf = actorOf(ActorVo::TYPE_MONSTER, "m1");
    FakeActor& other = actorOf(ActorVo::TYPE_MONSTER, "m2");
    target->setLockTarget(&wolf);
    target->disposeLockTarget(&other);
    EXPECT_EQ(target->getLockTarget(), &wolf) << "another actor leaves nothing";
    trace.clear();
    target->disposeLockTarget(&wolf);
    EXPECT_EQ(trace, (Trace{"script LostTarget m1", "m1 namePad false", "script LostTarget"}))
        << "without a hero, at once";

    FakeActor& hero = FakeActor::make(trace, "hero");
    HeroCtrl ctrl(trace, *target);
    HeroManual manual(trace);
    ctrl.manual = &manual;
    hero.ActCtrl = &ctrl;
    net::QVGameContext::Instance()->getActorManager().activeHero(&hero);
    target->setLockTarget(&wolf);
    trace.clear();
    target->disposeLockTarget(&wolf);
    EXPECT_EQ(trace, (Trace{"ctrl.setLockTarget false", "script LostTarget m1", "m1 namePad false",
                            "script LostTarget", "manual.targetDispose"}));
    EXPECT_EQ(target->getLockTarget(), nullptr);
    hero.ActCtrl = nullptr;
}

}  // namespace
