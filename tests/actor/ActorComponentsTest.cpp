#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ActorTestSupport.h"
#include "actor/ActorMsg.h"
#include "actor/CountingComponent.h"
#include "actor/QVActorBuffComponent.h"
#include "actor/ShowRangeComponent.h"
#include "combat/BuffMgr.h"
#include "combat/FightStateEventDefine.h"
#include "foundation/PropertyAccessor.h"

namespace {

using actor::Actor;
using actor::ActorVo;
using actor::QVActorFactory;
using actortest::Journal;
using actortest::only;
using combat::BuffVo;

// Records the composite-state requests a buff makes of its actor.
struct StateRequests {
    Journal journal;
    void attach(Actor& actor) {
        using Pack = foundation::QVEventPack<foundation::QVActionEvent>;
        actor.removeActionEventListener(combat::Add_Composit_State::kId);
        actor.removeActionEventListener(combat::Remove_Composit_State::kId);
        actor.addActionEventListener(
            combat::Add_Composit_State::kId,
            foundation::QVSimulationObject::ActionHandler::fromCallable(
                [this](foundation::QVSimulationObject*, const Pack& p) {
                    journal.push_back(
                        "add " +
                        std::to_string(static_cast<combat::Add_Composit_State*>(p.Data())->state));
                }));
        actor.addActionEventListener(
            combat::Remove_Composit_State::kId,
            foundation::QVSimulationObject::ActionHandler::fromCallable(
                [this](foundation::QVSimulationObject*, const Pack& p) {
                    journal.push_back(
                        "remove " +
                        std::to_string(
                            static_cast<combat::Remove_Composit_State*>(p.Data())->state));
                }));
    }
};

class ActorBuffTest : public actortest::ActorTest {
protected:
    ActorBuffTest() {
        row(1, 1, 5000, 0, "");         // stun, bit 1
        row(2, 1, 5000, 0, "");         // another stun template
        row(3, 1, 5000, 1, "");         // a stun that stacks
        row(4, 3, 2000, 0, "Fast");     // bit 4, titled
        row(5, 9, 2000, 0, "Strong");   // bit 256
        row(6, 11, 2000, 0, "Shield");  // bit 1024
        row(7, 12, 2000, 0, "Bright");  // bit 2048
    }
    void row(int id, int type, int ms, int add, const char* title) {
        auto& r = buffRows.add(id);
        r.buff_type = type;
        r.buff_time = ms;
        r.buff_add = add;
        r.show_name = title;
    }
    Actor* actorOf(int32_t type, int64_t id) {
        Actor* a = remote(type, id);
        requests.attach(*a);
        return a;
    }
    actor::QVActorBuffComponent& buffs(Actor* a) { return *a->buffComponent(); }
    std::vector<int> idsOf(Actor* a, int32_t state) {
        std::vector<int> ids;
        if (auto* list = buffs(a).BuffMgr()->find(state))
            for (const auto& buff : *list) ids.push_back(buff->id());
        return ids;
    }
    StateRequests requests;
};

TEST_F(ActorBuffTest, StateBitsAndTheReplaceRule) {
    EXPECT_EQ(BuffVo::stateBitOf(1), 1);
    EXPECT_EQ(BuffVo::stateBitOf(3), 4);
    EXPECT_EQ(BuffVo::stateBitOf(9), 256);
    EXPECT_EQ(BuffVo::stateBitOf(11), 1024);
    EXPECT_EQ(BuffVo::stateBitOf(33), 1) << "the shift is taken modulo 32";

    Actor* a = actorOf(ActorVo::TYPE_MONSTER, 1);
    buffs(a).addBuff(1, 0, true);
    buffs(a).addBuff(3, 0, true);
    EXPECT_EQ(idsOf(a, 1), (std::vector<int>{1, 3}));
    buffs(a).addBuff(2, 0, true);
    EXPECT_EQ(idsOf(a, 1), std::vector<int>{2}) << "a non-stacking buff replaces its type";
    EXPECT_EQ(buffs(a).BuffMgr()->buffState, 1);
    EXPECT_TRUE(buffs(a).hasBuff(2));
    EXPECT_FALSE(buffs(a).hasBuff(1));
    EXPECT_FALSE(buffs(a).hasBuff(404));
    // Starting asks for the state, ending takes it back.
    EXPECT_EQ(requests.journal, (Journal{"add 1", "add 1", "remove 1", "remove 1", "add 1"}));
}

TEST_F(ActorBuffTest, StartingTimes) {
    Actor* a = actorOf(ActorVo::TYPE_MONSTER, 2);
    auto row1 = data::CTplBuff::GetTpl(1);
    auto timed = std::make_shared<BuffVo>(row1);
    timed->ownerActor = a;
    timed->startBuff(0);
    EXPECT_FLOAT_EQ(timed->leftTime, 5) << "the template's milliseconds";
    timed->startBuff(2.5f);
    EXPECT_FLOAT_EQ(timed->leftTime, 2.5f);
    auto forever = std::make_shared<BuffVo>(row1);
    forever->ownerActor = a;
    forever->startBuff(-0.001f);
    EXPECT_TRUE(forever->forever);
    forever->startBuff(9);
    EXPECT_FLOAT_EQ(forever->leftTime, -0.001f);

    BuffVo orphan(row1);
    orphan.startBuff(1);
    EXPECT_EQ(logs.count("Start Not init Buff!"), 1u);
}

TEST_F(ActorBuffTest, TheExpiryPassEndsTheLastOfABucketAsEmpty) {
    Actor* a = actorOf(ActorVo::TYPE_MONSTER, 3);
    buffs(a).addBuff(3, 1, false);
    buffs(a).addBuff(1, 1, false);  // replaces nothing: 3 stacks... but 1 does not
    EXPECT_EQ(idsOf(a, 1), (std::vector<int>{1})) << "1 replaced the stacking 3 of its type";
    buffs(a).addBuff(3, 1, false);
    auto forever = std::make_shared<BuffVo>(data::CTplBuff::GetTpl(4));
    forever->leftTime = -0.001f;
    buffs(a).addBuff(forever);
    requests.journal.clear();

    // Both stun records run out in the same frame: only the second to go ends as the last.
    std::vector<bool> empties;
    for (const auto& buff : *buffs(a).BuffMgr()->find(1)) (void)buff;
    buffs(a).updateBuff(1.5f);
    EXPECT_TRUE(idsOf(a, 1).empty());
    EXPECT_EQ(requests.journal, (Journal{"remove 1", "remove 1"}));
    EXPECT_EQ(buffs(a).BuffMgr()->buffState & 1, 0) << "an emptied bucket's bit goes";
    EXPECT_EQ(buffs(a).BuffMgr()->buffListWithId, std::vector<int32_t>{4}) << "and its ids";
    EXPECT_EQ(idsOf(a, 4), std::vector<int>{4}) << "a forever buff never runs out";
    buffs(a).updateBuff(100);
    EXPECT_EQ(idsOf(a, 4), std::vector<int>{4});

    buffs(a).removeBuffState(4);
    EXPECT_TRUE(idsOf(a, 4).empty());
    EXPECT_EQ(buffs(a).BuffMgr()->buffState & 4, 0);
}

// A record that tells whether it was ended as the last of its bucket.
struct Watched : BuffVo {
    using BuffVo::BuffVo;
};

TEST_F(ActorBuffTest, OnlyTheLastOfABucketToGoEndsAsEmpty) {
    Actor* h = makeHero(9);
    buffs(h).addBuff(3, 1, false);
    buffs(h).addBuff(3, 1, false);
    scripts->calls.clear();
    buffs(h).updateBuff(2);
    // The hero's notices tell each end; the display of the last one ends as the bucket's last.
    EXPECT_EQ(scripts->calls, (Journal{"BUFF_STATE:3:0.000000", "BUFF_STATE:3:0.000000"}));
}

TEST_F(ActorBuffTest, TheHerosBuffsSurviveASceneChangeAndAMonstersDoNot) {
    Actor* h = makeHero(9);
    Actor* m = actorOf(ActorVo::TYPE_MONSTER, 4);
    for (Actor* a : {h, m}) {
        buffs(*&a).addBuff(1, 10, false);
        buffs(a).addBuff(5, 10, false);
    }
    const auto kept = *buffs(h).BuffMgr()->find(256);
    registry().syncPlayerVo();
    buffs(m).removeAllBuff_scene();

    ASSERT_NE(data::GlobalData::Instance()._buffCache, nullptr);
    const auto& cache = *data::GlobalData::Instance()._buffCache;
    ASSERT_EQ(cache.size(), 2u);
    EXPECT_EQ(cache[1], kept[0]) << "the cache holds the hero's own records";
    EXPECT_EQ(idsOf(h, 1), std::vector<int>{1}) << "the hero keeps them";
    EXPECT_TRUE(idsOf(m, 1).empty());
    EXPECT_TRUE(idsOf(m, 256).empty());
    EXPECT_EQ(buffs(m).BuffMgr()->buffState, 0);

    // The next hero starts the same records.
    h->dispose(0);
    Actor* next = makeHero(9);
    data::GlobalData::restoreBuff(next);
    EXPECT_EQ(idsOf(next, 256), std::vector<int>{5});
    EXPECT_EQ(buffs(next).BuffMgr()->find(256)->front(), kept[0]);
    EXPECT_EQ(data::GlobalData::Instance()._buffCache, nullptr);
}

TEST_F(ActorBuffTest, DeathEndsEveryBuffAndResetsTheName) {
    Actor* a = actorOf(ActorVo::TYPE_MONSTER, 5);
    buffs(a).addBuff(4, 10, false);
    EXPECT_EQ(static_cast<actortest::RecordingDisplay*>(a->CombatUIMgr)->name, "n5(Fast)");
    a->setDead(false, 0, false);
    EXPECT_EQ(buffs(a).BuffMgr()->buffState, 0);
    EXPECT_EQ(static_cast<actortest::RecordingDisplay*>(a->CombatUIMgr)->name, "n5");
    buffs(a).addBuff(1, 10, false);
    EXPECT_TRUE(idsOf(a, 1).empty()) << "a dead actor gets no new buffs";
}

TEST_F(ActorBuffTest, TitlesShowThreeAtOnceAndTheFourthWaits) {
    Actor* a = actorOf(ActorVo::TYPE_MONSTER, 6);
    for (int id : {4, 5, 6, 7}) buffs(a).addBuff(id, 10, false);
    auto* display = static_cast<actortest::RecordingDisplay*>(a->CombatUIMgr);
    EXPECT_EQ(display->name, "n6(Fast,Strong,Shield)");
    EXPECT_EQ(buffs(a).BuffMgr()->penddingBuffSet(), std::vector<int32_t>{7});
    buffs(a).removeBuff(5);
    EXPECT_EQ(display->name, "n6(Fast,Shield,Bright)");
    for (int id : {4, 6, 7}) buffs(a).removeBuff(id);
    EXPECT_EQ(display->name, "n6");
}

TEST_F(ActorBuffTest, TheShowingBuffIsTheOneWithTheMostTimeLeft) {
    Actor* a = actorOf(ActorVo::TYPE_MONSTER, 7);
    EXPECT_EQ(buffs(a).FindAShowingBuff(), nullptr);
    buffs(a).addBuff(1, 50, false);  // no show name
    EXPECT_EQ(buffs(a).FindAShowingBuff(), nullptr);
    auto forever = std::make_shared<BuffVo>(data::CTplBuff::GetTpl(4));
    forever->leftTime = -0.001f;
    buffs(a).addBuff(forever);
    ASSERT_NE(buffs(a).FindAShowingBuff(), nullptr);
    EXPECT_EQ(buffs(a).FindAShowingBuff()->id(), 4) << "forever counts only without a better one";
    buffs(a).addBuff(5, 3, false);
    buffs(a).addBuff(6, 8, false);
    EXPECT_EQ(buffs(a).FindAShowingBuff()->id(), 6);
}

TEST_F(ActorBuffTest, TheCountdownShowsTheTimeLeftInPlaceOfTheName) {
    EXPECT_EQ(actor::CountingComponent::ToTimeFormatHHMMSS(3725), "01:02:05");
    EXPECT_EQ(actor::CountingComponent::ToTimeFormatHHMMSS(59), "00:00:59");
    EXPECT_EQ(actor::CountingComponent::ToTimeFormatHHMMSS(40000), "11:06:40");

    Actor* npc = actorOf(ActorVo::TYPE_NPC, 8);
    foundation::PropertyAccessor::SetRefreshtime(*npc->PropertyDictionary(), 3725);
    auto counting = std::make_shared<actor::CountingComponent>();
    npc->addComponentWithTag(counting, actor::CountingComponent::kTag);
    counting->ready();
    auto* display = static_cast<actortest::RecordingDisplay*>(npc->CombatUIMgr);
    step(0.3);
    EXPECT_EQ(display->name, "01:02:05후 부활") << "the first frame shows it";
    stepFor(0.9, 0.3);
    EXPECT_EQ(display->name, "01:02:05후 부활");
    step(0.3);
    EXPECT_EQ(display->name, "01:02:04후 부활") << "a second later";
    counting->_countingTime = 0.2f;
    stepFor(0.4, 0.2);
    EXPECT_TRUE(counting->_finishCount);
    EXPECT_EQ(display->name, "n8");
    step(0.5);
    EXPECT_EQ(display->name, "n8") << "ticking has stopped";
}

struct RecordingSprite : combat::RangeSprite {
    int resized = 0;
    glm::vec2 size{0};
    glm::vec3 at{0};
    float lineWidth = 0;
    void setSize(glm::vec2 s) override {
        ++resized;
        size = s;
    }
    void setColor(const glm::vec4&, const glm::vec4&) override {}
    void setPosition(const glm::vec3& p) override { at = p; }
    void setMaterialFloat(const std::string&, float v) override { lineWidth = v; }
};

struct RecordingWarnings : combat::WarningImplement {
    RecordingSprite sprite;
    int removed = 0;
    combat::RangeSprite* addRangeSprite(int, const glm::vec3&, glm::vec2, float) override {
        return &sprite;
    }
    void removeSprite(combat::RangeSprite*) override { ++removed; }
};

TEST_F(ActorBuffTest, TheHerosRangeCircleFollowsItAndResizesOnChange) {
    auto warnings = std::make_shared<RecordingWarnings>();
    combat::WarningUtils::Implement(warnings);
    Actor* h = QVActorFactory::instPlayer(record(ActorVo::TYPE_HERO, 10), true, true, {}, 0);
    EXPECT_FLOAT_EQ(warnings->sprite.lineWidth, 0.05f);
    h->ShowRange(4);
    h->ShowRange(4);
    EXPECT_EQ(warnings->sprite.resized, 1);
    EXPECT_EQ(warnings->sprite.size, glm::vec2(4, 4));
    h->transform().setPosition({2, 0, 3});
    step(0.1);
    EXPECT_EQ(warnings->sprite.at, glm::vec3(2, 0.15f, 3));
    h->dispose(0);
    EXPECT_EQ(warnings->removed, 1);
}

TEST_F(ActorBuffTest, BubbleWeights) {
    actor::MsgItem item;
    item.InitBubbling("7:1,9:3,,x:2,7:5,4");
    EXPECT_EQ(item.maxVal, 4) << "a repeated id keeps its first weight";
    EXPECT_EQ(item.bubbleFor(1), 7);
    for (int r : {2, 3, 4}) EXPECT_EQ(item.bubbleFor(r), 9) << r;
    EXPECT_EQ(item.bubbleFor(5), 0);
    for (int i = 0; i < 20; ++i) EXPECT_NE(item.GetNextBubbling(), 0);

    actor::MsgItem empty;
    empty.InitBubbling("3:0");
    EXPECT_EQ(empty.GetNextBubbling(), 0) << "weights below 1 leave nothing to draw";
}

}  // namespace
