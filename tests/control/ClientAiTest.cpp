#include <gtest/gtest.h>

#include <typeinfo>

#include "HeroControlFixture.h"
#include "actor/ActorInterpreter.h"
#include "actor/ActorInterpreterCore.h"
#include "control/AIHangBrain.h"
#include "control/AiBehaviours.h"
#include "data/GlobalData.h"
#include "foundation/PropertyAccessor.h"
#include "foundation/QVPropertyDictionary.h"

namespace {

using control::AiBase;
using control::AiHero;
using control::AiManager;
using herotest::HeroControlTest;

class ClientAi : public HeroControlTest {
protected:
    static void collectCd(actor::Actor& point, int32_t cd, int32_t pluck) {
        if (!point.PropertyDictionary())
            point.setPropertyDictionary(std::make_shared<foundation::QVPropertyDictionary>());
        foundation::PropertyAccessor::SetCdtime(*point.PropertyDictionary(), cd);
        foundation::PropertyAccessor::SetPlucktime(*point.PropertyDictionary(), pluck);
    }
    static void serverTime(uint32_t seconds) {
        foundation::TimeManager::Instance()->SetTimeStamp(seconds);
    }
};

TEST_F(ClientAi, TheFactoryMakesOneBehaviourByType) {
    AiManager ai;
    struct Case {
        int type;
        const std::type_info& kind;
    };
    const Case cases[] = {
        {3001, typeid(AiHero)},
        {3002, typeid(control::AiNPC)},
        {3003, typeid(control::AiCollect)},
        {3004, typeid(control::AiPatrol)},
        {3005, typeid(control::AIPartner)},
        {3100, typeid(control::AiRandomAct)},
        {1001, typeid(control::AiAttack)},
        {42, typeid(control::AiAttack)},
    };
    for (const Case& c : cases) {
        AiBase* made = ai.addAI(c.type);
        ASSERT_NE(made, nullptr) << c.type;
        EXPECT_EQ(typeid(*made), c.kind) << c.type;
        EXPECT_EQ(made->bhvType, c.type);
        EXPECT_EQ(ai.getCurrentAi(), made);
    }
    AiBase* last = ai.getCurrentAi();
    EXPECT_EQ(ai.addAI(0), nullptr);
    EXPECT_EQ(ai.getCurrentAi(), last) << "type 0 keeps the behaviour";

    auto* partner = dynamic_cast<control::AIPartner*>(ai.addAI(3005));
    ASSERT_NE(partner, nullptr);
    EXPECT_EQ(partner->moveDistance, 2);
    EXPECT_TRUE(partner->setPartnerMoveDistance(4));
    EXPECT_FALSE(ai.addAI(3002)->setPartnerMoveDistance(4));
}

TEST_F(ClientAi, BehavioursStartOnTheirFirstFrameUnlessDisabled) {
    AiManager ai;
    ai.enableAutoFind = false;
    ai.addAI(1001);
    ai.update(0.1f);
    EXPECT_TRUE(ai.getCurrentAi()->started);
    ai.getCurrentAi()->disable = true;
    ai.getCurrentAi()->started = false;
    ai.update(0.1f);
    EXPECT_FALSE(ai.getCurrentAi()->started) << "a disabled behaviour is not run";
}

// Auto find locks the nearest monster strictly within 1000 and the sight; a defensive
// manager never searches.
TEST_F(ClientAi, AutoFindLocksWithinTheLimit) {
    actor::Actor& h = mainHero({0, 0, 0});
    AiManager& ai = aiOf(h);
    control::ActorCtrl& c = ctrl(h);
    actor::Actor& far = other(actor::ActorVo::TYPE_MONSTER, {1000, 0, 0}, 101);
    ai.setAutoFindMonster("");
    ai.AutoFind(0);
    EXPECT_EQ(c.getLockTarget(), nullptr) << "1000 away is never found";

    place(far, {999, 0, 0});
    ai.AutoFind(0);
    EXPECT_EQ(c.getLockTarget(), &far);

    ai.Set_AI_SIGHT_RANGE(0);
    EXPECT_EQ(ai.AI_SIGHT_RANGE(), 1000) << "a range of 0 is ignored";
    ai.Set_AI_SIGHT_RANGE(500);
    ai.AutoFind(0);
    EXPECT_EQ(c.getLockTarget(), nullptr) << "a lock beyond the sight is dropped";

    // The ref limits the monsters by template.
    actor::Actor& other77 = other(actor::ActorVo::TYPE_MONSTER, {10, 0, 0}, 102, 77);
    actor::Actor& other78 = other(actor::ActorVo::TYPE_MONSTER, {5, 0, 0}, 103, 78);
    ai.setAutoFindMonster("77");
    ai.AutoFind(0);
    EXPECT_EQ(c.getLockTarget(), &other77);
    EXPECT_FALSE(ai.compareRef(&other78));

    // A defensive manager does not replace a dead lock.
    other77.isDead = true;
    ai.setInitiative(AiManager::DEFENSIVE);
    ai.AutoFind(0);
    EXPECT_EQ(c.getLockTarget(), nullptr);
    ai.setAutoFindMonster("");
    ai.AutoFind(0);
    EXPECT_EQ(c.getLockTarget(), nullptr);
}

TEST_F(ClientAi, ThreatsSpreadThroughTheGroup) {
    actor::Actor& a = other(actor::ActorVo::TYPE_MONSTER, {1, 0, 1}, 101);
    actor::Actor& b = other(actor::ActorVo::TYPE_MONSTER, {2, 0, 1}, 102);
    actor::Actor& dead = other(actor::ActorVo::TYPE_MONSTER, {3, 0, 1}, 103);
    actor::Actor& h = mainHero({5, 0, 5});
    dead.isDead = true;
    for (actor::Actor* m : {&a, &b, &dead}) {
        ASSERT_NE(AiManager::of(m), nullptr);
        AiManager::of(m)->setGroup(std::vector<actor::Actor*>{&a, &b, &dead});
    }
    aiOf(b).fightBack = true;
    aiOf(a).setThreatTarget(&h, true);
    EXPECT_EQ(aiOf(a).getThreatTarget(), &h);
    EXPECT_EQ(aiOf(b).getThreatTarget(), &h);
    EXPECT_EQ(ctrl(b).getLockTarget(), &h) << "fight back locks at once";
    EXPECT_EQ(aiOf(dead).getThreatTarget(), nullptr) << "the dead are left out";

    aiOf(b).setThreatTarget(nullptr, false);
    aiOf(a).reactGroupThreat(&h);
    EXPECT_EQ(aiOf(b).getThreatTarget(), nullptr) << "reaction needs linkage 2";
    aiOf(a).linkage = 2;
    aiOf(a).reactGroupThreat(&h);
    EXPECT_EQ(aiOf(b).getThreatTarget(), &h);
}

TEST_F(ClientAi, CollectionPointsWaitForTheirCoolDown) {
    actor::Actor& point = other(actor::ActorVo::TYPE_COLLECT, {2, 0, 2}, 501, 900);
    serverTime(1000);
    collectCd(point, 0, 999);
    EXPECT_TRUE(AiManager::collectCDPassed(&point)) << "no cool-down";
    collectCd(point, 30, 980);
    EXPECT_FALSE(AiManager::collectCDPassed(&point));
    serverTime(1010);
    EXPECT_TRUE(AiManager::collectCDPassed(&point)) << "30 s after the pluck";
    EXPECT_TRUE(control::ManualCtrl::checkCollectCD(&point));
}

TEST_F(ClientAi, TemporaryManualControlTellsTheScriptsAndTimesOut) {
    actor::Actor& h = mainHero({5, 0, 5});
    AiHero& ai = aiHero(h);
    EXPECT_EQ(ai.getAIState(), -1) << "no state before the first change";
    manual(h).setHang(true, "", false);
    scripts->events.clear();
    ai.setTmpManual(true, 1);
    EXPECT_EQ(ai.getAIState(), AiHero::STATE_TMP_MANUAL);
    ai.setTmpManual(true, 1);
    EXPECT_EQ(eventsLike("AITmpManual"), std::vector<std::string>{"AITmpManualStateEnter ''"})
        << "a second request only restarts the time";
    ai.setTmpManual(false, 1);
    EXPECT_EQ(ai.getAIState(), AiHero::STATE_TMP_MANUAL) << "held until its time ran out";
    ASSERT_TRUE(framesUntil([&] { return ai.getAIState() == AiHero::STATE_IDLE; }, 1.5f));
    EXPECT_EQ(eventsLike("AITmpManual"),
              (std::vector<std::string>{"AITmpManualStateEnter ''", "AITmpManualStateExit ''"}));
}

TEST_F(ClientAi, HurtsByTheSamePlayerAreToldOnce) {
    actor::Actor& h = mainHero({5, 0, 5});
    actor::Actor& p = other(actor::ActorVo::TYPE_PLAYER, {6, 0, 5}, 300);
    actor::Actor& m = other(actor::ActorVo::TYPE_MONSTER, {7, 0, 5}, 301);
    p.actorVo->name = "rival";
    m.actorVo->name = "wolf";
    h.HURT.fire(&p);
    h.HURT.fire(&p);
    h.HURT.fire(&m);
    h.HURT.fire(nullptr);
    h.HURT.fire(&p);
    EXPECT_EQ(eventsLike("Notify_Player_Hurt_By_Player").size(), 2u);
    h.DEAD.fire(&h);
    EXPECT_EQ(eventsLike("Notify_Player_Death"),
              std::vector<std::string>{"Notify_Player_Death 'rival'"});
}

// The interpreter as the hero's death asks it to drop what it parked for an actor.
struct ParkedDrops : actor::ActorInterpreterCore {
    std::vector<std::string> dropped;
    void clearParkedBhv(const std::string& actorId) override {
        dropped.push_back(actorId);
        ActorInterpreterCore::clearParkedBhv(actorId);
    }
};

// A dead hero's parked server behaviours are dropped, so none plays on it after its death.
TEST_F(ClientAi, DeathDropsTheParkedBehavioursOfTheHero) {
    auto drops = std::make_shared<ParkedDrops>();
    auto before = actor::ActorInterpreter::Implement();
    actor::ActorInterpreter::Implement(drops);
    actor::Actor& h = mainHero({5, 0, 5});
    h.DEAD.fire(&h);
    EXPECT_EQ(drops->dropped, std::vector<std::string>{h.actorVo->instId});
    actor::ActorInterpreter::Implement(before);
}

class HangBrain : public ClientAi {
protected:
    control::AIHangBrain& brain(actor::Actor& h) {
        control::AIHangBrain* b = aiHero(h).hangBrain();
        EXPECT_NE(b, nullptr);
        return *b;
    }
};

// Points A, B, C with the hero at B: the nearest search picks B and, B being reached, moves
// on to C; the next plain search wraps to A and walks there.
TEST_F(HangBrain, HangPointsAreWalkedInTurn) {
    actor::Actor& h = mainHero({10, 0, 5});
    control::AIHangBrain& b = brain(h);
    int walks = 0;
    manual(h).ATTEMPT_MOVE.add(
        control::ManualCtrl::ActorHandler::Handler::fromCallable([&](actor::Actor*) { ++walks; }));
    b.setHangPoint({{5, 0, 5}, {10, 3, 5}, {15, 0, 25}});
    EXPECT_EQ(b.hangPointIndex(), -1);
    b.searhHangPoint(true);
    EXPECT_EQ(b.hangPointIndex(), 2) << "B reached: C next";
    EXPECT_EQ(walks, 0);
    b.searhHangPoint(false);
    EXPECT_EQ(b.hangPointIndex(), 0) << "wraps to A";
    EXPECT_EQ(walks, 1) << "and walks there";
    ASSERT_TRUE(framesUntil([&] { return flatDistance(pos(h), {5, 0, 5}) < 0.5f; }, 3.0f));
    ASSERT_TRUE(framesUntil([&] { return manual(h).isHang(); }, 1.0f))
        << "arriving switches hang play on again";
}

TEST_F(HangBrain, ThinkFightsTheLockedTargetOrFindsOne) {
    actor::Actor& h = mainHero({5, 0, 5});
    control::AIHangBrain& b = brain(h);
    AiHero& ai = aiHero(h);
    manual(h).setHang(true, "", false);
    actor::Actor& wolf = other(actor::ActorVo::TYPE_MONSTER, {8, 0, 5}, 101);

    b.setHangPoint({{5, 0, 5}});
    EXPECT_TRUE(b.Think());
    EXPECT_EQ(ctrl(h).getLockTarget(), &wolf) << "with hang points the nearest is searched";
    EXPECT_TRUE(b.Think());
    EXPECT_EQ(ai.getAIState(), AiHero::STATE_ATTACK);

    // Without hang points the scripts are asked for a monster area, when allowed.
    wolf.isDead = true;
    b.clearHangPoint();
    ai.setAutoFindArea(true);
    b.Think();
    EXPECT_EQ(scripts->calls, std::vector<std::string>{"SceneManager.SeekNearMoster 5 5 false"});
}

TEST_F(HangBrain, AFullBagSkipsTheLootCheckForFiveSeconds) {
    actor::Actor& h = mainHero({5, 0, 5});
    control::AIHangBrain& b = brain(h);
    data::GlobalData::Instance().isFullBag = true;
    EXPECT_FALSE(b.checkLoot());
    EXPECT_EQ(b.checkBagTimer(), 5);
    for (int i = 0; i < 19; ++i) b.Think();
    EXPECT_FLOAT_EQ(b.checkBagTimer(), 0.25f) << "19 thinks skip the check";
    b.Think();
    EXPECT_EQ(b.checkBagTimer(), 5) << "the 20th checks again and finds the bag still full";
    data::GlobalData::Instance().isFullBag = false;
}

// A collection point whose cool-down never starts is contacted twice, then rested for 5 s.
TEST_F(HangBrain, AStubbornCollectionPointIsRested) {
    actor::Actor& h = mainHero({5, 0, 5});
    control::AIHangBrain& b = brain(h);
    actor::Actor& point = other(actor::ActorVo::TYPE_COLLECT, {7, 0, 5}, 501, 900);
    serverTime(2000);
    collectCd(point, 0, 0);
    int contacts = 0;
    manual(h).ATTEMPT_MOVE.add(control::ManualCtrl::ActorHandler::Handler::fromCallable(
        [&](actor::Actor*) { ++contacts; }));

    b.autoCollectThink();
    EXPECT_EQ(ctrl(h).getLockTarget(), &point) << "the nearest point is locked first";
    b.autoCollectThink();
    b.autoCollectThink();
    EXPECT_EQ(contacts, 2);
    b.autoCollectThink();
    EXPECT_EQ(contacts, 2) << "rested";
    EXPECT_FALSE(AiManager::collectCDPassed(&point));
    b.autoCollectThink();
    EXPECT_EQ(ctrl(h).getLockTarget(), nullptr) << "a resting point is let go";
    serverTime(2010);
    EXPECT_TRUE(AiManager::collectCDPassed(&point));
}

}  // namespace
