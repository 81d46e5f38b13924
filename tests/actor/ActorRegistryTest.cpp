/*
 * Exercises the registry that finds live, dead and drama actors, together with the static helper
 * in front of it. The tests drive these calls and then compare lookups with recorded texts: games
 * holds the game events, scene the enter and leave requests, and journal the camera calls among
 * others. Where a test asks whether an actor is gone it holds an engine::Ref, which reads false
 * after the destruction, while a raw pointer would dangle.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ActorTestSupport.h"
#include "fx/SoundFxManager.h"

namespace {

using actor::Actor;
using actor::ActorVo;
using actor::QVActorFactory;
using actortest::Journal;
using actortest::only;

using ActorRegistryTest = actortest::ActorTest;

// Hero creation has to leave the helper, the game context and the key lookup agreeing on one
// pointer. Comparing games as a whole also proves that a single event was sent.
TEST_F(ActorRegistryTest, TheContextMakesTheRealRegistryAndTheHelperReachesItsHero) {
    EXPECT_EQ(actor::ActorHelper::getMainHero(), nullptr);
    Actor* h = makeHero();
    EXPECT_EQ(actor::ActorHelper::getMainHero(), h);
    EXPECT_EQ(net::QVGameContext::Instance()->getHero(), h);
    EXPECT_EQ(registry().getActor("1"), h);
    EXPECT_TRUE(h->isMain && h->isSkillImportant);
    EXPECT_EQ(fx::SoundFxManager::followTarget(), &h->object());
    EXPECT_EQ(only(journal, "camera."), Journal{"camera.setTarget(actor,0)"});
    EXPECT_EQ(games, Journal{"Actor_HeroActive 1"});
}

// The second actor takes the same id through the factory, so only addActor can notice the clash;
// the newcomer stays alive outside the registry.
TEST_F(ActorRegistryTest, ADuplicateKeyKeepsTheFirstActor) {
    Actor* first = remote(ActorVo::TYPE_PLAYER, 7);
    auto vo = record(ActorVo::TYPE_PLAYER, 7);
    Actor* second = QVActorFactory::instRemoteRole(vo, 0, 0, 0, false, {});
    registry().addActor(second);
    EXPECT_EQ(registry().getActor("7"), first);
    EXPECT_FALSE(second->disposed) << "the registry neither registers nor disposes it";
}

TEST_F(ActorRegistryTest, ClearingTheSceneKeepsTheHeroUnlessItGoesToo) {
    Actor* h = makeHero();
    h->transform().setPosition({3.7f, -0.2f, -5.5f});
    const engine::Ref<Actor> a(remote(ActorVo::TYPE_PLAYER, 10));
    const engine::Ref<Actor> corpse(remote(ActorVo::TYPE_MONSTER, 11));
    registry().onRoleDead(corpse.get(), false);
    const engine::Ref<Actor> hero(h);
    // Drops the events of the set-up, so the count of deactivations below covers the clearing
    // alone.
    games.clear();

    registry().removeAll(false);
    EXPECT_FALSE(a);
    EXPECT_FALSE(corpse);
    EXPECT_TRUE(hero);
    EXPECT_EQ(registry().getActor("1"), h) << "registered again under its key";
    EXPECT_EQ(registry().getHeroActor(), h);
    EXPECT_EQ(registry().actorCount(), 1u);
    EXPECT_TRUE(registry().deadList().empty());

    registry().removeAll(true);
    EXPECT_FALSE(hero);
    EXPECT_EQ(registry().getHero(), nullptr);
    // Flooring differs from truncation below zero: -0.2 becomes -1 and -5.5 becomes -6, where a
    // plain cast to int would give 0 and -5.
    EXPECT_EQ(data::GlobalData::Instance().heroPos, glm::vec3(3, -1, -6)) << "each axis floored";
    EXPECT_EQ(only(games, "Actor_HeroDeactive"), Journal{"Actor_HeroDeactive none"});
    EXPECT_EQ(only(journal, "camera.").back(), "camera.setTarget(none,1)");
    EXPECT_EQ(fx::SoundFxManager::followTarget(), nullptr);
}

// With no hero to read a position from, the stored one must stay as it was, while the event and
// the release of the sound target still happen.
TEST_F(ActorRegistryTest, DeactivatingWithoutAHeroStillTellsEveryone) {
    data::GlobalData::Instance().heroPos = {1, 2, 3};
    fx::SoundFxManager::followTarget(&runtime.world().createObject("listener"));
    registry().deactiveHero();
    EXPECT_EQ(games, Journal{"Actor_HeroDeactive none"});
    EXPECT_EQ(fx::SoundFxManager::followTarget(), nullptr);
    EXPECT_EQ(data::GlobalData::Instance().heroPos, glm::vec3(1, 2, 3));
}

TEST_F(ActorRegistryTest, CorpsesAreFoundOnlyWhenTheDeadAreIncluded) {
    Actor* corpse = remote(ActorVo::TYPE_MONSTER, 20);
    corpse->actorVo->role_id = 5;
    corpse->actorVo->obj_id = 6;
    registry().onRoleDead(corpse, false);
    // Takes the key out of the live lookup without disposing the actor, so what still finds it
    // afterwards is the dead list.
    registry().removeActor("20", false);
    EXPECT_EQ(registry().getActor("20"), nullptr);
    EXPECT_EQ(registry().getActor("20", true), corpse);
    EXPECT_EQ(registry().getActorByRoleId(5), corpse);
    EXPECT_EQ(registry().getActorByObjId(6), corpse);
    registry().onRoleRevive(corpse);
    // Revival takes the corpse off the dead list but does not put it back under its live key, so
    // even the wider lookup finds nothing.
    EXPECT_EQ(registry().getActor("20", true), nullptr);

    registry().onRoleDead(corpse, true);
    EXPECT_EQ(registry().getTmpDeadActor("20"), corpse);
    registry().onRoleDes(corpse);
    EXPECT_EQ(registry().getTmpDeadActor("20"), nullptr);
}

TEST_F(ActorRegistryTest, AnActorAlreadyDisposedIsNotDisposedAgainByTheClearing) {
    Actor* dying = remote(ActorVo::TYPE_MONSTER, 30);
    registry().onRoleDead(dying, true);
    dying->dispose(1);
    dying->dispose(0);
    // The two disposals above may have sent their own events; from here on, one more would come
    // from the clearing.
    games.clear();
    registry().removeAll(false);
    EXPECT_TRUE(only(games, "Actor_RoleDispose_GE").empty());
}

TEST_F(ActorRegistryTest, ADestroyedActorReadsAsAbsentEverywhere) {
    Actor* a = remote(ActorVo::TYPE_MONSTER, 40);
    registry().onRoleDead(a, false);
    // Destroys the object behind the registry's back, with no removal call, so the lookups
    // themselves must notice that the actor is gone.
    runtime.world().destroyImmediate(&a->object());
    EXPECT_EQ(registry().getActor("40"), nullptr);
    EXPECT_EQ(registry().getDeadActor("40"), nullptr);
    Actor* again = remote(ActorVo::TYPE_MONSTER, 40);
    EXPECT_EQ(registry().getActor("40"), again) << "the key of a destroyed actor is free again";
    registry().removeAll(true);
}

TEST_F(ActorRegistryTest, DramaActorsAndAnimationSlots) {
    Actor* d = QVActorFactory::instDramaRole(301, 1000, {}, "");
    const engine::Ref<Actor> handle(d);
    registry().addDramaActor(d);
    // The same actor is now listed twice, so the clearing meets it again after its first entry.
    registry().addDramaActor(d);
    EXPECT_EQ(registry().dramaList().size(), 2u) << "no duplicate check";
    registry().clearDramaActor();
    EXPECT_FALSE(handle);
    EXPECT_TRUE(registry().dramaList().empty());

    registry().SetAnimPlayerResId(1, "r1");
    registry().SetAnimPlayerResId(1, "r2");
    EXPECT_EQ(registry().GetAnimPlayerResId(1), "r2");
    EXPECT_EQ(registry().GetAnimPlayerResId(2), "");
}

TEST_F(ActorRegistryTest, TheHelpersEnterAndLeaveRequestsReachTheScene) {
    // With 0 and 3 as its ids the actor is reported as 3_MONSTER, unlike the plain id keys such as
    // 20 used above.
    Actor* a = QVActorFactory::instMonster(record(ActorVo::TYPE_MONSTER, 0, 3), {});
    actor::ActorHelper::addActor(a);
    actor::ActorHelper::removeActor(a, true);
    EXPECT_EQ(scene, (Journal{"enter 3_MONSTER", "leave 3_MONSTER dispose=1 dead=1"}));
    EXPECT_EQ(actor::ActorHelper::getLockTarget(), nullptr);
    actor::ActorHelper::setLockTarget(a);
    EXPECT_EQ(actor::ActorHelper::getLockTarget(), a);
    // Nobody resets the lock here; the getter itself has to answer null once its target is
    // destroyed.
    a->dispose(0);
    EXPECT_EQ(actor::ActorHelper::getLockTarget(), nullptr) << "a destroyed target is none";
}

}  // namespace
