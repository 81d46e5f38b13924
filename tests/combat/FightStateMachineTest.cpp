/*
 * Drives an actor's fight state machine by direct key changes, by composite-state requests and by
 * updates with chosen time steps, then checks what came of it. Results are read in three places:
 * the current keys of the layers, the journal of calls on the controller, the skills and the
 * manual control, and the notices the scripts received. The journal keeps growing during a test,
 * so a test notes its size before an action and reads from there; the script calls are cleared
 * instead. The last two tests take the states straight from FightStates, and the very last
 * compares layers built by hand with the machine's own.
 */
#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <memory>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "actor/QVActorProxy3DComponent.h"
#include "combat/CombatTestSupport.h"
#include "combat/FightStateDefine.h"
#include "combat/FightStateEventDefine.h"
#include "combat/FightStates.h"

namespace {

using actor::Actor;
using actor::ActorVo;
using combattest::CombatTest;
using combattest::Journal;
using combattest::only;

// Composite states are asked for through the actor's RequestAction and not on the machine itself,
// so add depends on the interpreter's mode: under mode 0 or 2 the request leaves the set
// unchanged.
class FightStateTest : public CombatTest {
protected:
    // The std::any keeps the exact type it is given: 1.5f travels as a float and 300 as an int, so
    // changing a literal's type in a test changes what the state receives. Without an argument the
    // request carries an empty any, and the state falls back on a time of its own, such as 20 for
    // 503.
    void add(Actor* a, int state, std::any arg = {}) {
        combat::Add_Composit_State request;
        request.state = state;
        request.arg = std::move(arg);
        a->RequestAction(request);
    }
    // The key need not be in the set: the request is sent regardless, and the test of 524 relies
    // on this by removing it twice.
    void remove(Actor* a, int state) {
        combat::Remove_Composit_State request;
        request.state = state;
        a->RequestAction(request);
    }
    // The journal lines of the controller, the skills and the manual control from now on.
    Journal asked(std::size_t from) const {
        // A start equal to the journal's size gives an empty result, which is how a test shows
        // that an action made no such call.
        Journal out;
        for (std::size_t i = from; i < journal.size(); ++i) {
            const std::string& line = journal[i];
            // Searching backwards from position 0 can match at the start alone, so this is a
            // prefix test.
            if (line.rfind("ctrl.", 0) == 0 || line.rfind("skills.", 0) == 0 ||
                line.rfind("manual.", 0) == 0)
                out.push_back(line);
        }
        return out;
    }
};

TEST_F(FightStateTest, TheHeroStartsStandingStoppedUnmountedIdleAndManual) {
    // The keys come in layer order: posture 101, movement 202, mount 302, action 402 and control
    // 501. Other tests read layers(hero) by index and rely on this order.
    Actor* hero = makeHero();
    auto& machine = fsm(hero);
    EXPECT_TRUE(machine.init());
    EXPECT_EQ(layers(hero), (std::vector<int>{101, 202, 302, 402, 501}));
    // The list joins keys with a bar in layer order and leaves out 202, 402 and 501. The fight
    // state 403 does appear in it, as a later test shows.
    EXPECT_EQ(machine.getNotifyStateList(), "101|302");
    EXPECT_FALSE(machine.ChangeState(999, 0)) << "no layer holds the key";
    EXPECT_FALSE(machine.IsState(999));
    EXPECT_FALSE(machine.ChangeState(101, 0)) << "already standing";
}

TEST_F(FightStateTest, ARecordWithAMountStartsMounted) {
    auto vo = record(ActorVo::TYPE_PLAYER, 5);
    vo->montResID = 77;
    // The mount is put in the record before the actor is made, and no request or update follows,
    // so the start alone must bring 301 and the posture that goes with it.
    Actor* rider = actor::QVActorFactory::instRemoteRole(vo, 0, 0, 0, false, {});
    EXPECT_EQ(layers(rider), (std::vector<int>{104, 202, 301, 402, 501}))
        << "the mount replaces standing by standing on the mount";
}

TEST_F(FightStateTest, PosturesFollowMovingMountingAndCollectingAcrossLayers) {
    struct Case {
        const char* what;
        std::vector<int> requests;  // each held 0 s
        int posture;
        int mount;
    };
    // What a move does depends on the posture it meets: 201 turns 101 into 103 and 104 into 105,
    // but 106 and 110 into 101. The order of the requests therefore matters. In {301, 201, 302}
    // the posture goes 104, then 105, and stays 105 although the mount layer is back at 302.
    const std::vector<Case> cases = {
        {"moving from standing runs", {201}, 103, 302},
        {"stopping from running stands", {201, 202}, 101, 302},
        {"mounting from standing stands on the mount", {301}, 104, 301},
        {"mounting while running runs on the mount", {201, 301}, 105, 301},
        {"moving on a standing mount runs on it", {301, 201}, 105, 301},
        {"dismounting a standing mount runs", {301, 302}, 103, 302},
        {"dismounting a running mount keeps running on it", {301, 201, 302}, 105, 302},
        {"collecting while mounted dismounts", {301, 106}, 106, 302},
        {"moving ends collecting", {106, 201}, 101, 302},
        {"moving ends transport", {110, 201}, 101, 302},
    };
    for (const Case& c : cases) {
        // The index is worked out from the element's address, so c must stay a reference; a copy
        // would lie outside the vector. The ten heroes get the numbers 100 to 109. With a hold of
        // 0 a request does not keep the next one waiting.
        Actor* hero = makeHero(100 + static_cast<int>(&c - cases.data()));
        for (int key : c.requests) fsm(hero).ChangeState(key, 0);
        EXPECT_EQ(layers(hero)[0], c.posture) << c.what;
        EXPECT_EQ(layers(hero)[2], c.mount) << c.what;
    }
}

TEST_F(FightStateTest, MovingBlocksStandingAndTheDeadRefuseWhatDeathBlocks) {
    Actor* hero = makeHero();
    auto& machine = fsm(hero);
    ASSERT_TRUE(machine.ChangeState(201, 0));
    machine.ChangeState(107, 0);
    EXPECT_FALSE(machine.ChangeState(101, 0)) << "a move blocks standing";
    EXPECT_FALSE(machine.ChangeState(104, 0)) << "and standing on a mount";
    // The move is ended before death is entered, so the refusals that follow come from 401 and not
    // from 201.
    ASSERT_TRUE(machine.ChangeState(202, 0));

    ASSERT_TRUE(machine.ChangeState(401, 0));
    // One action state blocks keys in four other layers: postures, the move, the mount and part of
    // the control layer. Key 506 of that last layer stays open, as the next loop shows.
    for (int refused : {102, 103, 105, 104, 106, 201, 301, 502, 503, 505})
        EXPECT_FALSE(machine.ChangeState(refused, 0)) << refused;
    // The order of this list matters because a layer refuses the key it is already in. The first
    // 101 can succeed because the posture was moved to 107 earlier, and the second because 110
    // came just before it.
    for (int allowed : {101, 107, 108, 109, 110, 101, 506})
        EXPECT_TRUE(machine.ChangeState(allowed, 0)) << allowed;
}

TEST_F(FightStateTest, AStateIsHeldForItsTimeBeforeItMayBeLeft) {
    Actor* hero = makeHero();
    auto& machine = fsm(hero);
    ASSERT_TRUE(machine.ChangeState(107, 1.0f));
    // CanChangeState asks the same question as ChangeState but leaves the layer as it is, so 107
    // and its running hold are untouched.
    EXPECT_FALSE(machine.CanChangeState(108));
    machine.update(0.6f);
    EXPECT_FALSE(machine.ChangeState(108, 0)) << "held 0.6 of 1 s";
    // The two updates add up to 0.6 + 0.4 = 1 s, the whole hold, and reaching it is enough.
    machine.update(0.4f);
    EXPECT_TRUE(machine.ChangeState(108, 0));
    // CancelState takes the key to leave, not the one to go to: the layer chooses 101 itself.
    EXPECT_TRUE(machine.CancelState(108, 0)) << "back to the layer's first state";
    EXPECT_TRUE(machine.IsState(101));
}

TEST_F(FightStateTest, AStopRefusedWhileTheMoveIsHeldIsMadeWhenTheHoldRunsOut) {
    Actor* hero = makeHero();
    auto& machine = fsm(hero);
    ctrl(hero).move();
    EXPECT_EQ(layers(hero)[1], 201);
    EXPECT_EQ(layers(hero)[0], 103);
    // The hold of 0.5 s is passed in steps of 0.2 s. The stop is refused at 0.2 s and kept
    // waiting, still waits at 0.4 s, and is made by the update that reaches 0.6 s without being
    // asked for again.
    machine.update(0.2f);
    ctrl(hero).stop();
    EXPECT_EQ(layers(hero)[1], 201) << "refused: the move is held 0.5 s";
    EXPECT_TRUE(machine.stopPending());
    machine.update(0.2f);
    EXPECT_EQ(layers(hero)[1], 201);
    machine.update(0.2f);
    EXPECT_EQ(layers(hero)[1], 202) << "made once the hold ran out";
    EXPECT_EQ(layers(hero)[0], 101) << "with the replacements of a stop";
    EXPECT_FALSE(machine.stopPending());

    // A new move before the hold runs out cancels the waiting stop.
    ctrl(hero).move();
    machine.update(0.1f);
    ctrl(hero).stop();
    ctrl(hero).move();
    // Ten updates of 0.1 s pass the 0.5 s hold twice over, so a stop that was still waiting would
    // have been made by now.
    for (int i = 0; i < 10; ++i) machine.update(0.1f);
    EXPECT_EQ(layers(hero)[1], 201);
    EXPECT_FALSE(machine.stopPending());
}

TEST_F(FightStateTest, DeathFromTheActorsEventAndFightingWhileInCombat) {
    Actor* hero = makeHero();
    auto& machine = fsm(hero);
    hero->setCombatTimer(1.0f);
    // No state is asked for here: the update itself sees that the actor is in combat and enters
    // 403.
    machine.update(0.1f);
    EXPECT_TRUE(machine.IsState(403));
    EXPECT_EQ(machine.getNotifyStateList(), "101|302|403");
    // Clearing the timer ends combat at once, but 403 still has to sit out its hold. After 0.1 s
    // in which it was entered, 0.3 s is too short and 0.3 + 0.3 = 0.6 s is enough.
    hero->inCombatTimer = 0;
    machine.update(0.3f);
    EXPECT_TRUE(machine.IsState(403)) << "the fight state is held 0.5 s";
    machine.update(0.3f);
    EXPECT_TRUE(machine.IsState(402)) << "back to the previous action state";
    EXPECT_FALSE(machine.ChangeState(401, 0)) << "which is held 0.5 s in turn";
    // This lets the hold on 402 run out, so the death event finds an action layer that is free to
    // change.
    machine.update(0.5f);

    const std::size_t mark = journal.size();
    // No update comes between the event and the check, so the machine has to enter 401 while the
    // event is being fired.
    hero->DEAD.fire(hero);
    EXPECT_TRUE(machine.IsState(401));
    EXPECT_EQ(asked(mark), (Journal{"manual.resetManual(0)"}));
    EXPECT_FALSE(machine.ChangeState(402, 0)) << "death is held 0.5 s";
}

TEST_F(FightStateTest, HeroStateNoticesTellTheEnteredKeyBeforeTheLeftOne) {
    Actor* hero = makeHero();
    scripts->calls.clear();
    ASSERT_TRUE(fsm(hero).ChangeState(301, 0));
    // A notice holds the key, whether it was entered, and the layer. Mounting changes two layers:
    // 302 gives way to 301, and the posture 101 gives way to 104. The last change yields a notice
    // for leaving 101 but none for entering 104, and 104 is missing from the notify list as well.
    EXPECT_EQ(notices("HeroStateChange"),
              (Journal{"HeroStateChange:301:true:mount", "HeroStateChange:302:false:mount",
                       "HeroStateChange:101:false:posture"}));
    EXPECT_EQ(fsm(hero).getNotifyStateList(), "301");

    Actor* other = remote(ActorVo::TYPE_PLAYER, 9);
    scripts->calls.clear();
    // The remote player makes the same change as the hero did, so the missing notices come from
    // who the actor is and not from the key.
    fsm(other).ChangeState(301, 0);
    EXPECT_TRUE(notices("HeroStateChange").empty()) << "only the hero reports";
}

TEST_F(FightStateTest, TheBaseStatesTellTheScriptsOfEnteringAndLeaving) {
    Actor* hero = makeHero();
    auto& machine = fsm(hero);
    scripts->calls.clear();
    // Going from 101 to 102 and back tells of the state left and not of the one entered. The
    // control layer tells both.
    machine.ChangeState(102, 0);
    EXPECT_EQ(notices("GameState"), (Journal{"GameStateExit:101"}));
    scripts->calls.clear();
    machine.ChangeState(101, 0);
    EXPECT_EQ(notices("GameState"), (Journal{"GameStateExit:102"})) << "standing enters silently";
    scripts->calls.clear();
    machine.ChangeState(502, 0);
    // The exit comes before the enter here, the reverse of the order in which HeroStateChange
    // reports a change.
    EXPECT_EQ(notices("GameState"), (Journal{"GameStateExit:501", "GameStateEnter:502"}));
}

TEST_F(FightStateTest, StunAndFrozenStopTheActorAndHoldItUnderTheStunLocker) {
    Actor* hero = makeHero();
    std::size_t mark = journal.size();
    // With no argument the stun lasts 20. The skill is interrupted and the movement stopped before
    // the recovery time is set.
    add(hero, 503);
    EXPECT_EQ(asked(mark), (Journal{"skills.forceInterrupt", "ctrl.stopMove(1,0,0)",
                                    "ctrl.setHitRecover(20,stun,0,1)"}));
    EXPECT_EQ(hero->Proxy3DComponent()->animState(), 50);
    EXPECT_EQ(hero->Proxy3DComponent()->lastAnim(), "Base Layer.hit0");
    mark = journal.size();
    // The key is already in the set, so the new time of 1.5 is dropped and the 20 set by the first
    // request stands.
    add(hero, 503, 1.5f);
    EXPECT_TRUE(asked(mark).empty()) << "already stunned: no enter action";
    remove(hero, 503);
    EXPECT_EQ(asked(mark), (Journal{"ctrl.setHitRecover(0,stun,0,1)"}));
    EXPECT_FALSE(fsm(hero).checkCompositeState(503));

    mark = journal.size();
    add(hero, 503, 1.5f);
    EXPECT_EQ(asked(mark).back(), "ctrl.setHitRecover(1.5,stun,0,1)");
    mark = journal.size();
    // Key 503 is still in the set, yet 524 runs enter actions of its own, with 30 as its time when
    // no argument comes. Both states use the name stun for the recovery time.
    add(hero, 524);
    EXPECT_EQ(asked(mark), (Journal{"skills.forceInterrupt", "ctrl.stopMove(1,0,0)",
                                    "ctrl.setHitRecover(30,stun,0,1)"}));
    mark = journal.size();
    remove(hero, 524);
    remove(hero, 524);
    EXPECT_EQ(asked(mark),
              (Journal{"ctrl.setHitRecover(0,stun,0,1)", "ctrl.setHitRecover(0,stun,0,1)"}))
        << "the exit action runs for an absent key too";
}

TEST_F(FightStateTest, SlowSilenceAndImmobilityActOnTheController) {
    auto vo = record(ActorVo::TYPE_PLAYER, 3);
    vo->speed = 5000;
    Actor* a = actor::QVActorFactory::instRemoteRole(vo, 0, 0, 0, false, {});
    const std::size_t mark = journal.size();
    // The argument is taken off the record's speed and the result divided by 1000: (5000 - 300) /
    // 1000 = 4.7. Removing 510 brings back 5000 / 1000 = 5. The third expected line belongs to
    // 504, and the last two to entering and leaving 507.
    add(a, 510, 300);
    remove(a, 510);
    add(a, 504);
    add(a, 507);
    remove(a, 507);
    EXPECT_EQ(asked(mark), (Journal{"ctrl.updateMoveSpeed(4.7,1)", "ctrl.updateMoveSpeed(5,1)",
                                    "skills.forceInterrupt", "ctrl.lockMoveActionImm",
                                    "ctrl.unlockMoveAction"}));
}

TEST_F(FightStateTest, ConfusionTakesTheControlLayerAndBringsItBackToManual) {
    Actor* hero = makeHero();
    auto& machine = fsm(hero);
    // Control is moved off 501 first. Otherwise the return to 501 at the end could not be told
    // from going back to the state before the confusion.
    machine.ChangeState(502, 0);
    // This is the place the second step must return to: the expected walk to 1, 2 takes the x and
    // z set here, before 526 is added.
    hero->transform().setPosition({1, 0, 2});
    add(hero, 526);
    EXPECT_TRUE(machine.IsState(506));
    EXPECT_FALSE(hero->ActCtrl->manual->inputEnabled());

    std::size_t mark = journal.size();
    // Forty updates of 0.1 s make 4 s, two periods of 2 s, so exactly two steps are expected.
    for (int i = 0; i < 40; ++i) machine.update(0.1f);
    EXPECT_EQ(asked(mark),
              (Journal{"ctrl.addWalkAction(7,7,0.3,-1)", "ctrl.addWalkAction(1,2,0.3,-1)"}))
        << "every 2 s a random step, then a step home";

    remove(hero, 526);
    EXPECT_TRUE(machine.IsState(501)) << "manual, whatever the control was before";
    EXPECT_TRUE(hero->ActCtrl->manual->inputEnabled());

    Actor* other = remote(ActorVo::TYPE_PLAYER, 4);
    add(other, 526);
    mark = journal.size();
    // These 5 s would have been long enough for two steps by the hero.
    for (int i = 0; i < 50; ++i) fsm(other).update(0.1f);
    EXPECT_TRUE(asked(mark).empty()) << "a confused remote player never moves by itself";
}

TEST_F(FightStateTest, CollectingAsACompositeStateTakesThePosture) {
    Actor* hero = makeHero();
    std::size_t mark = journal.size();
    scripts->calls.clear();
    // The composite key 306 leads to the posture key 106, and removing it leads back to 101. For
    // the hero the work goes through the manual control.
    add(hero, 306);
    EXPECT_TRUE(fsm(hero).IsState(106));
    EXPECT_EQ(asked(mark), (Journal{"manual.setCollect(1,90)"}));
    EXPECT_EQ(notices("Scene"), (Journal{"SceneEnterCollect"}));
    remove(hero, 306);
    EXPECT_TRUE(fsm(hero).IsState(101));

    Actor* other = remote(ActorVo::TYPE_PLAYER, 6);
    mark = journal.size();
    add(other, 306);
    // A remote player has the controller clear its actions, stop and hold it, in that order, and
    // its animation state is set to 90, the number the hero's call passes to the manual control.
    // Leaving sets 70.
    EXPECT_EQ(asked(mark), (Journal{"ctrl.clearAllAction(3,0,)", "ctrl.stopMove(0,0,1)",
                                    "ctrl.setHitRecover(100,func,0,1)"}));
    EXPECT_EQ(other->Proxy3DComponent()->animState(), 90);
    mark = journal.size();
    remove(other, 306);
    EXPECT_EQ(asked(mark), (Journal{"ctrl.setHitRecover(0,,1,1)"}));
    EXPECT_EQ(other->Proxy3DComponent()->animState(), 70);
}

TEST_F(FightStateTest, CompositeRequestsAreObeyedOnlyOnline) {
    Actor* hero = makeHero();
    // One hero serves both modes because a refused request must leave nothing in the set; mode 1
    // then accepts the very same request.
    for (int mode : {0, 2}) {
        interpreter->mode = mode;
        add(hero, 503);
        EXPECT_FALSE(fsm(hero).checkCompositeState(503)) << mode;
    }
    interpreter->mode = 1;
    add(hero, 503);
    EXPECT_TRUE(fsm(hero).checkCompositeState(503));
}

TEST_F(FightStateTest, TheServersListReplacesTheSetAndIsCopied) {
    Actor* hero = makeHero();
    combat::Update_Composit_State_List message;
    // The whole set arrives in one message with no arguments, so the states in it enter as if add
    // had been called without one.
    message.list = {503, 510};
    std::size_t mark = journal.size();
    hero->RequestAction(message);
    EXPECT_EQ(asked(mark).front(), "skills.forceInterrupt") << "stun entered with no argument";
    EXPECT_TRUE(fsm(hero).checkCompositeState(510));

    // The old set is {503, 510} and the new one {510, 524}: 524 enters, 503 leaves and 510 is in
    // both. Entering comes first, so the last recovery time set under stun is the 0 from leaving
    // 503.
    message.list = {510, 524};
    mark = journal.size();
    hero->RequestAction(message);
    const Journal calls = asked(mark);
    // Calling back() on an empty vector is undefined, so the test has to stop here if nothing was
    // journalled.
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.back(), "ctrl.setHitRecover(0,stun,0,1)") << "stun leaves after frozen enters";
    EXPECT_FALSE(fsm(hero).checkCompositeState(503));

