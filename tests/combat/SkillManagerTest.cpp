#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "combat/SkillTestSupport.h"
#include "data/tpl/CTplSkill.h"
#include "net/G2C_Skill_CD.h"
#include "net/ZXStreamWriter.h"

namespace {

using combat::SkillManager;
using combat::SkillVo;
using skilltest::SkillTest;

class SkillManagerTest : public SkillTest {
protected:
    void SetUp() override {
        load({
            skilltest::skill(2001, R"([{"type": "Action", "comboWaitTime": 0.3,
                                        "skillCancelTime": 0.4}])"),
            skilltest::skill(2002, R"([{"type": "Action", "comboWaitTime": 0.6}])"),
            skilltest::skill(2003, R"([{"type": "Action", "comboWaitTime": 0.9}])"),
            skilltest::skill(3001, R"([{"type": "Action", "comboWaitTime": 0.2}])"),
            skilltest::skill(3002, R"([{"type": "Action", "comboWaitTime": 0.5}])"),
            skilltest::skill(4001, R"([{"type": "Flow", "name": "first", "endLess": true,
                                        "interval": 10},
                                       {"type": "Action", "skillCancelTime": 0.4}])"),
            skilltest::skill(4002, R"([{"type": "Flow", "name": "second"}])"),
        });
        row(2001, 1, "2002|2003");
        row(2002, 0);
        row(2003, 0);
        row(3001, 2, "3002");
        row(3002, 0);
        hero = makeHero();
        m = &skillsOf(hero);
        m->SKILL_USED.add(foundation::Delegate<void(combat::ISkillVo*)>::fromCallable(
            [this](combat::ISkillVo* s) { used.push_back(s->skillId()); }));
    }
    data::TplSkill& row(int32_t id, int32_t slot, const std::string& chain = "") {
        data::TplSkill& r = skillRows.add(id);
        r.config_id = id;
        r.slot_num = slot;
        r.ref_skill = chain;
        return r;
    }
    std::shared_ptr<const data::TplSkill> tpl(int32_t id) { return data::CTplSkill::GetTpl(id); }
    std::vector<int> listed() {
        std::vector<int> out;
        for (const auto& s : m->skillList) out.push_back(s ? s->skillId() : -1);
        return out;
    }
    void press(SkillVo* skill, int32_t cd = 0) {
        auto input = SkillManager::initTargets(nullptr, {});
        input[0].cd = cd;
        m->attemptUseSkill(skill, input);
    }
    actor::Actor* hero = nullptr;
    SkillManager* m = nullptr;
    std::vector<int32_t> used;
};

TEST_F(SkillManagerTest, SkillsTakeTheListPlaceOfTheirTemplatesSlot) {
    m->clearSkillList();
    EXPECT_EQ(m->addSkill(nullptr, true), nullptr);
    row(5, 5);
    m->addSkill(tpl(5), true);
    EXPECT_EQ(listed(), (std::vector<int>{-1, -1, -1, -1, 5})) << "empty entries up to slot 5";
    const std::shared_ptr<SkillVo> fifth = m->skillList[4];
    row(1, 1);
    SkillVo* first = m->addSkill(tpl(1), false);
    row(9, 0);
    m->addSkill(tpl(9), true);
    EXPECT_EQ(listed(), (std::vector<int>{1, -1, -1, -1, 5, 9})) << "no slot: appended";
    EXPECT_FALSE(first->enabled());
    row(6, 5);
    m->addSkill(tpl(6), true);
    EXPECT_TRUE(fifth->trash) << "the replaced skill is marked";
    m->replaceSkill(tpl(9), 1);
    EXPECT_EQ(listed(), (std::vector<int>{1, 9, -1, -1, 6, 9}));
    EXPECT_EQ(m->getDefaultSkill()->skillId(), 1);
    EXPECT_EQ(m->getSkillByIndex(4)->skillId(), 6);
    EXPECT_EQ(m->getSkillByIndex(7), nullptr) << "beyond the default slots in use";
    m->setInUseIndex({4, 0});
    EXPECT_EQ(m->getSkillByIndex(0)->skillId(), 6);
    EXPECT_EQ(m->getSkillByIndex(2), nullptr);
}

