#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "actor/QVActorBuffComponent.h"
#include "combat/BuffMgr.h"
#include "control/ManualCtrl.h"
#include "control/MoveActionDefine.h"
#include "control/SkillRoadFixture.h"
#include "data/tpl/CTplBuff.h"

namespace {

using control::ActorAction;
using control::ActorCtrl;
using skillroad::SkillRoad;

// The offline road: the order, the range check, the use request on the actor, the skill
// component, the skill set, the timeline.
TEST_F(SkillRoad, ASkillOrderWalksIntoRangeThenPlaysAtOnceOffline) {
    actor::Actor& h = armedHero({2, 0, 5});
    actor::Actor& m = monster({10, 0, 5});
    m.attRect.width = 1;
    ActorCtrl& c = ctrl(h);
    c.addSkillAction(skill(h, 501), &m, pos(m), {1, 0, 0}, 2, false, false);
    frame();
    ASSERT_NE(c.currentAction(), nullptr);
    EXPECT_EQ(c.currentAction()->priority, -1) << "walking toward its goal";
    EXPECT_TRUE(c.isPathMove);
    ASSERT_TRUE(framesUntil([&] { return !fired.empty(); }, 5));
    EXPECT_EQ(firedNames(), (std::vector<std::string>{"act501"}));
    EXPECT_EQ(fired[0].caster, &h);
    // Used once in reach: 2 plus half the target's width.
    EXPECT_LE(flatDistance(pos(h), pos(m)), 2.5f + 0.2f);
    EXPECT_EQ(c.currentAction(), nullptr);
    ASSERT_EQ(recorders[1]->lastInputs.size(), 1u);
    EXPECT_EQ(recorders[1]->lastInputs[0].target.get(), &m);
    EXPECT_EQ(recorders[1]->lastInputs[0].skillPos, pos(m));
}

TEST_F(SkillRoad, ASkillThatNeedsATargetIsDroppedWithANotice) {
    actor::Actor& h = armedHero({2, 0, 5});
    ActorCtrl& c = ctrl(h);
    c.addSkillAction(skill(h, 501), nullptr, {3, 0, 5}, {}, 2, false, false);
    frame();
    EXPECT_EQ(notices->notices, (std::vector<std::string>{"목표물 없음!"}));
    actor::Actor& pet = monster({3, 0, 5});
    pet.actorVo->type = 32;  // pets are never enemies
    c.addSkillAction(skill(h, 501), &pet, pos(pet), {}, 2, false, false);
    frame();
    EXPECT_EQ(notices->notices.back(), "스킬을 사용할 수 없습니다!");
    EXPECT_EQ(c.currentAction(), nullptr);
    EXPECT_TRUE(fired.empty());
}

TEST_F(SkillRoad, ATargetlessSkillAimsAtThePointAheadAndPlays) {
    actor::Actor& h = armedHero({2, 0, 5});
    ctrl(h).addSkillAction(skill(h, 502), nullptr, {4, 0, 5}, {1, 0, 0}, 2, false, false);
    frame();
    EXPECT_EQ(firedNames(), (std::vector<std::string>{"act502"}));
    EXPECT_EQ(recorders[1]->lastInputs.at(0).skillPos, glm::vec3(5, 0, 5)) << "point + direction";
    EXPECT_EQ(ActorCtrl::skillInstKey() > 0, true);
}

TEST_F(SkillRoad, AWarriorChargesATargetThreeToTenUnitsAway) {
    actor::Actor& h = armedHero({2, 0, 5}, 1);
    actor::Actor& m = monster({8, 0, 5});
    ActorCtrl& c = ctrl(h);
    c.addSkillAction(skill(h, 503), &m, pos(m), {1, 0, 0}, 2, false, false);
    frame();
    ASSERT_TRUE(c.isDrifting());
    // gap 6 at 5 units a second: 6 / 5 x 0.125 s.
    EXPECT_NEAR(c.driftTime(), 0.15f, 1e-3);
    EXPECT_EQ(c.getHitRecoverLocker().reason(), ActorCtrl::HR_JUMP);
    const float before = flatDistance(pos(h), pos(m));
    frame();
    EXPECT_LT(flatDistance(pos(h), pos(m)), before) << "toward the target";
}

TEST_F(SkillRoad, TheHeroStepsOutOfALargeTargetBeforeUsingTheSkill) {
    actor::Actor& h = armedHero({10, 0, 5});
    actor::Actor& boss = monster({11, 0, 5});
    boss.attRect.width = 4;  // half width 2, more than the distance 1
    ActorCtrl& c = ctrl(h);
    c.addSkillAction(skill(h, 501), &boss, pos(boss), {1, 0, 0}, 2, false, false);
    frame();
    EXPECT_TRUE(fired.empty());
    EXPECT_TRUE(c.isPathMove) << "walking out";
    EXPECT_LT(c.path().back().x, 10) << "away from the boss";
}

TEST_F(SkillRoad, NoSkillCutsIntoAStunAndAForcedOneBreaksAWalkLock) {
    actor::Actor& h = armedHero({2, 0, 5});
    ActorCtrl& c = ctrl(h);
    c.setHitRecover(5, ActorCtrl::HR_STUN);
    c.addSkillAction(skill(h, 502), nullptr, {4, 0, 5}, {1, 0, 0}, 2, false, true);
    frame();
    EXPECT_TRUE(fired.empty()) << "stunned";
    EXPECT_EQ(c.currentAction(), nullptr);
    c.setHitRecover(0, ActorCtrl::HR_STUN);
    c.setHitRecover(5, ActorCtrl::HR_WALK);
    skills(h).skillCancelTime = 1;  // the current skill's cancel window is still open
    c.addSkillAction(skill(h, 502), nullptr, {4, 0, 5}, {1, 0, 0}, 2, false, false);
    frame();
    EXPECT_TRUE(fired.empty()) << "unforced, not free";
    c.addSkillAction(skill(h, 502), nullptr, {4, 0, 5}, {1, 0, 0}, 2, false, true);
    frame();
    EXPECT_EQ(firedNames(), (std::vector<std::string>{"act502"})) << "forced";
    EXPECT_FALSE(c.isHitRecover()) << "the recovery was broken";
}

TEST_F(SkillRoad, AMutedActorUsesOnlyItsDefaultSkillAndLackingManaIsTold) {
    actor::Actor& h = armedHero({2, 0, 5});
    ActorCtrl& c = ctrl(h);
    // A silence of one second (buff type 3, the mute bit), given and then run out.
    auto silence = std::make_shared<data::TplBuff>();
    silence->id = 7001;
    silence->buff_type = 3;
    silence->buff_time = 1000;
    data::CTplBuff::mDictData[silence->id] = silence;
    h.buffComponent()->addBuff(silence->id, 0, true);
    c.useSkill(*skill(h, 502));
    EXPECT_TRUE(fired.empty());
    h.buffComponent()->updateBuff(1.1f);
    data::CTplBuff::mDictData.erase(silence->id);
    c.useSkill(*skill(h, 504));
    EXPECT_EQ(notices->notices, (std::vector<std::string>{"法力值不足"}));
    EXPECT_TRUE(fired.empty());
}

// --- the queue's priorities and expiry ---

TEST_F(SkillRoad, OrdersClearLowerOnesAndALockRefusesMoves) {
    actor::Actor& h = armedHero({2, 0, 5});
    ActorCtrl& c = ctrl(h);
    // A go-to held up by a recovery stays current at its priority 2.
    c.setHitRecover(30, ActorCtrl::HR_FUNC);
    std::vector<std::string> cancels;
    auto cancelled = [&](const foundation::ObjectArray& args) {
        cancels.push_back(std::any_cast<std::string>(args.at(0)));
    };
    c.addGotoAction({20, 0, 5}, {}, nullptr, 0, nullptr, nullptr, cancelled);
    frame();
    ASSERT_NE(c.currentAction(), nullptr);
    EXPECT_EQ(c.currentAction()->priority, 2);
    c.addSkillAction(skill(h, 502), nullptr, {}, {}, 1, false, false);
    c.addWalkAction({3, 0, 5});
    ASSERT_EQ(c.bufferedActions().size(), 2u) << "the basic attack (1) and the walk (0)";
    c.addGotoAction({25, 0, 5}, {}, nullptr, 0, nullptr, nullptr, nullptr);
    ASSERT_EQ(c.bufferedActions().size(), 1u) << "both lower ones removed";
    EXPECT_EQ(c.bufferedActions()[0]->actionType, ActorAction::TYPE_GOTO);
    EXPECT_EQ(c.currentAction()->actPos, glm::vec3(20, 0, 5)) << "an equal current one stays";
    EXPECT_TRUE(cancels.empty());
    // A buffered order that waits too long goes: a go-to after 0.3 s.
    for (int i = 0; i < 12; ++i) frame();
    EXPECT_TRUE(c.bufferedActions().empty());
    // Clearing the current one tells its cancel callback why.
    c.clearCurAction(3, false, "manual");
    EXPECT_EQ(cancels, (std::vector<std::string>{"manual"}));
    // While movement is locked, walks and go-tos are refused; skills are kept.
    c.lockMoveActionImm();
    c.addWalkAction({3, 0, 5});
    c.addGotoAction({3, 0, 5}, {}, nullptr, 0, nullptr, nullptr, nullptr);
    EXPECT_TRUE(c.bufferedActions().empty());
    c.addSkillAction(skill(h, 502), nullptr, {}, {}, 2, false, false);
    EXPECT_EQ(c.bufferedActions().size(), 1u);
    c.unlockMoveAction();
    c.lockRoleActionImm();
    c.addSkillAction(skill(h, 502), nullptr, {}, {}, 0, false, false);
    EXPECT_EQ(c.bufferedActions().size(), 1u) << "an action lock refuses everything";
}

TEST_F(SkillRoad, AGoToCallsBackOnItsWayAndOnArrivalAndExpiresByItsBlockTime) {
    actor::Actor& h = armedHero({2, 0, 5});
    ActorCtrl& c = ctrl(h);
    std::vector<std::string> calls;
    c.addGotoAction(
        {6, 0, 5}, {std::string("payload")}, nullptr, 0.5f,
        [&](const foundation::ObjectArray& a) {
            calls.push_back("start " + movementtest::fmtVec(std::any_cast<glm::vec3>(a.at(0))));
        },
        [&](const foundation::ObjectArray& a) {
            calls.push_back("end " + std::any_cast<std::string>(a.at(0)));
        },
        nullptr);
    frame();
    ASSERT_TRUE(framesUntil([&] { return c.currentAction() == nullptr; }, 5));
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls.front(), "start (6.00,0.00,5.00)");
    EXPECT_EQ(calls.back(), "end payload");
    EXPECT_LE(flatDistance(pos(h), {6, 0, 5}), 0.5f + 0.2f);

