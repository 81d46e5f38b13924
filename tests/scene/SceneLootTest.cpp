// Dropped loot: the hop curve, the hop and sound only for loot not seen within the minute,
// the coloured names and quality effects, and automatic pick-up: the request on the wire,
// the near rule for loot of special monsters, gold with a full bag and the full-bag notice.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "SceneFixture.h"
#include "data/GlobalData.h"
#include "data/tpl/CTplMonster.h"
#include "net/Client.h"
#include "net/GameServerNetController.h"
#include "net/QVGameContext.h"
#include "peer/GameServer.h"
#include "scene/SceneLoot.h"
#include "scene/SceneObjectRegistry.h"

namespace {

using namespace std::chrono_literals;
using scene::SceneLoot;
using scene::SceneObjectData;
using scene::SceneObjectManager;
using scenetest::Trace;

struct NoticeScripts : scenetest::FakeScripts {
    using FakeScripts::FakeScripts;
    void NoticeMsg(const std::string& text) override { trace.push_back("notice " + text); }
};

struct SoundById : scenetest::FakeSound {
    using FakeSound::FakeSound;
    void PlaySoundById(int32_t id, int channel, engine::Object* at) override {
        trace.push_back(fmt::format("soundById {} channel={} at={}", id, channel, at != nullptr));
    }
};

class SceneLootTest : public scenetest::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        script::CSHelper::Implement(std::make_shared<NoticeScripts>(trace));
        fx::SoundFxManager::Implement(std::make_shared<SoundById>(trace));
        SceneObjectManager::Implement(registry);
        foundation::TimeManager::Instance()->SetTimeStamp(1000);
    }
    void TearDown() override {
        data::CTplMonster::mDictData.clear();
        data::GlobalData::Instance().isFullBag = false;
        SceneFixture::TearDown();
    }
    SceneLoot* drop(int64_t id, glm::vec3 at = {}, std::string name = "검", int32_t quality = 1) {
        SceneObjectData d;
        d.type = SceneObjectData::TYPE_LOOT;
        d.longId = id;
        d.pos = at;
        d.name = std::move(name);
        d.parm = quality;
        d.source = source;
        d.isMine = true;
        return dynamic_cast<SceneLoot*>(SceneObjectManager::AddObject(d));
    }
    void monster(int32_t id, int32_t kind) {
        auto r = std::make_shared<data::TplMonster>();
        r->id = id;
        r->kind = kind;
        data::CTplMonster::mDictData[id] = r;
    }
    void makeHero(glm::vec3 at) {
        auto& hero = scenetest::FakeActor::make(trace, "hero");
        hero.gameObject()->transform().setPosition(at);
        net::QVGameContext::Instance()->getActorManager().activeHero(&hero);
    }
    void connect() {
        net::startNetwork();
        net::GameServerNetController::connectToGameServer(
            {std::string("127.0.0.1"), uint32_t{server.port()}});
        const auto deadline = std::chrono::steady_clock::now() + 5s;
        while (!net::Client::Instance().isConnected() &&
               std::chrono::steady_clock::now() < deadline) {
            step(0.02);
            std::this_thread::sleep_for(1ms);
        }
        ASSERT_TRUE(net::Client::Instance().isConnected());
        ASSERT_TRUE(server.waitConnected());
    }
    std::vector<std::vector<uint8_t>> pickUps() {
        std::vector<std::vector<uint8_t>> out;
        for (const auto& m : server.received())
            if (m.id == 381) out.push_back(m.body);
        return out;
    }
    void seconds(float s) {
        for (float t = 0; t < s - 1e-4f; t += 0.1f) step(0.1);
    }

    std::string source;
    peer::GameServer server;
    std::shared_ptr<scene::SceneObjectRegistry> registry =
        std::make_shared<scene::SceneObjectRegistry>();
};

TEST_F(SceneLootTest, TheHopStartsOneHeightUpRisesToTwoAndLands) {
    const engine::AnimationCurve& curve = SceneLoot::curve();
    // 0, 0.25 and 0.5 s of the half-second hop.
    EXPECT_FLOAT_EQ(curve.evaluate(0.0f), 1.0f);
    EXPECT_FLOAT_EQ(curve.evaluate(0.5f), 2.0f);
    EXPECT_FLOAT_EQ(curve.evaluate(1.0f), 0.0f);

    SceneLoot* fresh = drop(1);
    ASSERT_NE(fresh, nullptr);
    step(0.125);
    const float rising = fresh->object().transform().position().y;
    EXPECT_GT(rising, 1.2f) << "above one height of 1.2 on the way up";
    seconds(0.6f);
    EXPECT_NEAR(fresh->object().transform().position().y, 0.0f, 1e-4f);
    EXPECT_EQ(only("soundById"), Trace{"soundById 9 channel=1 at=true"});
}