TEST_F(SkillManagerTest, AChainIsTheHeadAndOneMemberPerRefSkillId) {
    SkillVo* head = m->addSkill(tpl(2001), true);
    ASSERT_EQ(head->refSkillList.size(), 3u);
    EXPECT_EQ(head->refSkillList[0], head);
    EXPECT_EQ(head->refSkillList[1]->skillId(), 2002);
    EXPECT_EQ(head->refSkillList[2]->skillId(), 2003);
    EXPECT_TRUE(head->combo);
    EXPECT_TRUE(head->refSkillList[2]->combo);
    EXPECT_EQ(m->getSkillBySkillId(2003), head->refSkillList[2]) << "found in the chain";
    EXPECT_EQ(m->getAppendSkillBySkillId(2003), head->refSkillList[2]);
    for (const char* none : {"", "|"}) {
        row(7, 7, none);
        SkillVo* plain = m->addSkill(tpl(7), true);
        EXPECT_FALSE(plain->combo) << '"' << none << '"';
        EXPECT_TRUE(plain->refSkillList.empty());
    }
}

TEST_F(SkillManagerTest, PressesInsideTheWindowsWalkTheChainThenItRestarts) {
    SkillVo* head = m->addSkill(tpl(2001), true);
    for (int i = 0; i < 4; ++i) {
        press(head);
        run(*m, 0.1);
    }
    EXPECT_EQ(used, (std::vector<int32_t>{2001, 2002, 2003, 2001}));
    // While step k plays, the window is step k + 1's wait: 0.6 s after the head.
    EXPECT_NEAR(m->comboTimer, 0.6f - 0.1f, 1e-4);
    run(*m, 0.6);
    EXPECT_EQ(m->comboIndex, 0) << "the window ran out";
    press(head);
    EXPECT_EQ(used.back(), 2001) << "after the window: the head again";
    EXPECT_EQ(m->comboIndex, 1);
}

TEST_F(SkillManagerTest, AWindowOfALongerChainDoesNotReachPastAShorterOne) {
    SkillVo* longer = m->addSkill(tpl(2001), true);
    SkillVo* shorter = m->addSkill(tpl(3001), true);
    press(longer);
    press(longer);
    ASSERT_EQ(m->comboIndex, 2);
    press(shorter);
    EXPECT_EQ(used.back(), 3001) << "outside the pressed chain: its head";
    EXPECT_EQ(m->comboIndex, 1);
    EXPECT_NEAR(m->comboTimer, 0.5f, 1e-5) << "the window of its second step";
    press(shorter);
    EXPECT_EQ(used.back(), 3002);
}

TEST_F(SkillManagerTest, OfflineAUsePlaysAtOnceWithTheInputsCoolDown) {
    SkillVo* skill = m->addSkill(tpl(3002), true);
    int refreshed = 0;
    skill->CD_REFRESH.add(
        foundation::Delegate<void(SkillVo&)>::fromCallable([&](SkillVo&) { ++refreshed; }));
    std::vector<int32_t> attempts;
    m->SKILL_ATTEMPT_USE.add(foundation::Delegate<void(combat::ISkillVo*)>::fromCallable(
        [&](combat::ISkillVo* s) { attempts.push_back(s->skillId()); }));
    journal.clear();
    press(skill, 1200);
    EXPECT_EQ(attempts, (std::vector<int32_t>{3002}));
    EXPECT_EQ(used, (std::vector<int32_t>{3002}));
    EXPECT_TRUE(m->executor.isInProgress(*skill));
    EXPECT_FLOAT_EQ(skill->coolDown, 1.2f);
    EXPECT_EQ(refreshed, 1);
    EXPECT_EQ(skill->skillObjId, 0) << "counted only online";
    EXPECT_EQ(actortest::only(journal, "ctrl.setHitRecover"),
              (actortest::Journal{"ctrl.setHitRecover(0, net)"}))
        << "the wait for the server is over";
    EXPECT_FALSE(skill->getCanUse(hero)) << "cooling down";
    run(*m, 1.25);
    EXPECT_EQ(skill->coolDown, 0);
    EXPECT_EQ(refreshed, 2) << "and at 0";
    // A disabled skill or a dead actor asks nothing.
    skill->enabled(false);
    press(skill);
    skill->enabled(true);
    hero->isDead = true;
    press(skill);
    EXPECT_EQ(attempts.size(), 1u);
}

