#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "actor/ModelObject.h"
#include "actor/QVActorBuffComponent.h"
#include "actor/QVActorProxy3DComponent.h"
#include "combat/BuffComponent.h"
#include "combat/BuffMgr.h"
#include "combat/Buff_Attach_Event.h"
#include "combat/CombatTestSupport.h"
#include "foundation/EventDefine.h"
#include "foundation/QVPropertySymbolContext.h"
#include "net/MemoryStreamEx.h"
#include "net/QVMessageFactory.h"
#include "net/WireReadError.h"
#include "net/ZXStreamWriter.h"
#include "scene/LevelManager.h"
#include "scene/SceneBase.h"

namespace {

using actor::Actor;
using actor::ActorVo;
using combat::BuffVo;
using combattest::CombatTest;
using combattest::Journal;
using combattest::only;

class BuffTest : public CombatTest {
protected:
    // The actors' bodies load from the sample packages.
    void SetUp() override { usePackages(); }
    data::TplBuff& row(int32_t id, int32_t type, int32_t ms = 5000, int32_t add = 0) {
        auto& r = buffRows.add(id);
        r.buff_type = type;
        r.buff_time = ms;
        r.buff_add = add;
        return r;
    }
    // An actor whose model has loaded.
    Actor* loaded(Actor* a) {
        EXPECT_TRUE(frameUntil([a] { return a->finishLoad; }));
        return a;
    }
    actor::QVActorBuffComponent& buffs(Actor* a) { return *a->buffComponent(); }
    combat::BuffMgr& manager(Actor* a) { return *buffs(a).BuffMgr(); }
    std::vector<int> ids(Actor* a, int32_t state) {
        std::vector<int> out;
        if (auto* list = manager(a).find(state))
            for (const auto& buff : *list) out.push_back(buff->id());
        return out;
    }
    std::string look(Actor* a) { return a->Proxy3DComponent()->lastLook(); }
    float bodyScale(Actor* a) {
        return a->MetaModelObject()->getModel()->transform().localScale().x;
    }
};

TEST_F(BuffTest, StartingTimesStateRequestsAndTheHerosNotices) {
    row(1, 3, 5000);
    row(2, 4, 5000);
    Actor* hero = makeHero();
    scripts->calls.clear();
    buffs(hero).addBuff(1, 0, true);
    buffs(hero).addBuff(2, -0.001f, true);
    BuffVo& timed = *manager(hero).find(4)->front();
    BuffVo& forever = *manager(hero).find(8)->front();
    EXPECT_FLOAT_EQ(timed.leftTime, 5) << "no time: the template's";
    EXPECT_TRUE(forever.forever);
    EXPECT_TRUE(fsm(hero).checkCompositeState(4)) << "the state bit as composite key";
    EXPECT_TRUE(fsm(hero).checkCompositeState(8));
    forever.startBuff(9);
    EXPECT_FLOAT_EQ(forever.leftTime, -0.001f) << "a forever buff keeps showing -0.001";
    timed.startBuff(2.5f);
    EXPECT_FLOAT_EQ(timed.leftTime, 2.5f);
    EXPECT_EQ(notices("BUFF_STATE"), (Journal{"BUFF_STATE:1:5.000000", "BUFF_STATE:2:-0.001000",
                                              "BUFF_STATE:2:-0.001000", "BUFF_STATE:1:2.500000"}));

    scripts->calls.clear();
    buffs(hero).updateBuff(2.6f);
    EXPECT_TRUE(ids(hero, 4).empty());
    EXPECT_EQ(ids(hero, 8), std::vector<int>{2}) << "a forever buff does not run out";
    EXPECT_FALSE(fsm(hero).checkCompositeState(4));
    EXPECT_EQ(notices("BUFF_STATE"), (Journal{"BUFF_STATE:1:0.000000"}));
}

TEST_F(BuffTest, ThreeTitlesFollowTheNameAndTheFourthWaitsForRoom) {
    const char* titles[] = {"A", "B", "C", "D"};
    for (int i = 0; i < 4; ++i) row(10 + i, 1 + i).show_name = titles[i];
    Actor* a = remote(ActorVo::TYPE_PLAYER, 7);
    auto* display = static_cast<actortest::RecordingDisplay*>(a->CombatUIMgr);
    for (int i = 0; i < 4; ++i) buffs(a).addBuff(10 + i, 0, true);
    EXPECT_EQ(display->name, "n7(A,B,C)");
    EXPECT_EQ(manager(a).penddingBuffSet(), std::vector<int32_t>{13});
    buffs(a).removeBuff(11);
    EXPECT_EQ(display->name, "n7(A,C,D)") << "the waiting title takes the room";
    EXPECT_TRUE(manager(a).penddingBuffSet().empty());
    for (int id : {10, 12, 13}) buffs(a).removeBuff(id);
    EXPECT_EQ(display->name, "n7") << "no titles: the record's name again";
}

TEST_F(BuffTest, ANonStackingBuffReplacesEveryBuffOfItsTypeInItsBucket) {
    row(21, 5, 5000, 0);
    row(22, 5, 5000, 0);
    row(23, 5, 5000, 1);
    row(24, 6, 5000, 0);
    Actor* a = remote(ActorVo::TYPE_PLAYER, 7);
    buffs(a).addBuff(21, 0, true);
    buffs(a).addBuff(23, 0, true);
    buffs(a).addBuff(24, 0, true);
    EXPECT_EQ(ids(a, 16), (std::vector<int>{21, 23})) << "a stacking buff joins";
    buffs(a).addBuff(22, 0, true);
    EXPECT_EQ(ids(a, 16), std::vector<int>{22}) << "whatever the template ids";
    EXPECT_EQ(ids(a, 32), std::vector<int>{24}) << "another type is left alone";
    EXPECT_EQ(manager(a).buffState, 16 | 32);
}

TEST_F(BuffTest, ABucketEmptiedAnyWayGivesUpItsBitAndItsIds) {
    row(31, 3, 1000);
    row(32, 3, 3000, 1);
    row(33, 4, 1000);
    Actor* a = remote(ActorVo::TYPE_PLAYER, 7);
    for (int id : {31, 32, 33}) buffs(a).addBuff(id, 0, true);
    ASSERT_EQ(manager(a).buffState, 4 | 8);

    buffs(a).updateBuff(1.5f);
    EXPECT_EQ(ids(a, 4), std::vector<int>{32});
    EXPECT_EQ(manager(a).buffState, 4) << "the bit of a bucket run dry goes, the other stays";
    EXPECT_EQ(manager(a).buffListWithId, std::vector<int32_t>{32});

    buffs(a).updateBuff(2);
    EXPECT_EQ(manager(a).buffState, 0);
    EXPECT_TRUE(manager(a).buffListWithId.empty());
    EXPECT_FALSE(fsm(a).checkCompositeState(4));

    // A whole bucket ended at once lets go of its ids too.
    buffs(a).addBuff(33, 0, true);
    buffs(a).removeBuffState(8);
    EXPECT_EQ(manager(a).buffState, 0);
    EXPECT_TRUE(manager(a).buffListWithId.empty());
}

TEST_F(BuffTest, ClearingTheListsClearsTheStateSoALaterSilenceCanEnd) {
    row(34, 3, 5000);
    Actor* a = remote(ActorVo::TYPE_PLAYER, 7);
    buffs(a).addBuff(34, 0, true);
    manager(a).ClearBuffList();
    EXPECT_EQ(manager(a).buffState, 0);
    buffs(a).addBuff(34, 0, true);
    buffs(a).removeBuff(34);
    EXPECT_EQ(manager(a).buffState, 0) << "the detach after the clear ends the silence";
}

TEST_F(BuffTest, ARefreshedTitledBuffKeepsItsTitle) {
    row(35, 5).show_name = "T";
    row(36, 6).show_name = "U";
    Actor* a = remote(ActorVo::TYPE_PLAYER, 7);
    auto* display = static_cast<actortest::RecordingDisplay*>(a->CombatUIMgr);
    buffs(a).addBuff(35, 0, true);
    buffs(a).addBuff(36, 0, true);
    buffs(a).addBuff(35, 0, true);
    EXPECT_EQ(ids(a, 16), std::vector<int>{35});
    EXPECT_EQ(display->name, "n7(U,T)");
    buffs(a).removeBuff(36);
    EXPECT_EQ(display->name, "n7(T)");
}

TEST_F(BuffTest, ShaderLooksAndTheNamePadAnimationComeAndGo) {
    struct Case {
        const char* keyword;
        const char* shown;
        const char* ended;
    };
    const std::vector<Case> cases = {{"freeze", "freeze", ""}, {"golden", "rim", ""},
                                     {"poison", "rim", ""},    {"crazy", "rim", ""},
                                     {"frost", "flow", ""},    {"other", "", ""}};
    Actor* a = loaded(remote(ActorVo::TYPE_PLAYER, 7));
    int id = 30;
    for (const Case& c : cases) {
        row(id, 2).shader_display = c.keyword;
        buffs(a).addBuff(id, 0, true);
        EXPECT_EQ(look(a), c.shown) << c.keyword;
        if (std::string(c.keyword) == "freeze") {
            EXPECT_EQ(a->Proxy3DComponent()->animSpeed(), 0) << "the animation freezes too";
        }
        buffs(a).removeBuff(id);
        EXPECT_EQ(look(a), c.ended) << c.keyword;
        ++id;
    }
    EXPECT_EQ(a->Proxy3DComponent()->animSpeed(), 1);

    row(40, 7).buff_anim = "stun";
    auto& cleared = row(41, 8);
    cleared.buff_anim = "dizzy";
    cleared.shader_display = "namePadAnim";
    const std::size_t mark = journal.size();
    buffs(a).addBuff(40, 0, true);
    buffs(a).removeBuff(40);
    buffs(a).addBuff(41, 0, true);
    buffs(a).removeBuff(41);
    EXPECT_EQ(only(Journal(journal.begin() + mark, journal.end()), "ui.ShowBuffAnim"),
              (Journal{"ui.ShowBuffAnim(stun)", "ui.ShowBuffAnim(dizzy)", "ui.ShowBuffAnim()",
                       "ui.ShowBuffAnim()"}))
        << "without a shader keyword the animation stays when the buff ends";
}

TEST_F(BuffTest, ScaleLooksGiveTheBodysScaleBackExactly) {
    row(50, 9, 5000, 1).shader_display = "small";
    row(51, 9, 5000, 1).shader_display = "small";
    row(52, 10, 5000, 1).shader_display = "large";
    Actor* a = loaded(remote(ActorVo::TYPE_PLAYER, 7));
    a->MetaModelObject()->getModel()->transform().setLocalScale(glm::vec3(1.3f));
    buffs(a).addBuff(50, 0, true);
    buffs(a).addBuff(51, 0, true);
    EXPECT_FLOAT_EQ(bodyScale(a), 1.3f * 0.7f) << "one factor per keyword";
    buffs(a).addBuff(52, 0, true);
    EXPECT_FLOAT_EQ(bodyScale(a), 1.3f * 0.7f * 1.5f);
    buffs(a).PlayAllDisplay();
    buffs(a).PlayAllDisplay();
    EXPECT_FLOAT_EQ(bodyScale(a), 1.3f * 0.7f * 1.5f) << "showing again does not drift";
    buffs(a).removeBuff(50);
    EXPECT_FLOAT_EQ(bodyScale(a), 1.3f * 0.7f * 1.5f) << "another small buff still shows";
    buffs(a).removeBuff(51);
    buffs(a).removeBuff(52);
    EXPECT_EQ(bodyScale(a), 1.3f) << "exactly the scale before the first look";
}

TEST_F(BuffTest, UsingASkillOfAnotherCastTypeEndsInvisibility) {
    row(60, 11).shader_display = "invisible";
    Actor* a = loaded(remote(ActorVo::TYPE_PLAYER, 7));
    buffs(a).addBuff(60, 0, true);
    ASSERT_EQ(ids(a, 1024), std::vector<int>{60});
    struct Cast : actortest::FakeSkill {
        using FakeSkill::FakeSkill;
        int32_t type = 0;
        int32_t getCastType() const override { return type; }
    } kept(3, true), used(4, true);
    kept.type = 2;
    a->skillMgr->SKILL_USED.fire(&kept);
    EXPECT_EQ(ids(a, 1024), std::vector<int>{60}) << "cast types 1 and 2 keep it";
    a->skillMgr->SKILL_USED.fire(&used);
    EXPECT_TRUE(ids(a, 1024).empty());
    EXPECT_EQ(manager(a).buffState & 1024, 0);
    a->skillMgr->SKILL_USED.fire(&used);  // the ended buff listens no more
}

TEST_F(BuffTest, TheLastingEffectFollowsTheActorAndEndsWithTheBuff) {
    auto& r = row(70, 12);
    r.effect_display = "9001";
    r.effect_follow = 1;
    Actor* a = loaded(remote(ActorVo::TYPE_PLAYER, 7));
    buffs(a).addBuff(70, 0, true);
    BuffVo& buff = *manager(a).find(2048)->front();
    engine::Ref<fx::Effect> effect = buff.fx;
    ASSERT_TRUE(effect);
    EXPECT_EQ(effect->effectID, 9001);
    EXPECT_EQ(effect->mount.get(), a) << "mounted on the actor";
    EXPECT_TRUE(effect->behaviour().active);
    buffs(a).removeBuff(70);
    // The ended buff lets its effect go: destroyed at once, or disposed while its tail plays.
    EXPECT_TRUE(!effect || effect->disposed);
}

// --- the server's messages ---

class BuffMessageTest : public BuffTest {
protected:
    BuffMessageTest() {
        foundation::QVPropertySymbolContext::AddPropertySymbol(1116, "attachrepeatcount", "int8",
                                                               "", "");
        foundation::EventDefine::registerActionEvents();
        auto& current = dynamic_cast<scene::SceneBase&>(scene::LevelManager::Instance().curScene());
        auto component = std::make_shared<combat::BuffComponent>();
        current.addComponentWithTag(component, "BuffComponent");
        component->ready();
        sceneBase = &current;
    }
    struct Record {
        int32_t buffId;
        std::string modelId;
        int64_t targetId;
        int64_t leftTime;
        int stack;  // below 0: no properties
    };
    static std::vector<uint8_t> attach(const std::vector<Record>& records) {
        using W = net::Utils::ZXStreamWriter;
        net::MemoryStreamEx s;
        W::writeInt32(s, static_cast<int32_t>(records.size()));
        for (const Record& r : records) {
            W::writeInt32(s, r.buffId);
            W::writeStr(s, r.modelId);
            W::writeInt64(s, r.targetId);
            W::writeInt64(s, r.leftTime);
            W::writeInt16(s, 0);
            if (r.stack < 0) {
                W::writeInt16(s, 0);
            } else {
                W::writeInt16(s, 1);
                W::writeInt16(s, 1116);
                W::writeByte(s, r.stack);
            }
        }
        return s.toArray();
    }
    static std::vector<uint8_t> detach(const std::vector<Record>& records) {
        using W = net::Utils::ZXStreamWriter;
        net::MemoryStreamEx s;
        W::writeInt32(s, static_cast<int32_t>(records.size()));
        for (const Record& r : records) {
            W::writeInt32(s, r.buffId);
            W::writeStr(s, r.modelId);
            W::writeInt64(s, r.targetId);
        }
        return s.toArray();
    }
    // The message as the network hands it to the scene.
    void receive(int16_t id, const std::vector<uint8_t>& body) {
        auto message = net::QVMessageFactory::getMessage(id);
        ASSERT_NE(message, nullptr);
        message->unpackFormBuffer(body);
        sceneBase->RequestAction(*message);
    }
    scene::SceneBase* sceneBase = nullptr;
};

TEST_F(BuffMessageTest, AttachedBuffsReachTheirActorsAndTheScripts) {
    row(80, 13, 4000);
    row(81, 14, 4000);
    Actor* hero = makeHero(1);
    auto bossVo = record(ActorVo::TYPE_PLAYER, 2);
    bossVo->isBoss = true;
    Actor* boss = actor::QVActorFactory::instRemoteRole(bossVo, 0, 0, 0, false, {});
    registry().addActor(boss);
    scripts->calls.clear();
    receive(1501, attach({{900, "80", 1, 0, 3},
                          {901, "81", 1, -1, -1},
                          {902, "80", 2, 1500, 2},
                          {903, "80", 404, 1500, 1}}));
    EXPECT_FLOAT_EQ(manager(hero).find(4096)->front()->leftTime, 4) << "0 ms: the template's";
    EXPECT_TRUE(manager(hero).find(8192)->front()->forever) << "-1 ms: forever";
    EXPECT_FLOAT_EQ(manager(boss).find(4096)->front()->leftTime, 1.5f);
    EXPECT_EQ(only(scripts->calls, "Buff"), (Journal{"BuffAttach:900:0:3", "BuffAttach:901:-1:0"}));
    EXPECT_EQ(only(scripts->calls, "Boss"), (Journal{"BossBuffAttach:902:2:2"}));

    scripts->calls.clear();
    data::GlobalData::Instance().playerVo.long_id = 1;
    data::GlobalData::cacheBuff(81, 3);
    receive(1502, detach({{900, "80", 1, 0, 0}, {902, "80", 2, 0, 0}, {905, "81", 1, 0, 0}}));
    EXPECT_TRUE(ids(hero, 4096).empty());
    EXPECT_TRUE(ids(boss, 4096).empty());
    EXPECT_EQ(only(scripts->calls, "Boss"), (Journal{"BossBuffDetach:902:2"}));
    EXPECT_EQ(only(scripts->calls, "call"),
              (Journal{"call GameManager.ExternalEvent:BuffDetach:900",
                       "call GameManager.ExternalEvent:BuffDetach:905"}));
    EXPECT_TRUE(data::GlobalData::Instance()._buffCache->empty())
        << "the hero's cache loses the template";
}

TEST_F(BuffMessageTest, ADetachForAHeroNotBuiltStillClearsTheCache) {
    data::GlobalData::Instance().playerVo.long_id = 77;
    data::GlobalData::cacheBuff(80, 3);
    row(80, 13);
    receive(1502, detach({{1, "80", 77, 0, 0}}));
    EXPECT_TRUE(data::GlobalData::Instance()._buffCache->empty());
}

TEST_F(BuffMessageTest, CountsAreBoundedByTheBody) {
    struct Case {
        const char* what;
        int16_t id;
        std::vector<uint8_t> body;
    };
    auto counted = [](int32_t count) {
        net::MemoryStreamEx s;
        net::Utils::ZXStreamWriter::writeInt32(s, count);
        for (int i = 0; i < 20; ++i) s.writeByte(0);
        return s.toArray();
    };
    std::vector<uint8_t> cut = attach({{1, "80", 1, 0, 1}});
    cut.pop_back();
    const std::vector<Case> cases = {
        {"negative attach count", 1501, counted(-1)},
        {"negative detach count", 1502, counted(-5)},
        {"attach count beyond the body", 1501, counted(1000000)},
        {"detach count beyond the body", 1502, counted(2)},
        {"a record cut short", 1501, cut},
    };
    for (const Case& c : cases) {
        auto message = net::QVMessageFactory::getMessage(c.id);
        EXPECT_THROW(message->unpackFormBuffer(c.body), net::WireReadError) << c.what;
    }
    combat::Buff_Detach_Event bad;
    EXPECT_NO_THROW(bad.unpackFormBuffer(detach({{1, "x1", 5, 0, 0}})));
    EXPECT_EQ(bad.infoList.at(0).modelId, 0) << "a template text that is no number gives 0";
}

}  // namespace