TEST_F(SceneLootTest, LootSeenWithinTheMinuteShowsUpWithoutHopOrSound) {
    SceneLoot* first = drop(5);
    seconds(1.0f);
    SceneObjectManager::RemoveObject(5);
    trace.clear();
    SceneLoot* again = drop(5);
    ASSERT_NE(again, nullptr);
    step(0.125);
    EXPECT_NEAR(again->object().transform().position().y, 0.0f, 1e-4f);
    EXPECT_TRUE(only("soundById").empty());
    (void)first;
}

TEST_F(SceneLootTest, NamesAreColouredByQualityAndQualitiesThreeToSixCarryAnEffect) {
    struct Case {
        int32_t quality;
        std::string name;
        int32_t effect;
    };
    for (const Case& c : std::vector<Case>{{0, "[f7ebeb]검[-]", 0},
                                           {2, "[7fb8f1]검[-]", 0},
                                           {3, "[c26af5]검[-]", 10003005},
                                           {6, "[ff47c9]검[-]", 10003008},
                                           {7, "검", 0},
                                           {-1, "검", 0}}) {
        SCOPED_TRACE(c.quality);
        EXPECT_EQ(SceneLoot::colouredName("검", c.quality), c.name);
        EXPECT_EQ(SceneLoot::qualityEffect(c.quality), c.effect);
    }
}

TEST_F(SceneLootTest, NearLootIsPickedUpEveryTwoSecondsWithItsIdOnTheWire) {
    connect();
    makeHero({1, 0, 0});
    SceneLoot* loot = drop(0x0102030405060708);
    ASSERT_NE(loot, nullptr);
    seconds(1.8f);
    EXPECT_TRUE(pickUps().empty());
    seconds(0.4f);
    ASSERT_TRUE(server.waitFor(381));
    const std::vector<uint8_t> body = pickUps().at(0);
    // One 16-bit count, then the 64-bit id, both in network order.
    EXPECT_EQ(body, (std::vector<uint8_t>{0, 1, 1, 2, 3, 4, 5, 6, 7, 8}));
}

TEST_F(SceneLootTest, FarLootOfSpecialMonstersWaitsWhileOrdinaryMonstersLootIsCollected) {
    connect();
    makeHero({10, 0, 0});
    monster(100, 2);
    monster(101, 1);
    source = "100";
    drop(1);
    source = "101";
    drop(2);
    source = "";
    drop(3);
    seconds(2.2f);
    ASSERT_TRUE(server.waitFor(381));
    std::this_thread::sleep_for(100ms);
    ASSERT_EQ(pickUps().size(), 1u);
    EXPECT_EQ(pickUps()[0], (std::vector<uint8_t>{0, 1, 0, 0, 0, 0, 0, 0, 0, 2}));
}

TEST_F(SceneLootTest, AFullBagStillTakesGoldAndWarnsOfOtherLootAtMostEveryFiveSeconds) {
    makeHero({0, 0, 0});
    data::GlobalData::Instance().isFullBag = true;
    drop(1, {}, "검");
    seconds(12.0f);
    const Trace notices = only("notice");
    // Checks at 2, 4, ... s; the time since the last notice must exceed 5 s: 6 and 12 s.
    EXPECT_EQ(notices, (Trace{"notice 背包空间不足!", "notice 背包空间不足!"}));
    EXPECT_FALSE(SceneLoot::colouredName(SceneLoot::GOLD_NAME, 1).empty());
}

TEST_F(SceneLootTest, ProtectedLootOfAnotherPlayerIsRefusedWithANoticeAndAHop) {
    connect();
    makeHero({0, 0, 0});
    SceneObjectData d;
    d.type = SceneObjectData::TYPE_LOOT;
    d.longId = 8;
    d.protect_time = 5000;
    auto* loot = dynamic_cast<SceneLoot*>(SceneObjectManager::AddObject(d));
    ASSERT_NE(loot, nullptr);
    seconds(1.0f);
    EXPECT_FALSE(loot->CanPickUp());
    loot->Pickup();
    EXPECT_EQ(only("notice"), Trace{"notice 该物品暂不可领取"});
    step(0.1);
    EXPECT_GT(loot->object().transform().position().y, 0.5f);
    seconds(3.0f);
    std::this_thread::sleep_for(50ms);
    EXPECT_TRUE(pickUps().empty());
    foundation::TimeManager::Instance()->SetTimeStamp(6000);
    EXPECT_TRUE(loot->CanPickUp());
}

}  // namespace