TEST_F(SkillManagerTest, OnlineAUseIsCountedAndSentAndPlaysOnlyOnTheEcho) {
    interpreter->mode = 1;
    SkillVo* skill = m->addSkill(tpl(3002), true);
    press(skill);
    EXPECT_EQ(skill->skillObjId, 1);
    press(skill);
    EXPECT_EQ(lag->calls, (actortest::Journal{"send 3002 use 1", "send 3002 use 2"}));
    EXPECT_TRUE(used.empty());
    EXPECT_FALSE(m->executor.isInProgress(*skill));
    logs.clear();
    m->attemptUseSkill(skill, {});
    EXPECT_EQ(skill->skillObjId, 2) << "an online use without input is refused";
    EXPECT_TRUE(logs.contains("an online use needs an input entry"));
    // The echo plays it; the cancel window is the timeline's less the measured lag. The head
    // takes slot 1, the first entry, where 3002 stood: the test keeps 3002 alive.
    const std::shared_ptr<SkillVo> held = skill->shared_from_this();
    SkillVo* head = m->addSkill(tpl(2001), true);
    ASSERT_EQ(m->skillList.front().get(), head);
    m->useSkill(head, SkillManager::initTargets(nullptr, {}), false);
    lag->lagFix = 0.03f;
    m->useSkill(head, SkillManager::initTargets(nullptr, {}), false);
    EXPECT_NEAR(m->skillCancelTime, 0.4f - 0.03f, 1e-6);
    // Any other mode goes no further than the request.
    interpreter->mode = 2;
    press(skill);
    EXPECT_EQ(skill->skillObjId, 2);
}

TEST_F(SkillManagerTest, ARemotePlayersEchoInterruptsWhatItPlays) {
    m->setMode(combat::SkillCommonData::SKILL_MODE_REMOTE);
    SkillVo* first = m->addSkill(tpl(2002), true);
    SkillVo* second = m->addSkill(tpl(3001), true);
    m->useSkill(first, SkillManager::initTargets(nullptr, {}), false);
    journal.clear();
    m->useSkill(second, SkillManager::initTargets(nullptr, {}), false);
    EXPECT_FALSE(m->executor.isInProgress(*first));
    EXPECT_TRUE(m->executor.isInProgress(*second));
    EXPECT_EQ(actortest::only(journal, "ctrl.cancelDrift").size(), 1u);
    hero->isDead = true;
    m->useSkill(first, SkillManager::initTargets(nullptr, {}), false);
    EXPECT_FALSE(m->executor.isInProgress(*first)) << "not for the dead";
}

TEST_F(SkillManagerTest, UsabilityGoesByCastTypeManaCoolDownAndTheEnabledFlag) {
    row(11, 1).slot_idx = 3;
    row(12, 2).slot_idx = 1;
    data::TplSkill& never = row(13, 3);
    never.slot_idx = 0;
    never.cast_type = 2;
    row(14, 4).slot_idx = 99999;
    for (int id : {11, 12, 13, 14}) m->addSkill(tpl(id), true);
    EXPECT_EQ(m->getCanUseSkill()->skillId(), 12) << "the smallest slot_idx that is usable";
    m->getSkillBySkillId(12)->setCDTime(1);
    EXPECT_EQ(m->getCanUseSkill()->skillId(), 11);
    m->getSkillBySkillId(11)->enabled(false);
    EXPECT_EQ(m->getCanUseSkill(), nullptr) << "cast type 2 and slot_idx 99999 never";
    // Mana.
    row(15, 5).mp = 30;
    SkillVo* costly = m->addSkill(tpl(15), true);
    hero->actorVo->mp = 29;
    EXPECT_FALSE(costly->getCanUse(hero));
    hero->actorVo->mp = 30;
    EXPECT_TRUE(costly->getCanUse(hero));
}