    // The message is changed after the request was handled. A machine that kept a reference to
    // this set would now report 999 and lose 510.
    message.list.insert(999);
    message.list.erase(510);
    EXPECT_TRUE(fsm(hero).checkCompositeState(510)) << "the message's set is not the actor's";
    EXPECT_FALSE(fsm(hero).checkCompositeState(999));
}

TEST_F(FightStateTest, AMonsterHasCompositeStatesButNoLayers) {
    Actor* monster = remote(ActorVo::TYPE_MONSTER, 11);
    // With no layers the machine still answers: false for a key asked about or requested, and an
    // empty notify list. The composite set works without them and leads to the same three calls as
    // for the hero.
    auto& machine = fsm(monster);
    EXPECT_FALSE(machine.IsState(101));
    EXPECT_FALSE(machine.ChangeState(101, 0));
    EXPECT_EQ(machine.getNotifyStateList(), "");
    const std::size_t mark = journal.size();
    add(monster, 503);
    EXPECT_EQ(asked(mark), (Journal{"skills.forceInterrupt", "ctrl.stopMove(1,0,0)",
                                    "ctrl.setHitRecover(20,stun,0,1)"}));
}

TEST_F(FightStateTest, BuffBitsMeetOnlyTheFightStateAction) {
    Actor* hero = makeHero();
    scripts->calls.clear();
    add(hero, 1);
    add(hero, 2);
    // The expected list covers both requests, so just one of the two may send the notice, although
    // key 2 is kept in the set too.
    EXPECT_EQ(notices("OnFightEnter"), (Journal{"OnFightEnter"}));
    EXPECT_TRUE(fsm(hero).checkCompositeState(2));
}

