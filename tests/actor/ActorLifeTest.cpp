/*
 * Checks how an actor dies, is disposed of, hides and comes back, and what goes with it. Time
 * moves only through stepFor, and engine::Ref handles held across it tell whether an object still
 * exists, which a raw pointer cannot. Controller, state machine and bars report to journal, scene
 * requests go to scene and game events to games, so the tests compare lists of calls. The display
 * limit and the queue of waiting players are shared by all actors, so the tests that depend on
 * them set the limit and clear the queue first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ActorTestSupport.h"
#include "actor/QVActorProxy3DComponent.h"
#include "fx/Effect.h"

namespace {

using actor::Actor;
using actor::ActorVo;
using actor::QVActorFactory;
using actortest::Journal;
using actortest::only;

// Both counts cover the events logged so far in a test, so a test with several actors compares
// running totals.
class ActorLifeTest : public actortest::ActorTest {
protected:
    int deadEvents() { return static_cast<int>(only(games, "Actor_RoleDead_GE").size()); }
    int disposeEvents() { return static_cast<int>(only(games, "Actor_RoleDispose_GE").size()); }
};

TEST_F(ActorLifeTest, AMonsterKnockedBackDiesAtOnceAndGoesTwoSecondsLater) {
    Actor* killer = remote(ActorVo::TYPE_PLAYER, 2);
    // Placed at z = -1, so that a push away from the attacker has to come out as (0, 0, 1).
    killer->transform().setPosition({0, 0, -1});
    Actor* m = remote(ActorVo::TYPE_MONSTER, 3);
    // The handle turns false once the object is destroyed; from then on m must not be used.
    const engine::Ref<Actor> handle(m);
    // This hit makes the player the last attacker. setDead is given no attacker, so the direction
    // of the push depends on it.
    m->setHpVar(killer, -100, -1, 0, false);
    int deadHandlers = 0;
    m->DEAD.add(foundation::Delegate<void(Actor*)>::fromCallable([&](Actor*) { ++deadHandlers; }));
    // Both logs are cleared after the hit, so that they hold only what the death causes.
    scene.clear();
    journal.clear();

    // Push, state change, leave request and events all happen inside this call. Only the
    // destruction waits, for 2 s with type 2.
    m->setDead(true, 2, true);
    EXPECT_TRUE(m->isDead);
    EXPECT_FALSE(m->disposed);
    EXPECT_EQ(only(journal, "ctrl.hitBack"), Journal{"ctrl.hitBack(3.500000)"});
    EXPECT_EQ(static_cast<actortest::RecordingCtrl*>(m->ActCtrl)->hitDir, glm::vec3(0, 0, 1))
        << "away from the last attacker";
    EXPECT_EQ(only(journal, "fsm.ChangeState"), Journal{"fsm.ChangeState(302)"});
    EXPECT_EQ(scene, Journal{"leave 3 dispose=0 dead=0"}) << "the leave request goes at once";
    EXPECT_EQ(deadEvents(), 1);
    EXPECT_EQ(deadHandlers, 1);
    EXPECT_EQ(m->Proxy3DComponent()->lastPlayedAnimState(), 30)
        << "kept for the body, which has not loaded";

    // 1.9 s and then 0.2 s enclose the 2 s mark, so a delay that is too short fails as well as one
    // that is too long.
    stepFor(1.9);
    EXPECT_TRUE(handle);
    EXPECT_FALSE(m->disposed);
    stepFor(0.2);
    EXPECT_FALSE(handle) << "destroyed 2 s later";
    EXPECT_EQ(disposeEvents(), 1);
}

// The delay and death effect by fxType, for a monster disposed at death.
struct DeathCase {
    int fxType;
    float delay;
    bool burns;
    bool explodes;
};

// With a delay of 0, as for types 4, 5 and 9, the actor is destroyed inside setDead, so m must not
// be read and the loop moves on after checking the handle. The other types leave it alive long
// enough to read its timers: type 1 waits 3 s and burns, type 3 waits 2 s and explodes, and types
// 2 and 6 just wait 2 s.
TEST_F(ActorLifeTest, TheDeathTable) {
    const std::vector<DeathCase> cases = {
        {1, 3, true, false},  {2, 2, false, false}, {3, 2, false, true},  {4, 0, false, false},
        {5, 0, false, false}, {6, 2, false, false}, {9, 0, false, false},
    };
    for (const DeathCase& c : cases) {
        Actor* m = remote(ActorVo::TYPE_MONSTER, 100 + c.fxType);
        const engine::Ref<Actor> handle(m);
        m->setDead(true, c.fxType, false);
        if (c.delay == 0) {
            EXPECT_FALSE(handle) << c.fxType;
            continue;
        }
        EXPECT_FLOAT_EQ(m->timeToDes, c.delay) << c.fxType;
        EXPECT_EQ(m->timeToBurn > 0, c.burns) << c.fxType;
        EXPECT_EQ(m->timeToExplode > 0, c.explodes) << c.fxType;
        // The extra 0.1 s makes sure that the timer has run out.
        stepFor(c.delay + 0.1);
        EXPECT_FALSE(handle) << c.fxType;
    }
}

TEST_F(ActorLifeTest, BurningAwayHidesTheBarsAndReturnsTheShadow) {
    Actor* m = remote(ActorVo::TYPE_MONSTER, 5);
    m->setDead(true, 1, false);
    journal.clear();
    // At 1.3 s the burning has begun, but the 3 s of a type 1 death are not over, so m can still
    // be read.
    stepFor(1.3);
    EXPECT_EQ(only(journal, "ui.show"), (Journal{"ui.showBloodBar(0)", "ui.showNamePad(0)"}));
    EXPECT_EQ(m->getMagicFX().size(), 1u) << "the burn effect is mounted on the actor";
    EXPECT_EQ(m->getMagicFX()[0]->effectID, 10011);
}

// The hero dies through checkHp, by a loss far above what it has. No knock-back, burn timer or
// disposal follows, so the same object is there for revive.
TEST_F(ActorLifeTest, TheHeroDiesWithoutDelayAndRevivesToIdle) {
    Actor* h = makeHero();
    journal.clear();
    h->checkHp(-5000, -1, true);
    EXPECT_TRUE(h->isDead);
    EXPECT_FALSE(h->disposed) << "online, the hero is not disposed";
    EXPECT_EQ(only(journal, "fsm.ChangeState"),
              (Journal{"fsm.ChangeState(302)", "fsm.ChangeState(401)"}));
    EXPECT_TRUE(only(journal, "ctrl.hitBack").empty());
    EXPECT_EQ(h->timeToBurn, 0);

    journal.clear();
    scene.clear();
    // revive reverses the death on the same object: the flag is cleared, hit points are set to
    // 700, and the hero enters the scene again.
    h->revive(700);
    EXPECT_FALSE(h->isDead);
    EXPECT_TRUE(h->aiActive);
    EXPECT_EQ(h->actorVo->hp, 700);
    EXPECT_EQ(only(journal, "fsm.ChangeState"), Journal{"fsm.ChangeState(402)"});
    EXPECT_EQ(scene, Journal{"enter 1"});
    EXPECT_EQ(only(games, "Actor_RoleRevive_GE"), Journal{"Actor_RoleRevive_GE 1"});
}

// With mode 0 one call to checkHp both kills and disposes of the monster. The 3 s left match type
// 1 in the death table.
TEST_F(ActorLifeTest, OfflineAnActorAtZeroDiesAndIsDisposedByItself) {
    interpreter->mode = 0;
    Actor* m = remote(ActorVo::TYPE_MONSTER, 6);
    EXPECT_TRUE(m->checkHp(-900, -1, false));
    EXPECT_TRUE(m->isDead);
    EXPECT_FLOAT_EQ(m->timeToDes, 3) << "a burn-away death";
}

// The first call runs the one-time steps and sets the timer to 5 s; 8 leaves it at 5 and 1
// shortens it to 1. The actor is therefore gone after 1.1 s, and three calls have caused one
// dispose event.
TEST_F(ActorLifeTest, DisposalRunsOnceAndASecondTimedOneOnlyBringsItForward) {
    Actor* a = remote(ActorVo::TYPE_MONSTER, 7);
    const engine::Ref<Actor> handle(a);
    a->dispose(5);
    a->dispose(8);
    EXPECT_FLOAT_EQ(a->timeToDes, 5) << "a later time does not put it off";
    a->dispose(1);
    EXPECT_FLOAT_EQ(a->timeToDes, 1);
    EXPECT_EQ(skillManagers.back()->disposes, 1) << "the one-time steps ran once";
    stepFor(1.1);
    EXPECT_FALSE(handle);
    EXPECT_EQ(disposeEvents(), 1);
    EXPECT_EQ(only(journal, "ctrl.dispose").size(), 1u);
    EXPECT_EQ(only(journal, "ui.dispose").size(), 1u);

    // A destruction that is still pending when the scene is cleared happens once.
    Actor* b = remote(ActorVo::TYPE_MONSTER, 8);
    const engine::Ref<Actor> other(b);
    b->dispose(5);
    registry().removeAll(false);
    EXPECT_FALSE(other) << "0 destroys at once";
    // The running total is one event for a and one for b, although b still had 5 s to go when the
    // registry was cleared.
    EXPECT_EQ(disposeEvents(), 2);
    EXPECT_EQ(only(journal, "ctrl.dispose").size(), 2u);

    // Destroying the actor and disposing it afterwards does the one-time work once.
    Actor* c = remote(ActorVo::TYPE_MONSTER, 9);
    const engine::Ref<Actor> third(c);
    runtime.world().destroy(&c->object());
    EXPECT_FALSE(third);
    EXPECT_EQ(disposeEvents(), 2) << "the engine's destruction is no disposal";
}

// The first argument of hide is a delay in seconds, with 0 acting inside the call. The second
// decides whether the blood bar and name pad are switched off too, which for a delayed hide shows
// in the journal once the time is up.
TEST_F(ActorLifeTest, HidingLaterAndAtOnce) {
    Actor* a = remote(ActorVo::TYPE_MONSTER, 9);
    journal.clear();
    a->hide(2, true);
    EXPECT_FALSE(a->isShow()) << "isShow tells whether it is hidden";
    stepFor(1.9);
    EXPECT_FALSE(a->isHide);
    stepFor(0.2);
    EXPECT_TRUE(a->isHide);
    EXPECT_TRUE(a->isShow());
    EXPECT_EQ(only(journal, "ui.show"), (Journal{"ui.showBloodBar(0)", "ui.showNamePad(0)"}));

    Actor* b = remote(ActorVo::TYPE_MONSTER, 10);
    journal.clear();
    b->hide(0, false);
    EXPECT_TRUE(b->isHide);
    EXPECT_TRUE(only(journal, "ui.show").empty()) << "the display stays as it is";
}

TEST_F(ActorLifeTest, ThreePlayersWithALimitOfTwo) {
    data::GameSetting::Instance().max_player_display = 2;
    Actor::ClearHidePlayerQueue();
    Actor* p1 = remote(ActorVo::TYPE_PLAYER, 21);
    Actor* p2 = remote(ActorVo::TYPE_PLAYER, 22);
    Actor* p3 = remote(ActorVo::TYPE_PLAYER, 23);
    // With a limit of 2, p1 and p2 take the places in call order; p3 is hidden and queued.
    for (Actor* p : {p1, p2, p3}) p->show(true);
    EXPECT_EQ(Actor::playerShowCount(), 2);
    EXPECT_TRUE(p3->isHide);
    EXPECT_EQ(Actor::hidePlayerQueue(), std::vector<Actor*>{p3});

    // The call needs p1 to exist still, so it comes before the disposal. Together the two free one
    // place and fill it with p3, which keeps the count at 2.
    p1->DequeueHidePlayer();
    p1->dispose(0);
    EXPECT_FALSE(p3->isHide) << "the waiting player takes the free place";
    EXPECT_EQ(Actor::playerShowCount(), 2);
    EXPECT_TRUE(Actor::hidePlayerQueue().empty());

    // Hiding everyone and showing them again (a drama) does not count anyone twice.
    for (Actor* p : {p2, p3}) p->hide(0, true);
    for (Actor* p : {p2, p3}) p->show(true);
    // A repeated show of a player that already holds a place must neither raise the count nor send
    // anyone to the queue.
    for (Actor* p : {p2, p3}) p->show(true);
    EXPECT_EQ(Actor::playerShowCount(), 2);
    EXPECT_FALSE(p2->isHide);
    EXPECT_FALSE(p3->isHide);

    // A fourth waits; one that is disposed gives up its count.
    Actor* p4 = remote(ActorVo::TYPE_PLAYER, 24);
    p4->show(true);
    EXPECT_TRUE(p4->isHide);
    // Disposal alone frees the place but does not call p4 up; p1 used DequeueHidePlayer for that.
    // The count of 1 is p3.
    p2->dispose(0);
    EXPECT_EQ(Actor::playerShowCount(), 1);

    // Clearing the queue starts the count again for everyone.
    Actor::ClearHidePlayerQueue();
    // p3 is visible already but is counted anew, and p4, refused before, gets the second place.
    p3->show(true);
    p4->show(true);
    EXPECT_EQ(Actor::playerShowCount(), 2);
    EXPECT_FALSE(p4->isHide);
}

// A waiting player is in the queue once, and can wait again after each way out of it: taken
// out, taken from the front and refused again, or the queue cleared.
TEST_F(ActorLifeTest, AWaitingPlayerWaitsOnceAndAgainAfterLeaving) {
    data::GameSetting& setting = data::GameSetting::Instance();
    setting.max_player_display = 1;
    Actor::ClearHidePlayerQueue();
    Actor* p1 = remote(ActorVo::TYPE_PLAYER, 41);
    Actor* p2 = remote(ActorVo::TYPE_PLAYER, 42);
    Actor* p3 = remote(ActorVo::TYPE_PLAYER, 43);
    for (Actor* p : {p1, p2, p3}) p->show(true);
    // p1 holds the only place and p2 is waiting already, so the queue must stay p2, p3 and not
    // grow to p2, p3, p2.
    p2->show(true);
    EXPECT_EQ(Actor::hidePlayerQueue(), (std::vector<Actor*>{p2, p3}));

    // Leaving the queue must also end the state of waiting; otherwise the next show would add
    // nothing and only p2 would remain.
    p3->RemoveHideQueue();
    EXPECT_EQ(Actor::hidePlayerQueue(), std::vector<Actor*>{p2});
    p3->show(true);
    EXPECT_EQ(Actor::hidePlayerQueue(), (std::vector<Actor*>{p2, p3}));

    // No place is free: the player taken from the front waits again, at the back.
    setting.max_player_display = 0;
    p1->DequeueHidePlayer();
    EXPECT_EQ(Actor::hidePlayerQueue(), (std::vector<Actor*>{p3, p2}));
    EXPECT_TRUE(p2->isHide);

    setting.max_player_display = 1;
    Actor::ClearHidePlayerQueue();
    // p4 takes the only place, so p3 has to be able to queue again although it was waiting before
    // the clear. Finding p3 alone shows that the old entry of p2 is gone.
    Actor* p4 = remote(ActorVo::TYPE_PLAYER, 44);
    p4->show(true);
    p3->show(true);
    EXPECT_EQ(Actor::hidePlayerQueue(), std::vector<Actor*>{p3});
    EXPECT_EQ(Actor::playerShowCount(), 1);
}

// Which setting keeps a follower of another player hidden: pets by partnerShow, companions by
// equipShow, in show as everywhere else.
TEST_F(ActorLifeTest, FollowersOfOtherPlayersFollowTheirKindsSetting) {
    Actor* owner = remote(ActorVo::TYPE_PLAYER, 31);
    Actor* pet = remote(ActorVo::TYPE_PET, 32);
    Actor* companion = remote(ActorVo::TYPE_COMPANION, 33);
    pet->master(owner);
    companion->master(owner);
    data::GameSetting& setting = data::GameSetting::Instance();

    // The two settings get opposite values and are swapped further down, so a follower that read
    // the wrong one would fail in both halves.
    setting.partnerShow = false;
    setting.equipShow = true;
    pet->show(false);
    companion->show(false);
    EXPECT_TRUE(pet->isHide);
    EXPECT_FALSE(companion->isHide);
    // settingShows answers from the record alone and has to agree with what show has just done.
    EXPECT_FALSE(Actor::settingShows(*pet->actorVo));
    EXPECT_TRUE(Actor::settingShows(*companion->actorVo));

    setting.partnerShow = true;
    setting.equipShow = false;
    pet->show(false);
    companion->show(false);
    EXPECT_FALSE(pet->isHide);
    EXPECT_TRUE(companion->isHide);
    EXPECT_FALSE(companion->aiActive);

    // With equipShow on again, the hidden owner is the only reason left for the companion to stay
    // hidden. Once the owner is visible, the companion is shown by a call of its own.
    setting.equipShow = true;
    owner->hide(0, true);
    companion->show(false);
    EXPECT_TRUE(companion->isHide) << "a hidden master keeps its follower hidden";
    owner->show(false);
    companion->show(false);
    EXPECT_FALSE(companion->isHide);
    EXPECT_TRUE(companion->aiActive);

    Actor* monster = remote(ActorVo::TYPE_MONSTER, 34);
    setting.monsterShow = false;
    monster->show(false);
    EXPECT_TRUE(monster->isHide);
    // The setting is still off here, so the flag alone makes the difference between the two calls.
    monster->actorVo->isBoss = true;
    monster->show(false);
    EXPECT_FALSE(monster->isHide) << "bosses are always shown";
    // The settings object is a shared instance, so the switch is turned back on before the test
    // ends.
    setting.monsterShow = true;
}

// Both effects enter the actor's list although their second mount argument differs, so displayFX
// also switches off e2.
TEST_F(ActorLifeTest, MountedEffectsGoWithTheActor) {
    Actor* a = remote(ActorVo::TYPE_MONSTER, 40);
    fx::Effect* e1 = fx::Effect::getEffect(1, 0, 0, true, true, false);
    fx::Effect* e2 = fx::Effect::getEffect(2, 0, 0, true, true, false);
    e1->mountEffect(a, true, false, glm::vec3(0, 1, 0));
    e2->mountEffect(a, false, false, glm::vec3(0, 1, 0));
    EXPECT_EQ(a->getMagicFX().size(), 2u);
    EXPECT_EQ(e1->object().parent(), &a->object());
    a->displayFX(false);
    EXPECT_FALSE(e2->object().activeSelf());
    // e2 ends before the actor and has to leave its list, or the actor would go on holding an
    // effect that has ended.
    e2->dispose();
    EXPECT_EQ(a->getMagicFX().size(), 1u) << "an ended effect leaves the list";
    // e1 is the only effect left. The handle shows that a disposal with 0 ends it inside the call,
    // with no frame in between.
    const engine::Ref<fx::Effect> first(e1);
    a->dispose(0);
    EXPECT_FALSE(first) << "ended with the actor";
}

}  // namespace