TEST_F(SkillManagerTest, AutomaticPlayTakesItsHandUpListOrElseTheSkillList) {
    for (int id : {21, 22, 23}) row(id, id - 20);
    for (int id : {21, 22, 23}) m->addSkill(tpl(id), true);
    EXPECT_EQ(m->getCanUseSkillExcept({})->skillId(), 21);
    EXPECT_EQ(m->getCanUseSkillExcept({m->getSkillBySkillId(21)})->skillId(), 22);
    m->SetHandupSkillList("23;22");
    EXPECT_EQ(m->handUpSkillList, (std::vector<int32_t>{23, 22}));
    EXPECT_EQ(m->getCanUseSkillExcept({})->skillId(), 23);
    m->getSkillBySkillId(23)->setCDTime(5);
    m->getSkillBySkillId(22)->setCDTime(5);
    EXPECT_EQ(m->getCanUseSkillExcept({}), nullptr) << "only the hand-up list then";
    SkillVo* head = m->addSkill(tpl(2001), true);
    m->SetHandupSkillList("2001");
    EXPECT_EQ(m->getCanUseSkillExcept({}), nullptr) << "no combo skills";
    EXPECT_TRUE(head->combo);
}

TEST_F(SkillManagerTest, TheServersCoolDownComesInMillisecondsAndRefreshes) {
    SkillVo* skill = m->addSkill(tpl(2002), true);
    int refreshed = 0;
    skill->CD_REFRESH.add(
        foundation::Delegate<void(SkillVo&)>::fromCallable([&](SkillVo&) { ++refreshed; }));
    net::MemoryStreamEx body;
    net::Utils::ZXStreamWriter::writeStr(body, "2002");
    net::Utils::ZXStreamWriter::writeInt32(body, 3500);
    net::G2C_Skill_CD message;
    message.unpackFormBuffer(body.bytes());
    hero->RequestAction(message);
    EXPECT_FLOAT_EQ(skill->coolDown, 3.5f);
    EXPECT_EQ(refreshed, 1);
    // A skill the actor lacks is added for it.
    message.skillId = "3001";
    hero->RequestAction(message);
    ASSERT_NE(m->getSkillBySkillId(3001), nullptr);
    EXPECT_FLOAT_EQ(m->getSkillBySkillId(3001)->coolDown, 3.5f);
}