    // A go-to blocked for 0.5 s once current is cancelled when that runs out.
    std::vector<std::string> cancels;
    c.setHitRecover(30, ActorCtrl::HR_FUNC);
    c.addGotoAction(
        {20, 0, 5}, {}, nullptr, 0, nullptr, nullptr,
        [&](const foundation::ObjectArray&) { cancels.push_back("cancel"); }, 0.3f, 0.5f);
    frame();
    ASSERT_NE(c.currentAction(), nullptr);
    for (int i = 0; i < 12; ++i) frame();
    EXPECT_NE(c.currentAction(), nullptr) << "0.43 s of 0.5";
    for (int i = 0; i < 3; ++i) frame();
    EXPECT_EQ(c.currentAction(), nullptr);
    EXPECT_EQ(cancels, (std::vector<std::string>{"cancel"}));
}

// A goal that moves is sought again: a skill order every 0.1 s, a go-to every 0.5 s; a hand on
// the stick gives the skill order up.
TEST_F(SkillRoad, AMovingGoalIsSoughtAgainEveryTenthForASkillAndEveryHalfSecondForAGoTo) {
    actor::Actor& h = armedHero({2, 0, 25});
    actor::Actor& m = monster({14, 0, 25});
    ActorCtrl& c = ctrl(h);
    // Counts the frames at which the controller's path took a new end while the target
    // runs ahead, 1 s long.
    auto seeks = [&](auto&& order) {
        order();
        int count = 0;
        glm::vec3 end(-1);
        for (int i = 0; i < 30; ++i) {
            m.transform().setPosition(pos(m) + glm::vec3(0, 0, 0.05f));
            frame();
            if (c.isPathMove && c.path().back() != end) {
                end = c.path().back();
                ++count;
            }
        }
        return count;
    };
    const int skillSeeks = seeks([&] {
        c.addSkillAction(skill(h, 501), &m, pos(m), {1, 0, 0}, 2, false, false);
    });
    EXPECT_GE(skillSeeks, 9);
    EXPECT_LE(skillSeeks, 11);
    ASSERT_NE(c.currentAction(), nullptr) << "still chasing";
    c.clearCurAction(3, false, "");
    int starts = 0;
    const int gotoSeeks = seeks([&] {
        c.addGotoAction(
            {}, {}, &m, 0.5f, [&](const foundation::ObjectArray&) { ++starts; }, nullptr, nullptr);
    });
    EXPECT_GE(gotoSeeks, 2);
    EXPECT_LE(gotoSeeks, 3);
    EXPECT_EQ(starts, gotoSeeks) << "each seek tells its start";
    c.clearCurAction(3, false, "");

    // Steering by hand, the skill order that would have to walk is given up.
    c.setMoveState(ActorCtrl::MOVE_STATE_MOVE_DIR, {0, 0, 1}, true);
    ASSERT_TRUE(c.isManualMoving());
    c.addSkillAction(skill(h, 501), &m, pos(m), {1, 0, 0}, 2, false, false);
    frame();
    EXPECT_EQ(c.currentAction(), nullptr);
    EXPECT_TRUE(fired.empty());
}