TEST_F(FightStateTest, BornAndInvisibilityMarkTheActor) {
    Actor* other = remote(ActorVo::TYPE_PLAYER, 8);
    // The mark is set in the actor's record while 310 is in the set and cleared when it is
    // removed.
    add(other, 310);
    EXPECT_TRUE(other->actorVo->wasBorn);
    remove(other, 310);
    EXPECT_FALSE(other->actorVo->wasBorn);
}

// What the layers' current states need is looked at as soon as the machine is made. Whatever
// changes before the first frame must still be worked in that frame, as when it was first
// looked at in the frame itself.
TEST_F(FightStateTest, WhatChangesBeforeTheFirstFrameIsWorkedInIt) {
    struct Case {
        const char* what;
        std::function<void(Actor*)> before;
        std::vector<int> states;  // after the first frame
    };
    // Each change is made after the player exists and before its first update. Entering 403 uses a
    // hold of 0, so the frame is free to leave it again; the combat case writes the timer
    // directly, so nothing but the frame itself can notice it.
    const std::vector<Case> cases = {
        {"nothing", [](Actor*) {}, {101, 202, 302, 402, 501}},
        // Fighting out of combat goes back to idle in the frame.
        {"fighting entered",
         [](Actor* a) { fsm(a).ChangeState(403, 0); },
         {101, 202, 302, 402, 501}},
        {"moving entered", [](Actor* a) { fsm(a).ChangeState(201, 0); }, {103, 201, 302, 402, 501}},
        {"in combat", [](Actor* a) { a->inCombatTimer = 0.4f; }, {101, 202, 302, 403, 501}},
    };
    int64_t id = 30;
    for (const Case& c : cases) {
        Actor* player = remote(ActorVo::TYPE_PLAYER, ++id);
        c.before(player);
        // A single frame of 1/60 s must be enough; a change worked one frame late would fail here.
        fsm(player).update(1.0f / 60);
        EXPECT_EQ(layers(player), c.states) << c.what;
    }
}