// Each way a cool-down is set, at its frame, and the frames after it: every listed skill's
// cool-down and refresh count are those of a walk over every skill in list order each frame,
// which the test keeps beside the manager. A skill's refresh handler may set a cool-down while
// the manager walks (`then`: when the skill `of` reaches 0 the first time, `on` is set).
TEST_F(SkillManagerTest, CoolDownsCountDownAsAWalkOverEverySkillEachFrameWould) {
    enum class Way { Use, Script, Server };
    struct Set {
        int frame;
        int skill;  // 0, 1 or 2: list places 1 to 3
        Way way;
        float seconds;
    };
    struct Then {
        int of = -1;
        int on = -1;
        float seconds = 0;
    };
    struct Case {
        const char* what;
        std::vector<Set> sets;
        Then then;
    };
    const std::vector<Case> cases = {
        {"uses, the second after the first ran out",
         {{0, 0, Way::Use, 0.3f}, {40, 1, Way::Use, 0.25f}},
         {}},
        {"scripts, one again after all had run out",
         {{5, 1, Way::Script, 0.2f}, {6, 2, Way::Script, 0.05f}, {50, 1, Way::Script, 0.1f}},
         {}},
        {"the server's, two in one frame",
         {{3, 2, Way::Server, 0.4f}, {3, 0, Way::Server, 0.1f}},
         {}},
        {"below and at zero, then above",
         {{2, 1, Way::Script, -1.0f}, {4, 0, Way::Script, 0.0f}, {30, 0, Way::Script, 0.1f}},
         {}},
        {"a refresh handler sets a skill the walk has passed",
         {{0, 2, Way::Script, 0.1f}},
         {2, 0, 0.2f}},
        {"a refresh handler sets its own skill again", {{0, 2, Way::Script, 0.1f}}, {2, 2, 0.15f}},
    };
    for (int id : {51, 52, 53}) row(id, id - 50);
    const float dt = 1.0f / 60.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m->clearSkillList();
        std::vector<SkillVo*> skills;
        for (int id : {51, 52, 53}) skills.push_back(m->addSkill(tpl(id), true));
        std::vector<float> walked(3, 0.0f);
        std::vector<int> refreshed(3, 0), expected(3, 0);
        bool thenDone = false;
        for (int i = 0; i < 3; ++i)
            skills[i]->CD_REFRESH.add(
                foundation::Delegate<void(SkillVo&)>::fromCallable([&, i](SkillVo& s) {
                    ++refreshed[i];
                    if (i == c.then.of && !thenDone && s.coolDown == 0) {
                        thenDone = true;
                        skills[c.then.on]->setCDTime(c.then.seconds);
                    }
                }));
        bool walkThenDone = false;
        for (int frame = 0; frame < 90; ++frame) {
            for (const Set& set : c.sets) {
                if (set.frame != frame) continue;
                SkillVo* skill = skills[set.skill];
                const auto ms = static_cast<int32_t>(std::lround(set.seconds * 1000));
                if (set.way == Way::Use) {
                    press(skill, ms);
                } else if (set.way == Way::Server) {
                    net::MemoryStreamEx body;
                    net::Utils::ZXStreamWriter::writeStr(body, std::to_string(skill->skillId()));
                    net::Utils::ZXStreamWriter::writeInt32(body, ms);
                    net::G2C_Skill_CD message;
                    message.unpackFormBuffer(body.bytes());
                    hero->RequestAction(message);
                } else {
                    skill->setCDTime(set.seconds);
                }
                walked[set.skill] =
                    set.way == Way::Script ? set.seconds : static_cast<float>(ms) / 1000.0f;
                ++expected[set.skill];
            }
            m->update(dt);
            for (int i = 0; i < 3; ++i) {
                if (walked[i] <= 0) continue;
                walked[i] -= dt;
                if (walked[i] > 0) continue;
                walked[i] = 0;
                ++expected[i];
                if (i == c.then.of && !walkThenDone) {
                    walkThenDone = true;
                    walked[c.then.on] = c.then.seconds;
                    ++expected[c.then.on];
                }
            }
            for (int i = 0; i < 3; ++i) {
                ASSERT_EQ(skills[i]->coolDown, walked[i]) << "skill " << i << ", frame " << frame;
                ASSERT_EQ(refreshed[i], expected[i]) << "skill " << i << ", frame " << frame;
            }
        }
    }
}