// --- move events ---

struct RecordingManual : control::ManualCtrl {
    std::vector<std::string> calls;
    void setMovePathDest(glm::vec3 p) override {
        calls.push_back("dest " + movementtest::fmtVec(p));
    }
    void setStickMove(glm::vec3 d) override { calls.push_back("stick " + movementtest::fmtVec(d)); }
};

TEST_F(SkillRoad, MoveEventsOnTheHeroReachItsManualControl) {
    actor::Actor& h = armedHero({2, 0, 5});
    RecordingManual manual;
    ctrl(h).manual = &manual;
    control::MoveActionEvent tap;
    tap.position = {4, 0, 6};
    control::MoveByDirection stick;
    stick.Direction = {0, 0, 1};
    h.RequestAction(tap);
    h.RequestAction(stick);
    EXPECT_EQ(manual.calls,
              (std::vector<std::string>{"dest (4.00,0.00,6.00)", "stick (0.00,0.00,1.00)"}));
    // Another class under the same id changes nothing.
    struct Other : foundation::QVActionEvent {
        Other() : QVActionEvent(control::MoveActionDefine::MoveToActionEvent) {}
        void unpackFormBuffer(std::span<const uint8_t>) override {}
        void packToBuffer(net::MemoryStreamEx&) override {}
    } other;
    h.RequestAction(other);
    EXPECT_EQ(manual.calls.size(), 2u);
    // An actor without manual control ignores them.
    actor::Actor& m = monster({5, 0, 5});
    EXPECT_EQ(m.ActCtrl->manual, nullptr);
    m.RequestAction(tap);
    EXPECT_EQ(manual.calls.size(), 2u);
    EXPECT_EQ(control::MoveActionDefine::MoveToActionEvent, 10000);
    EXPECT_EQ(control::MoveActionDefine::MoveByDirection, 10001);
}

}  // namespace