// Each layer's states come with their fight-state view, known from their classes when they
// are made: it is what a cast of each state finds, and every making gives states of their
// own, so a state one actor's layers change is none of another's.
TEST_F(FightStateTest, EveryLayerKnowsItsFightStatesAndEachMakingIsItsOwn) {
    using combat::FightLayerState;
    using combat::FightStates;
    // The keys of each layer in the order the layer takes them.
    const std::vector<int> keys[FightStates::kLayers] = {
        {101, 102, 103, 107, 105, 104, 108, 109, 106, 110},
        {201, 202},
        {301, 302},
        {402, 401, 403},
        {501, 502, 503, 504, 505, 506}};
    // Two sets are made side by side so that their states can be compared by address.
    FightStates made;
    FightStates again;
    for (std::size_t l = 0; l < FightStates::kLayers; ++l) {
        const FightStates::Layer mine = made.layer(l);
        const FightStates::Layer theirs = again.layer(l);
        ASSERT_EQ(mine.size(), keys[l].size()) << l;
        ASSERT_EQ(theirs.size(), keys[l].size()) << l;
        for (std::size_t i = 0; i < mine.size(); ++i) {
            const auto* state = mine[i].state.get();
            EXPECT_EQ(state->StateKey(), keys[l][i]) << l << " " << i;
            // Both sides may be null: a state that is no FightLayerState must have a null view,
            // which the cast confirms.
            EXPECT_EQ(mine[i].fight, dynamic_cast<FightLayerState*>(mine[i].state.get()))
                << l << " " << i;
            EXPECT_NE(state, theirs[i].state.get()) << l << " " << i;
            // Asked again, the set hands out the same states.
            EXPECT_EQ(made.layer(l)[i].state.get(), state) << l << " " << i;
            // The set knows its own states, and what each is as a fight state, by where it
            // lies; another set's states are none of its own.
            EXPECT_TRUE(made.holds(state)) << l << " " << i;
            EXPECT_FALSE(again.holds(state)) << l << " " << i;
            EXPECT_EQ(made.asFight(state), mine[i].fight) << l << " " << i;
        }
        // A layer given the layer's states holds these very states under their keys.
        foundation::StateMachine::StateMachine<Actor> given;
        made.give(l, given);
        for (std::size_t i = 0; i < mine.size(); ++i) {
            // Entering the keys one after another and comparing the current state by address shows
            // that the layer holds the set's own objects and not copies.
            ASSERT_TRUE(given.ForceChangeState(keys[l][i], 0)) << l << " " << i;
            EXPECT_EQ(given.State(), mine[i].state.get()) << l << " " << i;
            EXPECT_EQ(given.State()->Machine(), &given) << l << " " << i;
        }
        // The key is taken from the following layer, and the remainder wraps the last layer round
        // to 101.
        EXPECT_FALSE(given.HasState(keys[(l + 1) % FightStates::kLayers][0])) << l;
        if (mine[0].fight == nullptr) continue;
        FightLayerState* const first[] = {mine[0].fight};
        // Two idle frames of 0.5 s are counted in one call, giving 0.5 x 2 = 1 s. The other set's
        // state must still stand at 0.
        FightLayerState::countIdle(first, 0.5f, 2);
        EXPECT_FLOAT_EQ(mine[0].fight->TimeElapse(), 1.0f) << l;
        EXPECT_EQ(theirs[0].fight->TimeElapse(), 0) << l;
    }
}