// A skill that left the list (replaced in its slot, or its manager cleared or gone) is not
// counted down any more, and setting its cool-down later reaches no manager.
TEST_F(SkillManagerTest, ASkillOutOfTheListIsNotCountedAndOutlivesItsManager) {
    row(61, 1);
    row(62, 1);
    const std::shared_ptr<SkillVo> replaced = m->addSkill(tpl(61), true)->shared_from_this();
    replaced->setCDTime(1);
    run(*m, 0.1);
    EXPECT_NEAR(replaced->coolDown, 0.9f, 1e-4);
    const std::shared_ptr<SkillVo> second = m->addSkill(tpl(62), true)->shared_from_this();
    ASSERT_TRUE(replaced->trash);
    replaced->setCDTime(1);
    const std::shared_ptr<SkillVo> cleared = m->replaceSkill(tpl(61), 0)->shared_from_this();
    second->setCDTime(1);
    cleared->setCDTime(1);
    m->clearSkillList();
    run(*m, 0.5);
    EXPECT_EQ(replaced->coolDown, 1.0f);
    EXPECT_EQ(second->coolDown, 1.0f);
    EXPECT_EQ(cleared->coolDown, 1.0f);
    std::shared_ptr<SkillVo> outlived;
    {
        SkillManager own;
        own.init(hero);
        outlived = own.addSkill(tpl(61), true)->shared_from_this();
        outlived->setCDTime(0.5f);
        own.update(0.1f);
        EXPECT_NEAR(outlived->coolDown, 0.4f, 1e-6);
    }
    outlived->setCDTime(2);  // the manager is gone: under the address sanitizer, no use of it
    EXPECT_EQ(outlived->coolDown, 2.0f);
}

TEST_F(SkillManagerTest, TheCoolDownFractionStaysInZeroToOne) {
    row(31, 1).cd = 2000;
    row(32, 2).cd = 0;
    SkillVo* timed = m->addSkill(tpl(31), true);
    SkillVo* untimed = m->addSkill(tpl(32), true);
    timed->setCD(1000, 1000);
    EXPECT_FLOAT_EQ(timed->getCDPercent(), 0.5f);
    timed->setCD(5000, 1000);
    EXPECT_FLOAT_EQ(timed->getCDPercent(), 1.0f) << "a server cool-down longer than the row's";
    timed->setCDTime(-1);
    EXPECT_FLOAT_EQ(timed->getCDPercent(), 0.0f);
    untimed->setCD(3000, 1000);
    EXPECT_FLOAT_EQ(untimed->getCDPercent(), 0.0f) << "no cd in the row";
}

TEST_F(SkillManagerTest, AScriptedQueuePlaysEachAfterThePreviousCancelTime) {
    SkillManager::playSkillQueue({4001, 4002}, hero, nullptr);
    auto playing = [&] {
        std::vector<int32_t> configs;
        for (const auto& s : m->executor.currentSkillList)
            configs.push_back(s->skillInfo ? s->skillInfo->skillConfigId : 0);
        return configs;
    };
    step(0.05);
    step(0.05);
    EXPECT_EQ(playing(), (std::vector<int32_t>{4001}));
    stepFor(0.2, 0.05);
    EXPECT_EQ(playing(), (std::vector<int32_t>{4001}));
    stepFor(0.3, 0.05);
    EXPECT_EQ(playing().size(), 1u) << "the second played and ended at once";
    EXPECT_EQ(firedAt("second").size(), 1u);
}

TEST_F(SkillManagerTest, AClearedSkillLeavesTheRunnerAndItsTreesGoToThePool) {
    SkillVo* skill = m->addSkill(tpl(2002), true);
    m->useSkill(skill, SkillManager::initTargets(nullptr, {}), false);
    ASSERT_EQ(m->executor.currentSkillList.size(), 1u);
    const auto* trees = skill->skillProcessList.front().get();
    m->clearSkillList();
    EXPECT_TRUE(m->executor.currentSkillList.empty());
    run(*m, 0.1);
    SkillVo* again = m->addSkill(tpl(2002), true);
    EXPECT_EQ(again->skillProcessList.front().get(), trees);
}

TEST_F(SkillManagerTest, TheHerosCoolDownsOutliveARebuild) {
    hero->updateSkill({2002, 1});
    ASSERT_NE(m->getSkillBySkillId(2002), nullptr);
    m->getSkillBySkillId(2002)->setCDTime(2.5f);
    hero->dispose(0);
    actor::Actor* next = makeHero(2);
    next->updateSkill({2002, 1});
    EXPECT_FLOAT_EQ(skillsOf(next).getSkillBySkillId(2002)->coolDown, 2.5f);
}

}  // namespace
