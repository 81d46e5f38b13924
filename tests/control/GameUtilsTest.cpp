#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <memory>
#include <vector>

#include "actor/AbstractActor.h"
#include "actor/ActorHelper.h"
#include "control/GameUtils.h"
#include "control/IActorCtrl.h"
#include "control/ManualCtrl.h"
#include "control/PathFindingHelper.h"
#include "data/GlobalData.h"
#include "data/tpl/CTplDramaPoint.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Runtime.h"
#include "net/QVGameContext.h"
#include "scene/LevelManager.h"
#include "scene/ScenePlayDramaActionEvent.h"

namespace {

using control::GameUtils;

struct FakeManual : control::ManualCtrl {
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

// The ground lies at height 5 and random points are drawn 1 unit east of the centre.
struct FakePaths : control::PathFindingImplement {
    std::vector<std::string> calls;
    glm::vec3 getRealPos(glm::vec3 p, glm::vec3 d) override {
        calls.push_back("ground");
        const glm::vec3 origin = p - d * 300.0f;
        return {origin.x, 5.0f, origin.z};
    }
    glm::vec3 randAround(glm::vec3 point, float dis) override {
        calls.push_back("around");
        return {point.x + 1.0f, 5.0f, point.z};
    }
};

class GameUtilsTest : public ::testing::Test {
protected:
    void SetUp() override {
        paths = std::make_shared<FakePaths>();
        control::PathFindingHelper::Implement(paths);
        ctrl.manual = &manual;
        hero.ActCtrl = &ctrl;
    }
    void TearDown() override { data::CTplDramaPoint::mDictData.clear(); }
    void withHero() { net::QVGameContext::Instance()->getActorManager().activeHero(&hero); }
    int32_t lastSeekKind() { return data::GlobalData::Instance()._lastSeekType; }

    engine::Runtime runtime{std::make_unique<engine::ManualClock>()};
    std::shared_ptr<FakePaths> paths;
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
    EXPECT_EQ(paths->calls, std::vector<std::string>{"ground"});
    EXPECT_EQ(lastSeekKind(), 2);
    EXPECT_EQ(data::GlobalData::Instance()._lastSeekdata, (script::ScriptArgs{10.0, 20.0, 0.0}));
    EXPECT_EQ(arrived, 0);
    ASSERT_TRUE(manual.arrival);
    manual.arrival();
    EXPECT_EQ(arrived, 1);

    GameUtils::heroSeekPathPositionWithDelegate(3, 4, 2.5f, nullptr);
    EXPECT_EQ(manual.reached.back(), glm::vec3(4, 5, 4));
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
    EXPECT_EQ(GameUtils::findPositionWithinRange({1, 9, 2}, 3), glm::vec3(2, 5, 2));
    EXPECT_EQ(paths->calls, (std::vector<std::string>{"ground", "around"}));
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
