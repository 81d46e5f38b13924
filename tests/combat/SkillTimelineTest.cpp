/*
 * Plays small skill timelines on a real skill manager and compares which events fired, and at what
 * skill time, with the times written in the skill data. The fixture loads six skills and makes a
 * hero; a test starts one with play, steps it with run, and reads the firings back from the
 * recorders. The clock advances only in run, and both it and the list of firings keep growing
 * until a test clears them. Further tests cover pooled event trees, hit recovery, hit reaction
 * data and movement animation.
 */
#include <gtest/gtest.h>

#include <limits>
#include <set>
#include <string>
#include <vector>

#include "actor/ActorInterpreter.h"
#include "combat/SkillEffectProcess.h"
#include "combat/SkillTestSupport.h"

namespace {

using skilltest::SkillTest;

// Holds the hero and a borrowed pointer to the hero's skill manager. The skills differ in one
// trait each: 1 repeats, 2 compensates lag, 3 nests a child, 4 has no end, 5 mixes interrupt
// events, 6 nests interrupt events.
class SkillTimeline : public SkillTest {
protected:
    void SetUp() override {
        load({
            skilltest::skill(1, R"([{"type": "Flow", "name": "rep", "time": 0.5, "times": 3,
                                     "interval": 0.2}])"),
            skilltest::skill(2, R"([{"type": "Flow", "name": "lag", "time": 0.5,
                                     "lagCompensation": true},
                                    {"type": "Flow", "name": "plain", "time": 0.5}])"),
            skilltest::skill(3, R"([{"type": "Flow", "name": "parent", "time": 0.4, "children": [
                                       {"type": "Flow", "name": "child", "time": 0.1}]}])"),
            skilltest::skill(4, R"([{"type": "Flow", "name": "tick", "endLess": true,
                                     "interval": 0.25}])"),
            skilltest::skill(5, R"([{"type": "Flow", "name": "body", "time": 0.3},
                                    {"type": "Misc", "name": "atEnd", "executeWhenInter": true,
                                     "passTimeLine": true},
                                    {"type": "Misc", "name": "never", "passTimeLine": true},
                                    {"type": "Misc", "name": "both", "time": 0.1,
                                     "executeWhenInter": true}])"),
            skilltest::skill(6, R"([{"type": "Flow", "name": "outer", "executeWhenInter": true,
                                     "children": [{"type": "Flow", "name": "inner",
                                                   "executeWhenInter": true}]}])"),
        });
        hero = makeHero();
        m = &skillsOf(hero);
    }
    // Starts the configured skill with neither a target nor a position. The returned pointer lets
    // a test ask afterwards whether that very skill is still in progress.
    std::shared_ptr<combat::SkillVo> play(int32_t config) {
        auto skill = m->loadSkillTmp(config);
        m->executor.useSkillTest(skill, combat::SkillManager::initTargets(nullptr, {}));
        return skill;
    }
    // Each time lies in [want, want + slack].
    static void expectTimes(const std::vector<double>& got, const std::vector<double>& want,
                            double slack) {
        // The sizes must match before the loop indexes got; on a mismatch the assertion leaves
        // this helper only, and the calling test goes on.
        ASSERT_EQ(got.size(), want.size());
        for (std::size_t i = 0; i < want.size(); ++i) {
            // The clock is a sum of many small steps, so a firing that is on time may read a hair
            // below its nominal value.
            EXPECT_GE(got[i], want[i] - 1e-6) << i;
            EXPECT_LE(got[i], want[i] + slack) << i;
        }
    }
    actor::Actor* hero = nullptr;
    combat::SkillManager* m = nullptr;
};

TEST_F(SkillTimeline, ARepeatedEventFiresItsTimesIntervalApartThenTheSkillEnds) {
    auto skill = play(1);
    run(*m, 0.9);
    // The third firing is due at about 0.9 s, so the skill must still be running at this point.
    EXPECT_TRUE(m->executor.isInProgress(*skill));
    run(*m, 1.0);
    // The first step after 0.5 s, then every 0.2 s counted from that firing.
    expectTimes(firedAt("rep"), {0.5, 0.7, 0.9}, 0.025);
    EXPECT_FALSE(m->executor.isInProgress(*skill)) << "all three fired: done";
}

