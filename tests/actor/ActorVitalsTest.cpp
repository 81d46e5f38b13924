/*
 * Drives actors through changes of hit points and mana, skill slots, skill messages and followers,
 * then reads the outcome from their records and from the recorders of the shared fixture. Tests
 * clear a journal just before the call of interest, because building an actor or locking a target
 * may record entries too. Actors start with 800 of 800 hit points, which the expected numbers
 * build on.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ActorTestSupport.h"
#include "actor/QVActorSkillComponent.h"
#include "combat/QVUseSkillEvent.h"
#include "foundation/PropertyAccessor.h"
#include "net/G2C_Skill_CD.h"
#include "net/G2C_Use_Skill.h"

namespace {

using actor::Actor;
using actor::ActorVo;
using actor::QVActorFactory;
using actortest::Journal;
using actortest::only;

using ActorVitalsTest = actortest::ActorTest;

TEST_F(ActorVitalsTest, HitPointsAreCappedButTheServersValueIsNot) {
    Actor* a = remote(ActorVo::TYPE_MONSTER, 2);
    // A second argument other than -1 is the server's value and wins outright: the -500 is ignored
    // and 1000 is stored although the maximum is 800.
    a->checkHp(-500, 1000, false);
    EXPECT_EQ(a->actorVo->hp, 1000);
    a->checkHp(+5000, -1, false);
    EXPECT_EQ(a->actorVo->hp, 800) << "a change stops at hp_max";
    // 800 - 900 would be -100; the result stops at 0, and the property dictionary has to show the
    // same value.
    a->checkHp(-900, -1, false);
    EXPECT_EQ(a->actorVo->hp, 0);
    EXPECT_EQ(foundation::PropertyAccessor::GetHp_crt(*a->PropertyDictionary()), 0);
}

TEST_F(ActorVitalsTest, OnlyTheHerosHealsFloat) {
    Actor* h = makeHero();
    // Lowered first so that the heal of 200 has room below the maximum of 800.
    h->actorVo->hp = 300;
    journal.clear();
    h->checkHp(200, -1, true);
    EXPECT_EQ(only(journal, "ui.addFly"), Journal{"ui.addFly(200)"});
    journal.clear();
    h->checkHp(-50, -1, true);
    EXPECT_TRUE(only(journal, "ui.addFly").empty()) << "a loss does not float here";

    Actor* other = remote(ActorVo::TYPE_PLAYER, 3);
    other->actorVo->hp = 300;
    journal.clear();
    other->checkHp(200, -1, true);
    EXPECT_TRUE(only(journal, "ui.addFly").empty());
}

TEST_F(ActorVitalsTest, TheLockedTargetsBarGoesToTheScriptsWhenItsHitPointsChange) {
    // Distinct values are chosen for the row and the level, so each position in the expected text
    // can be traced to its source.
    auto& bossRow = monsterRows.add(4000);
    bossRow.kind = 2;
    bossRow.hpBar = 3;
    Actor* boss = remote(ActorVo::TYPE_MONSTER, 4);
    boss->actorVo->tplMonster = data::CTplMonster::GetTpl(4000);
    boss->actorVo->level = 9;
    actor::ActorHelper::setLockTarget(boss);
    scripts->calls.clear();  // what locking itself tells
    boss->checkHp(-100, -1, false);
    ASSERT_EQ(scripts->calls.size(), 1u);
    // The name, 800 - 100 = 700 hit points, the maximum of 800, level 9, bar 3, id 4 and template
    // 4000 come first; the last value is the row's kind, 2.
    EXPECT_EQ(scripts->calls[0], "UpdateTargetHPBar:n4:700:800:9:3:4:4000:0:2");
    boss->checkHp(0, -1, false);
    EXPECT_EQ(scripts->calls.size(), 1u) << "no change, no event";

    Actor* player = remote(ActorVo::TYPE_PLAYER, 5);
    player->actorVo->prof = 2;
    actor::ActorHelper::setLockTarget(player);
    player->checkHp(-1, -1, false);
    // A player gets another event with its profession, 2, after the id. The three colons at the
    // end are arguments that print as nothing.
    EXPECT_EQ(scripts->calls.back(), "UpdatePlayerTarget:n5:799:800:0:5:2:::");
}

TEST_F(ActorVitalsTest, AHitTakesTheGodPoolIntoAccountAndRemembersTheAttacker) {
    Actor* attacker = remote(ActorVo::TYPE_PLAYER, 6);
    Actor* a = remote(ActorVo::TYPE_PLAYER, 7);
    a->actorVo->god_hp = 300;
    int hurts = 0;
    a->HURT.add(foundation::Delegate<void(Actor*)>::fromCallable([&](Actor* by) {
        EXPECT_EQ(by, attacker);
        ++hurts;
    }));
    // 500 - 300 from the pool leaves 200 to take, so 800 becomes 600. False means the actor was
    // not dead when the hit arrived.
    EXPECT_FALSE(a->setHpVar(attacker, -500, -1, 0, false));
    EXPECT_EQ(a->actorVo->hp, 600) << "the god pool takes 300 of the 500";
    EXPECT_EQ(a->lastHurtActor(), attacker);
    EXPECT_EQ(hurts, 1);
    EXPECT_FALSE(a->setHpVar(attacker, -100, -1, 0, false));
    EXPECT_EQ(a->actorVo->hp, 500) << "a pool at least as large passes the change on";
    a->actorVo->hp = 0;
    EXPECT_TRUE(a->setHpVar(attacker, -1, -1, 0, false)) << "no hit points: dead already";

    // The attacker goes first while its victim stays, which shows that the remembered attacker
    // does not outlive the actor itself.
    attacker->dispose(0);
    EXPECT_EQ(a->lastHurtActor(), nullptr) << "the handle reads none once it is gone";
}

TEST_F(ActorVitalsTest, ManaIsCappedAndSynchronised) {
    Actor* a = remote(ActorVo::TYPE_PLAYER, 8);
    a->actorVo->mp_max = 50;
    a->setMpVar(80, -1);
    EXPECT_EQ(a->actorVo->mp, 50);
    // As with hit points, the server's value is stored as it is, so 70 stands above the maximum of
    // 50.
    a->setMpVar(0, 70);
    EXPECT_EQ(a->actorVo->mp, 70);
}

TEST_F(ActorVitalsTest, SkillPairsFillReplaceAndSwitchTheSlots) {
    // Slot 0 is clamped to list index 0, so these three skills compete for a single place.
    for (int id : {101, 102, 103}) skillRows.add(id).slot_num = 0;
    Actor* h = makeHero();
    // The hero is the first actor built in this test, so the first manager recorded is its own.
    actortest::FakeSkills& skills = *skillManagers.front();
    // The list holds pairs of skill id and enabled flag: 101 on, 102 off.
    h->updateSkill({101, 1, 102, 0});
    ASSERT_EQ(skills.list.size(), 1u) << "slot 0 of each template";
    h->updateSkill({101, 0});
    EXPECT_FALSE(skills.getSkillAt(0)->enabled()) << "the same skill only changes its flag";
    h->updateSkill({103, 1});
    EXPECT_EQ(skills.getSkillAt(0)->skillId(), 103) << "another skill replaces it";

    skillRows.add(201).slot_num = 3;
    skillRows.add(202).slot_num = 5;
    h->switchTempSkill(7, {201, 202});
    EXPECT_EQ(skills.inUse, (std::vector<int32_t>{3, 5}));
    h->switchTempSkill(0, {});
    EXPECT_EQ(skills.inUse, (std::vector<int32_t>{0, 1, 2, 3, 4, 5, 6}));

    // The hero's cool-downs are kept when it goes, as skill id and milliseconds per slot.
    skills.list.resize(3);
    // 1.25 seconds are saved as 1250 milliseconds. After the resize, index 1 is unfilled and gives
    // the pair 0, 0, and index 2 holds 201 without a cool-down.
    static_cast<actortest::FakeSkill*>(skills.getSkillAt(0))->cd = 1.25f;
    h->dispose(0);
    ASSERT_NE(data::GlobalData::Instance()._skillCDs, nullptr);
    EXPECT_EQ(*data::GlobalData::Instance()._skillCDs,
              (std::vector<int32_t>{103, 1250, 0, 0, 201, 0}));
}

TEST_F(ActorVitalsTest, TheSkillComponentForwardsTheServersSkillMessages) {
    // Without this row the cool-down message below could not create skill 11, which the actor does
    // not have yet.
    skillRows.add(11);
    Actor* a = remote(ActorVo::TYPE_PLAYER, 9);
    net::G2C_Use_Skill use;
    use.casterId = 9;
    use.skilllInfo.skillid = "11";
    use.cd = 800;
    EXPECT_TRUE(a->RequestAction(use));
    EXPECT_EQ(interpreter->calls, Journal{"receiveSkill 9 11 800"});

    net::G2C_Skill_CD cd;
    cd.skillId = "11";
    cd.cd = 1500;
    a->RequestAction(cd);
    // The newest manager belongs to the actor just built.
    actortest::FakeSkills& skills = *skillManagers.back();
    ASSERT_NE(skills.getSkillBySkillId(11), nullptr);
    // The message carries milliseconds: 1500 becomes 1.5 seconds.
    EXPECT_FLOAT_EQ(skills.getSkillBySkillId(11)->getCD(), 1.5f);
    cd.skillId = "not a number";
    const auto before = skills.list.size();
    a->RequestAction(cd);
    EXPECT_EQ(skills.list.size(), before) << "skill 0 has no template: nothing";

    combat::QVUseSkillEvent request;
    request.skilllInfo = skills.getSkillBySkillId(11);
    EXPECT_TRUE(a->RequestAction(request));
    EXPECT_EQ(skills.attempted, std::vector<int32_t>{11});
}

TEST_F(ActorVitalsTest, AUseRequestWithoutASkillManagerIsDropped) {
    // Has to come before the actor is built, since that is when the manager is asked for. The next
    // fixture registers its own factory again.
    combat::ISkillManager::Implement(nullptr);
    Actor* a = remote(ActorVo::TYPE_PLAYER, 10);
    EXPECT_EQ(a->skillMgr, nullptr);
    EXPECT_EQ(a->getComponent(Actor::TAG_SKILL), nullptr);
    combat::QVUseSkillEvent request;
    EXPECT_FALSE(a->RequestAction(request));
}

TEST_F(ActorVitalsTest, FollowersAreQueuedOnceAndDroppedWhenTheyStopFollowing) {
    Actor* owner = remote(ActorVo::TYPE_PLAYER, 50);
    owner->actorVo->speed = 4200;
    EXPECT_EQ(owner->GetFollowerId(7), "50_pet_7");
    owner->actorVo->followerList = {7, 8};
    owner->UpdateFollowers(true);
    EXPECT_EQ(interpreter->calls, (Journal{"cache 50_pet_7", "cache 50_pet_8"}));
    ASSERT_EQ(interpreter->cached.size(), 2u);
    EXPECT_EQ(interpreter->cached[0]->type, ActorVo::TYPE_COMPANION);
    EXPECT_EQ(interpreter->cached[0]->speed, 4200);
    EXPECT_EQ(interpreter->cached[0]->masterId, 50);
    EXPECT_EQ(*owner->actorVo->aiPetList, (std::vector<int32_t>{7, 8}));

    interpreter->calls.clear();
    owner->actorVo->followerList = {8};
    // Only the difference is acted on: 7 has left the list and is removed, while 8 is not queued a
    // second time.
    owner->UpdateFollowers(false);
    EXPECT_EQ(interpreter->calls, Journal{"remove 50_pet_7"});
    EXPECT_EQ(*owner->actorVo->aiPetList, std::vector<int32_t>{8});

    interpreter->calls.clear();
    // The pet's id is stored as text in the property, while AddPet takes it as a number.
    foundation::PropertyAccessor::SetPetmodleid(*owner->PropertyDictionary(), std::string("9"));
    owner->AddPet(9);
    EXPECT_EQ(interpreter->calls, Journal{"cache 50_pet_9"});
    EXPECT_TRUE(owner->IsFollower(9));
    interpreter->calls.clear();
    owner->dispose(0);
    // Disposing of the owner removes both the listed follower 8 and the pet 9, which was added
    // separately.
    EXPECT_EQ(interpreter->calls, (Journal{"remove 50_pet_8", "remove 50_pet_9"}));
}

}  // namespace