// The machine leaves quiet layers alone and counts their frames when they are next looked
// at. Every request, answer and layer time must be what updating the layers every frame
// gives: a second player's layers, built the same way and updated every frame, go through
// the same random requests, frames and fights.
TEST_F(FightStateTest, QuietFramesCountedLaterGiveWhatUpdatingEveryFrameGives) {
    using Manager = combat::FightStateMachineComponent::Manager;
    using Layer = foundation::StateMachine::StateMachine<Actor>;
    using combat::FightStates;
    // The machine is asked for its layers by these strings, so movment must keep this spelling.
    const char* const ids[] = {"posture", "movment", "mount", "action", "control"};

    Actor* player = remote(ActorVo::TYPE_PLAYER, 21);
    Actor* twin = remote(ActorVo::TYPE_PLAYER, 22);
    auto& machine = fsm(player);
    // The states go after the layers given them.
    FightStates states;
    Manager every;
    every.Owner(twin);
    // The raw pointer is taken before the manager receives ownership, as made is null afterwards.
    // The states are given before SetInitState, which names one of them by its key.
    auto layer = [&](std::size_t l, int first, bool enter) {
        auto made = std::make_unique<Layer>();
        Layer* raw = made.get();
        every.addStateMachine(ids[l], std::move(made));
        states.give(l, *raw);
        raw->SetInitState(first, enter);
    };
    layer(0, 101, true);
    layer(1, 202, true);
    // Layer 2 alone is set up without the enter flag, and 302 is then asked for through the
    // manager before layers 3 and 4 are added.
    layer(2, 302, false);
    every.ChangeState(302, 0);
    layer(3, 402, true);
    layer(4, 501, true);
    // The machine looks at combat inside its own update, so for the twin the same request, 403
    // with a hold of 0.5 s, is made by hand. It has to come before Update, or the twin would enter
    // 403 a frame late.
    auto step = [&](float dt) {
        machine.update(dt);
        if (twin->isInCombat()) every.ChangeState(403, 0.5f);
        every.Update(dt);
    };

    const std::vector<int> keys = {101, 102, 103, 104, 105, 106, 107, 108, 109, 110, 201, 202,
                                   301, 302, 401, 402, 403, 501, 502, 503, 504, 505, 506};
    // Between two requests pass 1 to 40 frames or none at all, from 1/60 s up to 4 s, so a hold of
    // up to 1 s may be running or long over when the next request comes.
    const float holds[] = {0, 0.1f, 0.5f, 1.0f};
    const float frames[] = {1.0f / 60, 1.0f / 30, 0.05f, 0.1f};
    // The fixed seed repeats the same rounds on each run with the same library, so the round
    // number in a failure message can be found again. Another standard library may draw other
    // values from the distribution.
    std::mt19937 random(41);
    // Gives 0 to n - 1. n must be at least 1, since n - 1 would wrap round to the largest value
    // for 0.
    auto pick = [&](std::size_t n) {
        return std::uniform_int_distribution<std::size_t>(0, n - 1)(random);
    };
    for (int i = 0; i < 4000; ++i) {
        const int key = keys[pick(keys.size())];
        const float hold = holds[pick(4)];
        // Cases 0 to 3 take one draw in eight each and the other half of the rounds let time pass.
        switch (pick(8)) {
            case 0:
                ASSERT_EQ(machine.ChangeState(key, hold), every.ChangeState(key, hold)) << i;
                break;
            case 1:
                ASSERT_EQ(machine.CancelState(key, hold), every.CancelState(key, hold)) << i;
                break;
            case 2:
                ASSERT_EQ(machine.CanChangeState(key), every.CanChangeState(key)) << i;
                break;
            case 3: {
                // In or out of combat for a while.
                const float timer = pick(2) == 0 ? 0.0f : 0.4f;
                // Both actors must get the same timer, or their layers would part for a reason
                // that has nothing to do with counting.
                player->inCombatTimer = twin->inCombatTimer = timer;
                break;
            }
            default: {
                const float dt = frames[pick(4)];
                // The loop runs 1 to 40 times with the same time step, giving the machine a
                // stretch of frames it may put off counting.
                for (std::size_t n = pick(40) + 1; n-- > 0;) step(dt);
                break;
            }
        }
        for (int k : keys) ASSERT_EQ(machine.IsState(k), every.IsState(k)) << i << " " << k;
        if (pick(6) != 0) continue;  // most rounds leave the noted frames uncounted
        for (const char* id : ids) {
            const auto* mine = machine.getCurrentState(id);
            const auto* theirs = every.getStateMachine(id)->State();
            ASSERT_EQ(mine->StateKey(), theirs->StateKey()) << i << " " << id;
            // The times are compared exactly, without a tolerance. Adding 0.1f thirty times need
            // not give the same float as 30 x 0.1f, so frames counted later have to round just as
            // frames added one by one do.
            ASSERT_EQ(mine->TimeElapse(), theirs->TimeElapse()) << i << " " << id;
            ASSERT_EQ(mine->Duration(), theirs->Duration()) << i << " " << id;
        }
    }
}

}  // namespace