TEST_F(SkillTimeline, OnlineALagCompensatedEventFiresEarlierByTheMeasuredLag) {
    // The lag is set before the offline run too, so that run shows the mode switching compensation
    // off, not a lag of zero.
    lag->lagFix = 0.03f;
    play(2);
    run(*m, 0.6);
    expectTimes(firedAt("lag"), {0.5}, 0.015);  // offline: no compensation
    fired.clear();
    // The recorders read this clock by reference; starting it again at zero makes the second run's
    // times comparable with the first's.
    clock = 0;
    interpreter->mode = 1;
    play(2);
    run(*m, 0.6);
    // 0.5 s less the lag of 0.03 s gives 0.47 s. The slack of 0.015 s ends the window at 0.485 s,
    // so an uncompensated firing at 0.5 s would fail.
    expectTimes(firedAt("lag"), {0.47}, 0.015);
    expectTimes(firedAt("plain"), {0.5}, 0.015);
}

TEST_F(SkillTimeline, AChildsTimeCountsFromItsParentsStart) {
    play(3);
    run(*m, 0.7);
    expectTimes(firedAt("parent"), {0.4}, 0.015);
    // 0.4 s for the parent plus 0.1 s of its own gives 0.5 s. The slack is wider than the parent's
    // because parent and child can each come a frame late.
    expectTimes(firedAt("child"), {0.5}, 0.025);
}

TEST_F(SkillTimeline, AnEndlessEventKeepsItsSkillInProgressUntilCancelled) {
    auto skill = play(4);
    run(*m, 3.0);
    EXPECT_TRUE(m->executor.isInProgress(*skill));
    // The firings fall at 0, 0.25, 0.5 and so on up to 2.75 s, which makes twelve; one at 3.0 s
    // would be the thirteenth.
    EXPECT_EQ(firedAt("tick").size(), 12u) << "at 0 and every 0.25 s";
    m->forceInterrupt();
    EXPECT_FALSE(m->executor.isInProgress(*skill));
    const auto before = fired.size();
    run(*m, 1.0);
    EXPECT_EQ(fired.size(), before);
}

TEST_F(SkillTimeline, RunOnInterruptEventsFireAtTheEndAndAtACancel) {
    auto skill = play(5);
    run(*m, 0.5);
    // The event both fires at its own time of 0.1 s and not again at the natural end, while atEnd
    // has no place on the timeline and waits for the end.
    EXPECT_EQ(firedNames(), (std::vector<std::string>{"both", "body", "atEnd"}))
        << "the run-at-end event fires once when the skill ends by itself";
    EXPECT_FALSE(m->executor.isInProgress(*skill));

    fired.clear();
    play(5);
    run(*m, 0.2);
    m->forceInterrupt();
    // At 0.2 s, both has already fired at 0.1 s and body is not due until 0.3 s. The cancel then
    // runs the interrupt events in their listed order, so both appears a second time and body not
    // at all.
    EXPECT_EQ(firedNames(), (std::vector<std::string>{"both", "atEnd", "both"}))
        << "cancelled: every run-on-interrupt event fires, fired before or not";
    // An event that skips the timeline and does not run on interrupt has no way left to fire, in
    // either run.
    EXPECT_EQ(firedAt("never").size(), 0u);
}

TEST_F(SkillTimeline, ACancelDuringARepeatedEventsDelayRestartsItsCount) {
    auto skill = play(1);
    // The cancel at 0.3 s comes before the first firing at 0.5 s. The second use must then give
    // exactly three firings: none left over from the first use and none missing.
    run(*m, 0.3);
    m->forceInterrupt();
    play(1);
    run(*m, 1.5);
    EXPECT_EQ(firedAt("rep").size(), 3u);
}

