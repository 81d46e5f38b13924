/*
 * Turns waiting ActorVo records into actors and checks what each kind gets on the way into the
 * scene. A test prepares a record with waiting, build picks the updator for its type and runs it,
 * and the result is read from the actor, the AOI component and the journal. Order matters: owners
 * and the hero must exist before the pets, fairies or monsters that refer to them, and properties
 * must be set before the build to count as initial values. A key that is already alive in the
 * scene gives null instead of a second actor.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "AoiTestSupport.h"
#include "actor/ActorVoUpdator.h"
#include "actor/CountingComponent.h"
#include "control/PathFindingHelper.h"
#include "foundation/PropertyAccessor.h"
#include "foundation/PropertyDefine.h"
#include "foundation/QVPropertyDictionary.h"

namespace {

using actor::Actor;
using actor::ActorVo;
using actor::ActorVoUpdator;
using actortest::only;
using aoitest::Journal;
using foundation::PropertyAccessor;
using foundation::PropertyDefine;

// The expected landing point, found by the same downward probe from height 0, so the tests hold no
// height of their own.
glm::vec3 groundUnder(float x, float z) {
    return control::PathFindingHelper::getRealPos({x, 0, z}, {0, -1, 0});
}

class ActorBuildTest : public aoitest::AoiTest {
protected:
    // Adds two monster rows beside the plain 20001: 20002 turns to the hero, and 20003 has type 2,
    // which shows its name pad. Both share the model 301, so the differences come from the other
    // columns.
    ActorBuildTest() {
        auto& facing = monsterRows.add(20002);
        facing.res = 301;
        facing.name = "watcher";
        facing.faceToHero = 1;
        auto& named = monsterRows.add(20003);
        named.res = 301;
        named.name = "chief";
        named.type = 2;
    }

    // A waiting record of the kind, reported at (3, 4) facing `angle`.
    std::shared_ptr<ActorVo> waiting(int32_t type, int64_t id, float angle = 0,
                                     int32_t monsterId = 20001) {
        // The text form of the id becomes the instId, the key for later lookups. Every kind but
        // the player gets a monster row, 20001 unless told otherwise. Each record has its own
        // property dictionary, so tests can set properties before building.
        auto vo = record(type, id, static_cast<int32_t>(id));
        vo->instId = std::to_string(id);
        vo->cachePos = {3, 0, 4};
        vo->cacheAngle = angle;
        vo->pd = std::make_shared<foundation::QVPropertyDictionary>();
        if (type != ActorVo::TYPE_PLAYER) vo->tplMonster = data::CTplMonster::GetTpl(monsterId);
        return vo;
    }
    // Null has two causes: the type has no updator, or the updator declined to build, as for a
    // repeated key. The caller's own pointer stays valid, because only the parameter is moved
    // from.
    Actor* build(std::shared_ptr<ActorVo> vo) {
        ActorVoUpdator::Updator updator = ActorVoUpdator::GetVoUpdator(*vo);
        return updator ? updator(std::move(vo)) : nullptr;
    }
    // Returns the turn commands since the last clearing and then empties the whole journal. Other
    // entries must be read before this call, as it drops them too.
    Journal turns() {
        Journal out = only(journal, "ctrl.setDesRotation");
        journal.clear();
        return out;
    }
};

TEST_F(ActorBuildTest, EveryKindLandsOnTheGroundEntersOnceAndFacesOnlyAGivenAngle) {
    struct Case {
        int32_t type;
        bool seeksPath;
    };
    // Players and collectables keep their controller's default; the rest follow paths.
    const Case cases[] = {{ActorVo::TYPE_MONSTER, true}, {ActorVo::TYPE_PLAYER, false},
                          {ActorVo::TYPE_PET, true},     {ActorVo::TYPE_GUARD, true},
                          {ActorVo::TYPE_FLAG, true},    {ActorVo::TYPE_COLLECT, false},
                          {ActorVo::TYPE_FAIRY, true}};
    int64_t id = 600;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        journal.clear();
        // Ids rise before each use, so the first kind builds 601 with an angle and 602 without
        // one. The duplicate below reuses the current id unchanged.
        Actor* turned = build(waiting(c.type, ++id, 45));
        ASSERT_NE(turned, nullptr);
        EXPECT_EQ(turned->transform().position(), groundUnder(3, 4));
        EXPECT_TRUE(aoi().containsActor(c.type, std::to_string(id)));
        EXPECT_EQ(turns(), Journal{"ctrl.setDesRotationHAngle(45)"});
        ASSERT_NE(turned->ActCtrl, nullptr);
        EXPECT_EQ(turned->ActCtrl->isSeekPath, c.seeksPath);
        // A second record of a live key builds nothing.
        EXPECT_EQ(build(waiting(c.type, id, 45)), nullptr);
        EXPECT_EQ(aoi().getActorsByType(c.type).size(), 1u);
        // Takes the actor out again, so that the next build of this kind starts without a live
        // one.
        aoi().leaveScene(std::to_string(id), true, true);

        // An angle of 0 was not given: the actor keeps its facing.
        ASSERT_NE(build(waiting(c.type, ++id, 0)), nullptr);
        EXPECT_EQ(turns(), Journal{});
        aoi().leaveScene(std::to_string(id), true, true);
    }
    // The flag's and the collectable's duplicates are worth a line in the log.
    build(waiting(ActorVo::TYPE_FLAG, 700));
    build(waiting(ActorVo::TYPE_FLAG, 700));
    build(waiting(ActorVo::TYPE_COLLECT, 701));
    build(waiting(ActorVo::TYPE_COLLECT, 701));
    EXPECT_TRUE(logs.contains("Repeat Add Same Monster!700"));
    EXPECT_TRUE(logs.contains("Repeat Add Same collection!701"));
}

TEST_F(ActorBuildTest, AMonsterTurnsToTheHeroOnlyWhenItsRowSaysSoAndTheHeroIsThere) {
    // Without a hero a hero-facing monster keeps its facing and ignores the reported one.
    ASSERT_NE(build(waiting(ActorVo::TYPE_MONSTER, 610, 30, 20002)), nullptr);
    EXPECT_EQ(turns(), Journal{});

    Actor* hero = makeHero(1);
    hero->transform().setPosition({9, 0, 7});
    ASSERT_NE(build(waiting(ActorVo::TYPE_MONSTER, 611, 30, 20002)), nullptr);
    // The row's wish to face the hero wins over the reported angle of 30, while the plain row
    // 20001 below takes the angle.
    EXPECT_EQ(turns(), Journal{"ctrl.setDesRotationTarget(9,0,7)"});
    ASSERT_NE(build(waiting(ActorVo::TYPE_MONSTER, 612, 30, 20001)), nullptr);
    EXPECT_EQ(turns(), Journal{"ctrl.setDesRotationHAngle(30)"});

    // A row of type 2 shows its name pad, another keeps it hidden; the monster's reported
    // states go to it once.
    journal.clear();
    ASSERT_NE(build(waiting(ActorVo::TYPE_MONSTER, 614, 0, 20001)), nullptr);
    // The last entry decides, since the pad may be switched more than once during a build.
    EXPECT_EQ(only(journal, "ui.showNamePad").back(), "ui.showNamePad(0)");
    auto chief = waiting(ActorVo::TYPE_MONSTER, 613, 0, 20003);
    chief->stateList = {4, 7};
    journal.clear();
    ASSERT_NE(build(chief), nullptr);
    EXPECT_EQ(only(journal, "ui.showNamePad").back(), "ui.showNamePad(1)");
    // The states are emptied out of the record while building, so a later pass over it cannot
    // apply them a second time. The test still sees this because it kept its own pointer to the
    // record.
    EXPECT_TRUE(chief->stateList.empty());
}

TEST_F(ActorBuildTest, APetFollowsItsOwnerAndARepeatedRecordOnlyMatchesItsVisibility) {
    Actor* owner = build(waiting(ActorVo::TYPE_PLAYER, 70));
    ASSERT_NE(owner, nullptr);
    // Hidden before the pet is built, so the pet has to pick up the state during its build and not
    // from a later change.
    owner->hide(0, false);
    // Makes a fresh record with the same id on each call, the way a repeated report of a live pet
    // would arrive.
    auto record = [&] {
        auto vo = waiting(ActorVo::TYPE_PET, 71, 0, 704001);
        vo->masterId = 70;
        return vo;
    };
    journal.clear();
    Actor* pet = build(record());
    ASSERT_NE(pet, nullptr);
    EXPECT_EQ(pet->master(), owner);
    const std::vector<Actor*> partners = owner->partners();
    EXPECT_NE(std::find(partners.begin(), partners.end(), pet), partners.end());
    EXPECT_TRUE(pet->isHide);  // its owner is hidden
    EXPECT_EQ(only(journal, "ui.showNamePad").back(), "ui.showNamePad(0)");
    EXPECT_EQ(only(journal, "ui.setAlwaysNotShowBloodBar"), Journal{});

    owner->show(false);
    // Null says that no second pet was built, yet the call still has an effect: the living pet
    // takes over its owner's current visibility, here shown and below hidden again.
    EXPECT_EQ(build(record()), nullptr);
    EXPECT_FALSE(pet->isHide);
    owner->hide(0, false);
    EXPECT_EQ(build(record()), nullptr);
    EXPECT_TRUE(pet->isHide);
    EXPECT_EQ(aoi().getActorsByType(ActorVo::TYPE_PET).size(), 1u);

    // The own hero's pet never shows its blood bar.
    Actor* hero = makeHero(1);
    // The pet finds its owner by key, so the hero must be reachable under its instId for the next
    // build to mean anything.
    ASSERT_EQ(actor::AOIComponent::getActor(hero->actorVo->instId), hero);
    auto mine = waiting(ActorVo::TYPE_PET, 72, 0, 704001);
    mine->masterId = 1;
    journal.clear();
    ASSERT_NE(build(mine), nullptr);
    EXPECT_EQ(only(journal, "ui.setAlwaysNotShowBloodBar"),
              Journal{"ui.setAlwaysNotShowBloodBar(1)"});
}

TEST_F(ActorBuildTest, APlayerWithoutHitPointsReplacesItsOldCorpseAsACorpse) {
    Actor* first = build(waiting(ActorVo::TYPE_PLAYER, 80));
    ASSERT_NE(first, nullptr);
    first->setDead(false, 0, true);
    // A plain lookup skips the dead; the second argument makes it return corpses too.
    ASSERT_EQ(actor::AOIComponent::getActor("80"), nullptr);
    // The Ref turns false once the actor is disposed, which lets the test look at it after the
    // rebuild. A raw pointer would dangle by then.
    const engine::Ref<Actor> corpse(actor::AOIComponent::getActor("80", true));
    ASSERT_TRUE(corpse);

    auto again = waiting(ActorVo::TYPE_PLAYER, 80);
    // With no hit points the new actor must start out dead, although the record holds no separate
    // death flag here.
    again->hp = 0;
    Actor* second = build(again);
    ASSERT_NE(second, nullptr);
    EXPECT_FALSE(corpse);  // the leftover left and was disposed before the build
    EXPECT_TRUE(second->isDead);
    EXPECT_EQ(actor::AOIComponent::getActor("80", true), second);
}

TEST_F(ActorBuildTest, APlayersPropertyObserversApplyAtOnceAndOnChange) {
    auto vo = waiting(ActorVo::TYPE_PLAYER, 90);
    // Set before the build, so the observer has to read the present value when it is attached and
    // not wait for an update.
    PropertyAccessor::SetIsbossownerflag(*vo->pd, 1);
    journal.clear();
    Actor* player = build(vo);
    ASSERT_NE(player, nullptr);
    // The boss-owner flag applies at once, without a change.
    EXPECT_EQ(only(journal, "ui.setFlag"), Journal{"ui.setFlag(10)"});

    auto& pd = *player->PropertyDictionary();
    // Drops the entries of the build, so the setFlag(0) below can come from the update alone.
    journal.clear();
    pd.Update(PropertyDefine::Isbossownerflag, std::uint8_t(0));
    pd.Update(PropertyDefine::Pkcamp, std::uint8_t(3));
    pd.Update(PropertyDefine::Changemodelid, std::int32_t(102));
    EXPECT_EQ(only(journal, "ui.setFlag"), Journal{"ui.setFlag(0)"});
    EXPECT_EQ(player->actorVo->clan, 3);
    EXPECT_EQ(player->actorVo->looks_ID, 102);
}

TEST_F(ActorBuildTest, AnNpcJoinsTheScenesNpcsAndAWaitingOneCountsDownInRed) {
    auto vo = waiting(ActorVo::TYPE_NPC, 95, 0, 900001);
    PropertyAccessor::SetRefreshtime(*vo->pd, 30);
    Actor* npc = build(vo);
    ASSERT_NE(npc, nullptr);
    EXPECT_EQ(npc->transform().position(), groundUnder(3, 4));
    // Compares pointers: the actor uses the record's own dictionary and not a copy, so updates
    // through either are seen by both.
    EXPECT_EQ(npc->PropertyDictionary(), vo->pd);
    EXPECT_TRUE(aoi().containsActor(ActorVo::TYPE_NPC, "95"));
    // A refresh time of 30 brings a counting component. The second NPC has none set and must not
    // get one.
    EXPECT_NE(npc->getComponentT<actor::CountingComponent>(actor::CountingComponent::kTag),
              nullptr);

    Actor* plain = build(waiting(ActorVo::TYPE_NPC, 96, 0, 900001));
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->getComponent(actor::CountingComponent::kTag), nullptr);
}

TEST_F(ActorBuildTest, AFairyBelongsToItsOwnerAndHidesWithIt) {
    Actor* owner = build(waiting(ActorVo::TYPE_PLAYER, 97));
    ASSERT_NE(owner, nullptr);
    // As with the pet, the owner is hidden first, so the fairy must take that state over as it is
    // built.
    owner->hide(0, false);
    auto vo = waiting(ActorVo::TYPE_FAIRY, 98);
    vo->masterId = 97;
    vo->aiType = 41;
    vo->weaponStr = "501|hand_r";
    Actor* fairy = build(vo);
    ASSERT_NE(fairy, nullptr);
    EXPECT_EQ(fairy->master(), owner);
    // The link runs both ways: the fairy knows its master and the owner holds the fairy. A change
    // that sets one side must set the other.
    EXPECT_EQ(owner->shenqi(), fairy);
    EXPECT_TRUE(fairy->isHide);
    EXPECT_TRUE(fairy->aiActive);
    ASSERT_FALSE(ais.empty());
    // The AI is created from the record's aiType, so the newest one lists 41 and nothing else.
    EXPECT_EQ(ais.back()->types, std::vector<int>{41});
}

}  // namespace
