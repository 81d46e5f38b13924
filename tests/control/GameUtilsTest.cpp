#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <memory>
#include <vector>

#include "actor/AbstractActor.h"
#include "actor/ActorHelper.h"
#include "control/GameUtils.h"
#include "control/IActorCtrl.h"
#include "control/IManualCtrl.h"
#include "control/PathFindingHelper.h"
#include "data/GlobalData.h"
#include "data/tpl/CTplDramaPoint.h"
#include "engine/GroundGeometry.h"
#include "engine/Layers.h"
#include "engine/Log.h"
#include "engine/NavMesh.h"
#include "engine/Object.h"
#include "engine/Runtime.h"
#include "net/QVGameContext.h"
#include "scene/LevelManager.h"
#include "scene/ScenePlayDramaActionEvent.h"

namespace {

using control::GameUtils;

struct FakeManual : control::IManualCtrl {
    bool hang = false;
    std::vector<glm::vec3> reached;
    std::function<void()> arrival;
    bool isHang() const override { return hang; }
    void reachPlace(glm::vec3 position, foundation::ObjectArray data) override {
        reached.push_back(position);
        if (!data.empty()) arrival = std::any_cast<std::function<void()>>(data[0]);
    }
};

struct FakeCtrl : control::IActorCtrl {};

class GameUtilsTest : public ::testing::Test {
protected:
    // Walkable ground at height 5 from (-20, -20) to (40, 40), with its navigation mesh.
    void SetUp() override {
        engine::Object& ground = engine::Object::create("ground");
        ground.setLayer(engine::Layers::shared().nameToLayer("Scene"));
        ASSERT_TRUE(ground.addBehaviour<engine::GroundGeometry>().setTriangles(
            {{-20, 5, -20}, {-20, 5, 40}, {40, 5, -20}, {40, 5, 40}}, {0, 1, 2, 2, 1, 3}));
        ASSERT_TRUE(engine::Navigation::rebuild());
        ctrl.manual = &manual;
        hero.ActCtrl = &ctrl;
    }
    void TearDown() override { data::CTplDramaPoint::mDictData.clear(); }
    void withHero() { net::QVGameContext::Instance()->getActorManager().activeHero(&hero); }
    int32_t lastSeekKind() { return data::GlobalData::Instance()._lastSeekType; }

    engine::Runtime runtime{std::make_unique<engine::ManualClock>()};
    FakeManual manual;
    FakeCtrl ctrl;
    actor::AbstractActor& hero =
        runtime.world().createObject("hero").addBehaviour<actor::AbstractActor>();
};

TEST_F(GameUtilsTest, SeekWalksTheHeroToTheGroundPointAndRecordsIt) {
    withHero();
    int arrived = 0;
    GameUtils::heroSeekPathPositionWithDelegate(10, 20, 0, [&] { ++arrived; });
    ASSERT_EQ(manual.reached.size(), 1u);
    EXPECT_EQ(manual.reached[0], glm::vec3(10, 5, 20)) << "y is the world z";
    EXPECT_EQ(lastSeekKind(), 2);
    EXPECT_EQ(data::GlobalData::Instance()._lastSeekdata, (script::ScriptArgs{10.0, 20.0, 0.0}));
    EXPECT_EQ(arrived, 0);
    ASSERT_TRUE(manual.arrival);
    manual.arrival();
    EXPECT_EQ(arrived, 1);

    GameUtils::heroSeekPathPositionWithDelegate(3, 4, 2.5f, nullptr);
    EXPECT_LE(glm::distance(manual.reached.back(), glm::vec3(3, 5, 4)), 2.5f);
    EXPECT_TRUE(control::PathFindingHelper::isWalkable(manual.reached.back()));
    ASSERT_TRUE(manual.arrival) << "an absent callback still walks the hero";
    manual.arrival();
    EXPECT_EQ(data::GlobalData::Instance()._lastSeekdata, (script::ScriptArgs{3.0, 4.0, 2.5}));
}

TEST_F(GameUtilsTest, WithoutHeroNothingHappens) {
    GameUtils::heroSeekPathPositionWithDelegate(10, 20, 0, [] { FAIL() << "no callback"; });
    EXPECT_TRUE(manual.reached.empty());
    EXPECT_EQ(lastSeekKind(), 0);
    manual.hang = true;
    EXPECT_FALSE(GameUtils::isHang());
}

TEST_F(GameUtilsTest, HangNeedsHeroControllerAndManualControl) {
    withHero();
    EXPECT_FALSE(GameUtils::isHang());
    manual.hang = true;
    EXPECT_TRUE(GameUtils::isHang());
    ctrl.manual = nullptr;
    EXPECT_FALSE(GameUtils::isHang());
    hero.ActCtrl = nullptr;
    EXPECT_FALSE(GameUtils::isHang());
}

TEST_F(GameUtilsTest, PositionWithinRangeUsesTheGroundOrARandomPoint) {
    EXPECT_EQ(GameUtils::findPositionWithinRange({1, 9, 2}, 0), glm::vec3(1, 5, 2));
    for (int i = 0; i < 10; ++i) {
        const glm::vec3 p = GameUtils::findPositionWithinRange({1, 9, 2}, 3);
        EXPECT_LE(glm::length(glm::vec2(p.x - 1, p.z - 2)), 3.0f);
        EXPECT_TRUE(control::PathFindingHelper::isWalkable(p));
    }
    EXPECT_EQ(GameUtils::findPositionWithinRange({90, 9, 90}, 3), glm::vec3(90, 0, 90))
        << "far from any mesh: the ground under the point (none there)";
}

TEST_F(GameUtilsTest, DramaPointPlaysItsDramaOnTheCurrentScene) {
    auto row = std::make_shared<data::TplDramaPoint>();
    row->id = 7;
    row->drama_id = 4001;
    data::CTplDramaPoint::mDictData[7] = row;
    scene::AbstractScene& scene = scene::LevelManager::Instance().curScene();
    std::vector<int32_t> played;
    const foundation::OwnerToken owner{&played};
    scene.addActionEventListener(
        scene::ScenePlayDramaActionEvent::kId,
        foundation::QVSimulationObject::ActionHandler(
            owner, [&](foundation::QVSimulationObject*,
                       const foundation::QVEventPack<foundation::QVActionEvent>& pack) {
                auto* event = dynamic_cast<scene::ScenePlayDramaActionEvent*>(pack.Data());
                ASSERT_NE(event, nullptr);
                EXPECT_EQ(event->TriggerActor, nullptr);
                played.push_back(event->TplId);
            }));

    engine::LogCapture log;
    GameUtils::PlayDramaCutSceneById(7);
    EXPECT_EQ(played, std::vector<int32_t>{4001});
    GameUtils::PlayDramaCutSceneById(8);
    EXPECT_EQ(played, std::vector<int32_t>{4001}) << "no event for an unknown point";
    EXPECT_EQ(log.count("TplDramaPoint 没有找到id为8的数据", engine::LogLevel::Error), 1u);
    EXPECT_EQ(log.records().size(), 1u);
}

}  // namespace