TEST_F(SkillTimeline, ReUsingASkillInProgressRestartsItAsAnInterruption) {
    auto skill = play(5);
    run(*m, 0.2);
    fired.clear();
    // The same skill object is used again, not a newly loaded one, and this time with a position,
    // so the new input can be told from the old.
    m->executor.useSkillTest(skill, combat::SkillManager::initTargets(nullptr, {1, 0, 2}));
    EXPECT_EQ(firedNames(), (std::vector<std::string>{"atEnd", "both"}))
        << "the use in progress was interrupted";
    EXPECT_EQ(m->executor.currentSkillList.size(), 1u) << "one entry per skill";
    fired.clear();
    run(*m, 0.5);
    // Stepped once a frame: the timeline runs at its own pace, from the start.
    EXPECT_EQ(firedNames(), (std::vector<std::string>{"both", "body", "atEnd"}));
    // The clock was not reset: the restart came at 0.2 s and body is due 0.3 s into the timeline,
    // hence 0.5 s.
    expectTimes(firedAt("body"), {0.5}, 0.025);
    // The recorders are stored in order of event type, so index 0 is the recorder of type 0; at
    // throws if it received no input.
    EXPECT_EQ(recorders[0]->lastInputs.at(0).skillPos, glm::vec3(1, 0, 2)) << "the new input";
}

TEST_F(SkillTimeline, InterruptEventsAreListedDescendantsFirstFreshOrPooled) {
    // Reads the event names in list order, which is the order under test: the child inner must
    // come before its parent outer.
    auto names = [](const combat::SkillVo& s) {
        std::vector<std::string> out;
        for (const auto* p : s.excuteWhenInterrupt) out.push_back(p->skillEvt->name);
        return out;
    };
    const std::vector<std::string> order{"inner", "outer"};
    auto fresh = m->loadSkillTmp(6);
    EXPECT_EQ(names(*fresh), order);
    // A skill of the same configuration with pooling takes the disposed skill's trees.
    auto first = std::make_shared<combat::SkillVo>();
    first->initializeConfig(6, &m->executor, true, true);
    // The address of the first tree is kept as its identity; finding it again in the second skill
    // proves reuse, not an equal copy.
    const combat::SkillEffectProcess* trees = first->skillProcessList.front().get();
    first->dispose();
    auto second = std::make_shared<combat::SkillVo>();
    second->initializeConfig(6, &m->executor, true, true);
    EXPECT_EQ(second->skillProcessList.front().get(), trees) << "taken from the pool";
    EXPECT_EQ(names(*second), order);
    // A tree taken from the pool must point to its new skill, or its events would still act for
    // the disposed one.
    EXPECT_EQ(second->skillProcessList.front()->skillVo, second.get());
}

TEST_F(SkillTimeline, PooledTreesOfAReplacedTimelineAreNotReused) {
    auto first = std::make_shared<combat::SkillVo>();
    first->initializeConfig(6, &m->executor, true, true);
    const combat::SkillEffectProcess* trees = first->skillProcessList.front().get();
    first->dispose();
    // Loading a new table under the same id makes the pooled trees outdated: they still describe
    // outer and inner, not the event new.
    load({skilltest::skill(6, R"([{"type": "Flow", "name": "new"}])")});
    auto second = std::make_shared<combat::SkillVo>();
    second->initializeConfig(6, &m->executor, true, true);
    ASSERT_EQ(second->skillProcessList.size(), 1u);
    EXPECT_NE(second->skillProcessList.front().get(), trees);
    EXPECT_EQ(second->skillProcessList.front()->skillEvt->name, "new");
}

TEST_F(SkillTimeline, HitRecoveryIsHeldByTheSkillAndMinusOneHoldsItWithoutEnd) {
    auto skill = m->loadSkillTmp(1);
    journal.clear();
    m->executor.setHitRecovery(0.3f, skill.get());
    m->executor.setHitRecovery(-2, skill.get());
    m->executor.setHitRecovery(0, skill.get());
    // Only 0.3 reaches the controller. Neither -2 nor 0 leaves an entry, so they do not shorten
    // the recovery already held.
    EXPECT_EQ(actortest::only(journal, "ctrl.setHitRecover"),
              (actortest::Journal{"ctrl.setHitRecover(0.3, skill)"}));
    m->executor.setHitRecovery(-1, skill.get());
    // Here -1 stands for no end and arrives as infinity, which also replaces the 0.3 held before.
    EXPECT_EQ(ctrlOf(hero).recovery, std::numeric_limits<float>::infinity());
    EXPECT_EQ(ctrlOf(hero).locker.skillObject(), skill.get());
    // An interruption frees a recovery a skill holds.
    m->forceInterrupt();
    EXPECT_EQ(ctrlOf(hero).recovery, 0);
    // The test controller empties its locker once the recovery is down to zero, so both values
    // must change together.
    EXPECT_TRUE(ctrlOf(hero).locker.empty());
    // Remote players' hit recoveries come from the server.
    journal.clear();
    m->setMode(combat::SkillCommonData::SKILL_MODE_REMOTE);
    m->executor.setHitRecovery(1, skill.get());
    EXPECT_TRUE(actortest::only(journal, "ctrl.setHitRecover").empty());
}

