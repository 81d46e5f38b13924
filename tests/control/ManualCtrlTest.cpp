#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "HeroControlFixture.h"
#include "engine/Input.h"

namespace {

using control::ActorCtrl;
using engine::KeyCode;
using herotest::HeroControlTest;

class ManualControl : public HeroControlTest {
protected:
    ~ManualControl() override { engine::Input::reset(); }

    // Holds exactly the keys given, lets the input latch them, then polls.
    void poll(control::ManualCtrl& m, std::initializer_list<KeyCode> keys) {
        for (KeyCode k : {KeyCode::W, KeyCode::S, KeyCode::A, KeyCode::D})
            engine::Input::setKey(k, std::find(keys.begin(), keys.end(), k) != keys.end());
        frame();
        m.inputCheck();
    }
    int countStops(ActorCtrl& c) {
        c.STOP_MOVE.add(ActorCtrl::MoveHandler::Handler::fromCallable(
            [this](control::IActorCtrl*) { ++stops; }));
        return 0;
    }
    int stops = 0;
};

TEST_F(ManualControl, KeysGiveOneDirectionAndReleaseStopsOnce) {
    actor::Actor& h = mainHero({5, 0, 5});
    control::ManualCtrl& m = manual(h);
    ActorCtrl& c = ctrl(h);
    countStops(c);

    poll(m, {KeyCode::W, KeyCode::S});
    EXPECT_EQ(c.moveState(), ActorCtrl::MOVE_STATE_MOVE_DIR) << "opposite keys still move";
    EXPECT_EQ(c.accDir(), glm::vec3(0.0f)) << "but along no direction";

    poll(m, {KeyCode::W, KeyCode::D});
    EXPECT_EQ(c.moveState(), ActorCtrl::MOVE_STATE_MOVE_DIR);
    EXPECT_NEAR(c.accDir().x, std::sqrt(0.5f), 1e-4f);
    EXPECT_NEAR(c.accDir().z, std::sqrt(0.5f), 1e-4f);
    EXPECT_TRUE(c.isManualMoving());

    const int before = stops;
    poll(m, {});
    EXPECT_EQ(c.moveState(), ActorCtrl::MOVE_STATE_NONE);
    EXPECT_EQ(stops, before + 1);
    poll(m, {});
    poll(m, {});
    EXPECT_EQ(stops, before + 1) << "an idle keyboard stops the hero once";

    // Nor does it disturb the stick.
    m.setStickMove({-1, 0, 0});
    poll(m, {});
    EXPECT_EQ(c.moveState(), ActorCtrl::MOVE_STATE_MOVE_DIR);
    EXPECT_TRUE(m.isSeekingPath());
    m.setStickStop();
    EXPECT_EQ(c.moveState(), ActorCtrl::MOVE_STATE_NONE);
    EXPECT_FALSE(m.isSeekingPath());
}

TEST_F(ManualControl, RefusedInputChangesNothing) {
    actor::Actor& h = mainHero({5, 0, 5});
    control::ManualCtrl& m = manual(h);
    ActorCtrl& c = ctrl(h);
    struct Case {
        const char* what;
        std::function<void()> refuse, undo;
    };
    const Case cases[] = {
        {"input off", [&] { m.setInputEnable(false); }, [&] { m.setInputEnable(true); }},
        {"movement off", [&] { m.setMoveInputEnable(false); }, [&] { m.setMoveInputEnable(true); }},
        {"dead", [&] { h.isDead = true; }, [&] { h.isDead = false; }},
    };
    for (const Case& k : cases) {
        k.refuse();
        m.setStickMove({1, 0, 0});
        m.setMoveState(ActorCtrl::MOVE_STATE_MOVE_UP);
        EXPECT_EQ(c.moveState(), ActorCtrl::MOVE_STATE_NONE) << k.what;
        EXPECT_EQ(m.stickDir(), glm::vec3(0.0f)) << k.what;
        k.undo();
    }
}

// The hero leans into the wall at x = 14.8 with the stick pointing north-east: the first
// step after the wall hit runs along the wall to the north, the next one along the stick.
TEST_F(ManualControl, WallSlideTakesOneStepAlongTheWall) {
    actor::Actor& h = mainHero({14.5f, 0, 10});
    control::ManualCtrl& m = manual(h);
    ActorCtrl& c = ctrl(h);
    const glm::vec3 stick{1, 0, 1};

    m.setStickMove(stick);
    m.onHitCollider();
    EXPECT_NEAR(m.autoDir().x, 0, 1e-4f);
    EXPECT_NEAR(m.autoDir().z, 1, 1e-4f) << movementtest::fmtVec(m.autoDir());
    m.setStickMove(stick);
    EXPECT_NEAR(c.accDir().z, 1, 1e-4f) << "along the wall";
    EXPECT_NEAR(c.accDir().x, 0, 1e-4f);
    m.setStickMove(stick);
    EXPECT_GT(c.accDir().x, 0.5f) << "then along the stick again";

    // The same for keys held unchanged; other keys drop the slide.
    m.setStickStop();
    m.setMoveState(ActorCtrl::MOVE_STATE_MOVE_UP | ActorCtrl::MOVE_STATE_MOVE_RIGHT);
    m.onHitCollider();
    m.setMoveState(ActorCtrl::MOVE_STATE_MOVE_UP | ActorCtrl::MOVE_STATE_MOVE_RIGHT);
    EXPECT_NEAR(c.accDir().x, 0, 1e-4f);
    m.setMoveState(ActorCtrl::MOVE_STATE_MOVE_UP | ActorCtrl::MOVE_STATE_MOVE_RIGHT);
    EXPECT_GT(c.accDir().x, 0.5f);
    m.onHitCollider();
    m.setMoveState(ActorCtrl::MOVE_STATE_MOVE_RIGHT);
    EXPECT_NEAR(c.accDir().x, 1, 1e-4f) << "a new key state ignores the slide";

    // Away from walls there is no slide.
    place(h, {5, 0, 5});
    m.onHitCollider();
    EXPECT_EQ(m.autoDir(), glm::vec3(0.0f));
}

TEST_F(ManualControl, WalkOrdersAreHeardAlsoWhenRefused) {
    actor::Actor& h = mainHero({5, 0, 5});
    control::ManualCtrl& m = manual(h);
    ActorCtrl& c = ctrl(h);
    int attempts = 0;
    m.ATTEMPT_MOVE.add(
        control::ManualCtrl::ActorHandler::Handler::fromCallable([&](actor::Actor* who) {
            EXPECT_EQ(who, &h);
            ++attempts;
        }));

    m.setInputEnable(false);
    m.setMovePathDest(glm::vec3(8, 0, 5));
    EXPECT_EQ(attempts, 1);
    EXPECT_EQ(c.currentAction(), nullptr);
    EXPECT_TRUE(c.bufferedActions().empty());

    m.setInputEnable(true);
    m.setMovePathDest(glm::vec3(8, 0, 5));
    EXPECT_EQ(attempts, 2);
    ASSERT_TRUE(framesUntil([&] { return m.isSeekingPath(); }, 1.0f)) << "the walk started";
    ASSERT_TRUE(framesUntil([&] { return !m.isSeekingPath(); }, 3.0f)) << "and ended";
    EXPECT_LT(flatDistance(pos(h), {8, 0, 5}), 0.5f);
}

TEST_F(ManualControl, ModeSwitchesTurnEachOtherOffAndTellTheScripts) {
    actor::Actor& h = mainHero({5, 0, 5});
    control::ManualCtrl& m = manual(h);
    control::AiHero& ai = aiHero(h);
    ASSERT_EQ(m.mainAI(), &ai);

    struct Step {
        const char* what;
        std::function<void()> act;
        int mainType;
        bool hang, follow, collect;
        std::vector<std::string> events;
    };
    const Step steps[] = {
        {"follow on", [&] { m.setFollow(true); }, 2, false, true, false, {"UpdateHeroFollow true"}},
        {"hang on while following",
         [&] { m.setHang(true, "77", false); },
         1,
         true,
         false,
         false,
         {"UpdateHeroFollow false", "UpdateHeroHang true"}},
        {"hang on again", [&] { m.setHang(true, "77", false); }, 1, true, false, false, {}},
        {"collect on while hanging",
         [&] { m.setAutoCollect(true, "5"); },
         3,
         false,
         false,
         true,
         {"UpdateHeroHang false"}},
        {"collect on again switches it off",
         [&] { m.setAutoCollect(true, "5"); },
         0,
         false,
         false,
         false,
         {}},
        {"collect off while off", [&] { m.setAutoCollect(false, ""); }, 0, false, false, false, {}},
        {"switch hang",
         [&] { m.SwitchHang(true); },
         1,
         true,
         false,
         false,
         {"UpdateHeroHang true"}},
        {"reset", [&] { m.resetManual(true); }, 0, false, false, false, {"UpdateHeroHang false"}},
    };
    for (const Step& s : steps) {
        scripts->events.clear();
        s.act();
        EXPECT_EQ(ai.getMainType(), s.mainType) << s.what;
        EXPECT_EQ(m.isHang(), s.hang) << s.what;
        EXPECT_EQ(m.isFollow(), s.follow) << s.what;
        EXPECT_EQ(m.isCollect(), s.collect) << s.what;
        std::vector<std::string> events;
        for (const auto& e : scripts->events)
            if (e.rfind("UpdateHero", 0) == 0) events.push_back(e);
        EXPECT_EQ(events, s.events) << s.what;
    }

    // Hang mode follows the monsters of the ref; manual mode stops searching.
    m.setHang(true, "77", true);
    EXPECT_TRUE(aiOf(h).enableAutoFind);
    EXPECT_EQ(aiOf(h).AutoFindMonsterRef(), "77");
    EXPECT_TRUE(ai.IsAutoFindArea());
    m.setHang(false, "", false);
    EXPECT_FALSE(aiOf(h).enableAutoFind);
}

// A hero without automatic play (another kind of behaviour) still switches its flags and
// tells the scripts; nothing reaches a missing behaviour.
TEST_F(ManualControl, SwitchesWithoutAutomaticPlayChangeOnlyFlags) {
    actor::Actor& h = hero({5, 0, 5});
    control::ManualCtrl& m = manual(h);
    ASSERT_EQ(m.mainAI(), nullptr);
    m.setFollow(true);
    m.setHang(true, "", false);
    m.setAutoCollect(true, "");
    m.setCollect(true, 90);
    m.setHangPoint(nullptr);
    m.reachPlace({1, 0, 1}, {});
    m.targetDispose();
    EXPECT_TRUE(m.isCollect());
    EXPECT_EQ(m.getAIState(), -1);
    EXPECT_EQ(eventsLike("UpdateHero"),
              (std::vector<std::string>{"UpdateHeroFollow true", "UpdateHeroFollow false",
                                        "UpdateHeroHang true", "UpdateHeroHang false"}));
}

TEST_F(ManualControl, LeavingTheContactedNpcIsToldOnce) {
    actor::Actor& h = mainHero({5, 0, 5});
    control::ManualCtrl& m = manual(h);
    actor::Actor& npc = other(actor::ActorVo::TYPE_NPC, {8, 0, 5}, 40);
    aiOf(h).contactedActor = &npc;
    m.setInputEnable(false);

    m.inputCheck();
    EXPECT_TRUE(eventsLike("Leave_NPC").empty()) << "3 units away";
    place(h, {1, 0, 1});
    m.inputCheck();
    EXPECT_EQ(eventsLike("Leave_NPC").size(), 1u) << "more than 5 away, also with input off";
    EXPECT_EQ(aiOf(h).contactedActor.get(), nullptr);
    m.inputCheck();
    EXPECT_EQ(eventsLike("Leave_NPC").size(), 1u);
}

TEST_F(ManualControl, AimScoresKindsFirstThenDistanceThenWounds) {
    actor::Actor& h = mainHero({5, 0, 5});
    control::ManualCtrl& m = manual(h);
    ActorCtrl& c = ctrl(h);

    actor::Actor& near = other(actor::ActorVo::TYPE_MONSTER, {6, 0, 5}, 101);
    actor::Actor& player = other(actor::ActorVo::TYPE_PLAYER, {25, 0, 5}, 102);
    glm::vec3 dir = m.reAimNearestDirEnemy(nullptr, 30, {0, 0, 1});
    EXPECT_EQ(c.getLockTarget(), &player) << "a player 20 away outscores a monster 1 away";
    EXPECT_NEAR(dir.x, 1, 1e-4f);

    dir = m.reAimNearestDirEnemy(nullptr, 10, {0, 0, 1});
    EXPECT_EQ(c.getLockTarget(), &near) << "the player is out of range";

    // At equal distance a wounded monster wins over one at full hit points.
    actor::Actor& full = other(actor::ActorVo::TYPE_MONSTER, {5, 0, 8}, 103);
    actor::Actor& hurt = other(actor::ActorVo::TYPE_MONSTER, {5, 0, 2}, 104);
    hurt.actorVo->hp = 99;
    place(near, {5, 0, 20});
    m.reAimNearestDirEnemy(nullptr, 10, {});
    EXPECT_EQ(c.getLockTarget(), &hurt);
    EXPECT_NE(c.getLockTarget(), &full);

    // Without anyone in range the aim is the hero's facing and the lock stays.
    c.setLockTarget(&full);
    dir = m.reAimNearestEnemy(nullptr, 1);
    EXPECT_EQ(c.getLockTarget(), &full);
    EXPECT_NEAR(glm::length(dir - h.transform().forward()), 0, 1e-4f);
}

TEST_F(ManualControl, TargetCyclesThroughEnemiesInRange) {
    actor::Actor& h = mainHero({5, 0, 5});
    control::ManualCtrl& m = manual(h);
    ActorCtrl& c = ctrl(h);
    actor::Actor& better = other(actor::ActorVo::TYPE_MONSTER, {6, 0, 5}, 101);
    actor::Actor& second = other(actor::ActorVo::TYPE_MONSTER, {8, 0, 5}, 102);
    other(actor::ActorVo::TYPE_MONSTER, {20, 0, 5}, 103);  // out of range

    control::ManualCtrl::TargetRecord record;
    const actor::Actor* expected[] = {&better, &second, &second, &better};
    for (const actor::Actor* want : expected) {
        m.reAimNearestDirEnemy(&record, 5, {});
        EXPECT_EQ(c.getLockTarget(), want);
    }
    ASSERT_EQ(record.size(), 1u);
    EXPECT_EQ(record[0].get(), &better);
}

// An enemy aimed at and then destroyed leaves the record; an enemy made later where it lay in
// memory is a new one to aim at.
TEST_F(ManualControl, AnEnemyMadeWhereADestroyedOneLayIsAimedAt) {
    actor::Actor& h = mainHero({5, 0, 5});
    control::ManualCtrl& m = manual(h);
    ActorCtrl& c = ctrl(h);
    control::ManualCtrl::TargetRecord record;
    const actor::Actor* gone = &other(actor::ActorVo::TYPE_MONSTER, {6, 0, 5}, 101);
    m.reAimNearestDirEnemy(&record, 5, {});
    ASSERT_EQ(c.getLockTarget(), gone);
    c.setLockTarget(nullptr);
    // Enemies come and go until one is made at the address of the first (the allocator hands
    // a freed block out again soon, unless a checker holds freed blocks back).
    actor::Actor* next = nullptr;
    std::string id = "101";
    for (int64_t i = 0; i < 20 && next == nullptr; ++i) {
        aoi().leaveScene(id, true, true);
        frame();
        actor::Actor& made = other(actor::ActorVo::TYPE_MONSTER, {6, 0, 5}, 200 + i);
        id = made.actorVo->instId;
        if (&made == gone) next = &made;
    }
    ASSERT_EQ(record.size(), 1u);
    EXPECT_EQ(record[0].get(), nullptr) << "the destroyed one reads as absent";
    if (next == nullptr) GTEST_SKIP() << "no enemy was made at a freed address";
    m.reAimNearestDirEnemy(&record, 5, {});
    EXPECT_EQ(c.getLockTarget(), next) << "not taken for the destroyed one";
}

TEST_F(ManualControl, AnEmptySkillSlotIsLoggedAndQueuesNothing) {
    actor::Actor& h = mainHero({5, 0, 5});
    control::ManualCtrl& m = manual(h);
    m.attackBySkill(4);
    EXPECT_TRUE(log.contains("No Skill Index:4"));
    EXPECT_EQ(ctrl(h).currentAction(), nullptr);
    EXPECT_TRUE(ctrl(h).bufferedActions().empty());
}

TEST_F(ManualControl, ContactWalksToTheTargetAndRecordsIt) {
    actor::Actor& h = mainHero({5, 0, 5});
    control::ManualCtrl& m = manual(h);
    actor::Actor& npc = other(actor::ActorVo::TYPE_NPC, {9, 0, 5}, 40);
    m.setHang(true, "", false);
    m.contactTarget(&npc, foundation::ObjectArray{&npc});
    EXPECT_FALSE(m.isHang()) << "a contact ends hang play";
    EXPECT_EQ(ctrl(h).getLockTarget(), &npc);
    ASSERT_TRUE(framesUntil([&] { return aiOf(h).contactedActor.get() == &npc; }, 3.0f));
    EXPECT_LT(flatDistance(pos(h), pos(npc)), 1.5f);
    EXPECT_EQ(aiHero(h).getAIState(), control::AiHero::STATE_IDLE);
}

}  // namespace
