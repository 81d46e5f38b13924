// The hero and the scene's loot and common items: automatic pick-up of the loot that waits for
// the hero, the walk of hang play to loot, a tap on loot and on a common item.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "HeroControlFixture.h"
#include "data/GlobalData.h"
#include "net/Client.h"
#include "net/GameServerNetController.h"
#include "peer/GameServer.h"
#include "scene/SceneLoot.h"
#include "scene/SceneObjectKinds.h"
#include "scene/SceneObjectManager.h"

namespace {

using namespace std::chrono_literals;
using control::AiHero;
using herotest::HeroControlTest;
using scene::SceneObjectData;
using scene::SceneObjectManager;

class LootPlay : public HeroControlTest {
protected:
    static constexpr int32_t kOrdinary = 7001, kElite = 7002, kBoss = 7004;

    void SetUp() override {
        connectTo(server);
        if (HasFatalFailure()) return;
        for (auto [id, kind] : {std::pair{kOrdinary, 0}, {kElite, 2}, {kBoss, 4}}) {
            auto row = std::make_shared<data::TplMonster>();
            row->id = id;
            row->kind = kind;
            data::CTplMonster::mDictData[id] = row;
            monsterRows.push_back(id);
        }
    }
    void TearDown() override {
        auto& global = data::GlobalData::Instance();
        global.isAutoLoot = false;
        global.isFullBag = false;
        SceneObjectManager::ClearPool();
    }

    // A loot of the hero's dropped by a monster of that template.
    scene::SceneLoot* drop(int64_t id, glm::vec3 at, int32_t monster) {
        SceneObjectData d;
        d.type = SceneObjectData::TYPE_LOOT;
        d.longId = id;
        d.pos = at;
        d.name = "검";
        d.source = std::to_string(monster);
        d.isMine = true;
        return dynamic_cast<scene::SceneLoot*>(SceneObjectManager::AddObject(d));
    }
    // The long ids of the pick-up requests that arrived so far.
    std::vector<int64_t> received() {
        std::vector<int64_t> out;
        for (const auto& m : server.received()) {
            if (m.id != 381) continue;
            EXPECT_EQ(m.body.size(), 10u) << "a 16-bit count and one 64-bit id";
            int64_t id = 0;
            for (std::size_t i = 2; i < m.body.size(); ++i) id = (id << 8) | m.body[i];
            out.push_back(id);
        }
        return out;
    }
    // The same, once at least `atLeast` arrived without another frame (what was sent in the
    // frames so far), and a moment later for any that should not have come.
    std::vector<int64_t> sentSoFar(std::size_t atLeast) {
        if (atLeast > 0) {
            EXPECT_TRUE(server.waitFor(381, atLeast));
        }
        std::this_thread::sleep_for(50ms);
        return received();
    }
    // The same, once at least `atLeast` arrived (frames go on meanwhile: the hero walks), and
    // a moment later for any that should not have come.
    std::vector<int64_t> pickUps(std::size_t atLeast) {
        const auto deadline = std::chrono::steady_clock::now() + 3s;
        while (received().size() < atLeast && std::chrono::steady_clock::now() < deadline) {
            frame();
            std::this_thread::sleep_for(1ms);
        }
        std::this_thread::sleep_for(50ms);
        return received();
    }

    peer::GameServer server;
};

// Loot of ordinary monsters picks itself up; the automatic play takes the nearest of the rest
// within 30, every half second, and not with a full bag.
TEST_F(LootPlay, AutomaticPickUpTakesTheNearestLootThatWaitsForTheHero) {
    actor::Actor& h = mainHero({2, 0, 2});
    AiHero& ai = aiHero(h);
    ASSERT_NE(drop(11, {2, 0, 17}, kOrdinary), nullptr);
    ASSERT_NE(drop(12, {12, 0, 2}, kElite), nullptr);
    ASSERT_NE(drop(13, {38, 0, 28}, kBoss), nullptr);
    ASSERT_NE(drop(14, {2, 0, 20}, kBoss), nullptr);

    for (int i = 0; i < 5; ++i) frame();
    EXPECT_TRUE(sentSoFar(0).empty()) << "off unless the player switched it on";

    data::GlobalData::Instance().isAutoLoot = true;
    frame();
    EXPECT_EQ(sentSoFar(1), std::vector<int64_t>{12});
    for (int i = 0; i < 10; ++i) frame();
    EXPECT_EQ(sentSoFar(1).size(), 1u) << "the next one only after half a second";

    data::GlobalData::Instance().isFullBag = true;
    EXPECT_FALSE(ai.autoLoot());
    data::GlobalData::Instance().isFullBag = false;
    data::GlobalData::Instance().isBattleCollecting = false;
    EXPECT_FALSE(ai.autoLoot()) << "no loot search while battle collecting is off";
    data::GlobalData::Instance().isBattleCollecting = true;

    SceneObjectManager::RemoveObject(12);
    drop(15, {3, 0, 2}, kOrdinary);
    EXPECT_FALSE(ai.autoLoot()) << "the nearest loot picks itself up";
}

// In hang play the loot check walks the hero to loot within 20 that waits for it and asks for
// it on arrival; loot that picks itself up is left to itself.
TEST_F(LootPlay, HangPlayWalksToWaitingLootAndAsksForIt) {
    actor::Actor& h = mainHero({2, 0, 2});
    AiHero& ai = aiHero(h);
    manual(h).setHang(true, "", false);
    drop(22, {2, 0, 25}, kElite);
    EXPECT_FALSE(ai.checkLoot()) << "23 away: out of reach";
    drop(21, {4, 0, 2}, kOrdinary);
    drop(23, {12, 0, 4}, kElite);
    EXPECT_FALSE(ai.checkLoot()) << "the nearest loot picks itself up";
    SceneObjectManager::RemoveObject(21);
    EXPECT_TRUE(ai.checkLoot());
    ASSERT_TRUE(framesUntil([&] { return flatDistance(pos(h), {12, 0, 4}) <= 0.9f; }, 5.0f));
    EXPECT_EQ(pickUps(1).at(0), 23);
}

// A tap on loot hands its record to the hero's automatic play, which walks there and asks for
// it; a tap on a common item walks the hero within 2 and then runs the item's own call.
TEST_F(LootPlay, TapsOnLootAndCommonItemsWalkTheHeroThere) {
    actor::Actor& h = mainHero({2, 0, 2});
    scene::SceneLoot* loot = drop(31, {10, 0, 2}, kElite);
    ASSERT_NE(loot, nullptr);
    loot->OnClick();
    ASSERT_TRUE(framesUntil([&] { return flatDistance(pos(h), {10, 0, 2}) <= 0.9f; }, 5.0f));
    EXPECT_EQ(pickUps(1), std::vector<int64_t>{31});

    SceneObjectData item;
    item.type = SceneObjectData::TYPE_COMMON_ITEM;
    item.objId = 40;
    item.pos = {10, 0, 20};
    item.name = "상자";
    std::vector<int64_t> touched;
    item.onTouchObject = [&](const SceneObjectData& d) { touched.push_back(d.objId); };
    auto* box = dynamic_cast<scene::SceneCommonItem*>(SceneObjectManager::AddObject(item));
    ASSERT_NE(box, nullptr);
    box->OnClick();
    EXPECT_TRUE(touched.empty());
    ASSERT_TRUE(framesUntil([&] { return !touched.empty(); }, 8.0f));
    EXPECT_EQ(touched, std::vector<int64_t>{40});
    EXPECT_LE(flatDistance(pos(h), {10, 0, 20}), 2.5f);
}

}  // namespace