TEST_F(SkillTimeline, AnEventOfATypeWithoutExecutorDoesNothing) {
    combat::SkillResourcesManager fresh;
    // A manager built on the spot has no executors registered, unlike the shared one the fixture
    // fills, so the lookup gives null.
    EXPECT_EQ(fresh.getFunction(combat::SkillEventType::STATE), nullptr);
    // No skill 404 is in the fixture's table; loading it still gives a skill object, only with an
    // empty process list.
    EXPECT_EQ(m->loadSkillTmp(404)->skillProcessList.size(), 0u) << "unknown configuration";
    auto skill = m->loadSkillTmp(404);
    m->executor.useSkillTest(skill, {});
    run(*m, 0.02);
    EXPECT_FALSE(m->executor.isInProgress(*skill)) << "a skill without timeline ends at once";
}

TEST_F(SkillTimeline, TheHitReactionOfADamageEventCopiesItsFieldsAndPicksASound) {
    combat::SkillEventDamage damage;
    damage.hitbackDis = 1.5f;
    damage.hitRespons = 2;
    damage.dmgDelay = 0.2f;
    damage.actDelay = 0.1f;
    damage.hitEffectId = 7;
    damage.hitEffectOffset = {0, 1, 0};
    damage.timeScale = 0.5f;
    damage.shakeFreq = 30;
    damage.soundId = {"a", "b", "c"};
    std::set<std::string> picked;
    // The sound is picked anew on each call. With three sounds and 200 even picks, the chance of
    // missing one is negligible.
    for (int i = 0; i < 200; ++i) picked.insert(m->executor.genSkillActionData(damage).soundId);
    EXPECT_EQ(picked, (std::set<std::string>{"a", "b", "c"}));
    const combat::SkillActionData data = m->executor.genSkillActionData(damage);
    // Some values change name on the way: hitbackDis becomes hitBackPower, dmgDelay becomes
    // bloodDelay and hitEffectOffset becomes hitEffectPos.
    EXPECT_EQ(data.hitBackPower, 1.5f);
    EXPECT_EQ(data.hitRespon, 2);
    EXPECT_EQ(data.bloodDelay, 0.2f);
    EXPECT_EQ(data.actDelay, 0.1f);
    EXPECT_EQ(data.hitEffectId, 7);
    EXPECT_EQ(data.hitEffectPos, glm::vec3(0, 1, 0));
    EXPECT_EQ(data.timeScale, 0.5f);
    EXPECT_EQ(data.shakeFreq, 30);
    EXPECT_EQ(data.hitFly, 0);
    damage.soundId.clear();
    // With no sounds to pick from, the result is an empty id.
    EXPECT_TRUE(m->executor.genSkillActionData(damage).soundId.empty());
}

TEST_F(SkillTimeline, TheAnimationStateOfIdleAndMoveSetsTheMovementAnimation) {
    journal.clear();
    m->executor.setAnimState(70, false, "none");
    m->executor.setAnimState(0, false, "none");
    m->executor.setAnimState(11, false, "none");
    // State 70 selects movement animation 0 and state 0 selects 1, each with a time of 0.2. State
    // 11 adds no entry, so other states leave the movement animation alone.
    EXPECT_EQ(actortest::only(journal, "ctrl.setMove"),
              (actortest::Journal{"ctrl.setMoveAnimIndex(0)", "ctrl.setMoveAnimation(0, 0.2)",
                                  "ctrl.setMoveAnimIndex(1)", "ctrl.setMoveAnimation(1, 0.2)"}));
}

}  // namespace
