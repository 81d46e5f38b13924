// The scene-object registry and the configured kinds: loot ids, pooling by model name, the
// recent-id list, removal by server or object id, the loot search, filling a scene from the
// scripts' lists with its jump pads, door and drama-trigger waves, portals and areas.
#include <gtest/gtest.h>

#include <glm/vec3.hpp>

#include "SceneFixture.h"
#include "control/AbstractJumpPoint.h"
#include "data/GlobalData.h"
#include "data/tpl/CTplScenePoint.h"
#include "engine/Collider.h"
#include "net/QVGameContext.h"
#include "scene/QVSceneObjectComponent.h"
#include "scene/SceneLoot.h"
#include "scene/SceneObjectKinds.h"
#include "scene/SceneObjectRegistry.h"
#include "scene/SwitchSceneEvent.h"

namespace {

using scene::SceneObject;
using scene::SceneObjectData;
using scene::SceneObjectManager;
using scene::SceneObjectRegistry;
using scenetest::SceneFixture;
using scenetest::Trace;

// The scripts with the scene lists of one map and what the scene objects call on them.
struct ListScripts : scenetest::FakeScripts {
    using FakeScripts::FakeScripts;
    std::vector<SceneObjectData> gates, areas, points, doors, dramas;
    std::optional<SceneObjectData> birth;
    std::vector<SceneObjectData> GetSceneGateConfig(int32_t) override { return gates; }
    std::vector<SceneObjectData> GetSceneAreasConfig(int32_t) override { return areas; }
    std::vector<SceneObjectData> GetSceneCollectionPointConfig(int32_t) override { return points; }
    std::vector<SceneObjectData> GetSceneDoorConfig(int32_t) override { return doors; }
    std::vector<SceneObjectData> GetSceneDramaTriggerConfig(int32_t) override { return dramas; }
    std::optional<SceneObjectData> GetSceneBirthPoint(int32_t) override { return birth; }
    void NoticeMsg(const std::string& text) override { trace.push_back("notice " + text); }
    std::optional<script::ScriptArgs> CallMethod(const std::string& module,
                                                 const std::string& function,
                                                 const script::ScriptArgs& args) override {
        trace.push_back("call " + module + "." + function + scenetest::argsText(&args));
        return std::nullopt;
    }
};

SceneObjectData record(int32_t type, int32_t id, std::string model = {}) {
    SceneObjectData d;
    d.type = type;
    d.id = id;
    d.modelName = std::move(model);
    return d;
}

SceneObjectData loot(int64_t longId, std::string model = "box", glm::vec3 pos = {}) {
    SceneObjectData d = record(SceneObjectData::TYPE_LOOT, 0, std::move(model));
    d.longId = longId;
    d.pos = pos;
    return d;
}

struct Taker {
    std::vector<std::pair<int32_t, int32_t>> switches;
    void take(foundation::QVSimulationObject*,
              const foundation::QVEventPack<foundation::QVActionEvent>& pack) {
        auto* e = static_cast<scene::SwitchSceneEvent*>(pack.Data());
        switches.emplace_back(e->SwitchID, e->TargetSceneID);
    }
};

class SceneObjects : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        script::CSHelper::Implement(lists);
        SceneObjectManager::Implement(registry);
        foundation::TimeManager::Instance();
    }
    void TearDown() override {
        data::CTplScenePoint::mDictData.clear();
        SceneFixture::TearDown();
    }
    scenetest::FakeActor& makeHero(glm::vec3 at) {
        scenetest::FakeActor& hero = scenetest::FakeActor::make(trace, "hero");
        hero.gameObject()->transform().setPosition(at);
        net::QVGameContext::Instance()->getActorManager().activeHero(&hero);
        return hero;
    }
    void portalRow(int32_t id, int32_t rescene, int32_t initiative) {
        auto r = std::make_shared<data::TplScenePoint>();
        r->id = id;
        r->rescene = rescene;
        r->initiative = initiative;
        r->tipname = "to " + std::to_string(rescene);
        data::CTplScenePoint::mDictData[id] = r;
    }
    void frames(float seconds) {
        for (float t = 0; t < seconds - 1e-4f; t += 1.0f / 30.0f) frame();
    }
    // A portal of scene point 1 to scene 2001 with that initiative, and the hero at `at`,
    // whose switch requests go to `taker`.
    struct PortalAndHero {
        scene::Portal* portal;
        scenetest::FakeActor* hero;
    };
    PortalAndHero portalAndHero(int32_t initiative, glm::vec3 at) {
        row(2001, "Forest");
        portalRow(1, 2001, initiative);
        scenetest::FakeActor& hero = makeHero(at);
        hero.addActionEventListener(
            scene::SwitchSceneEvent::kId,
            foundation::QVSimulationObject::ActionHandler(&taker, &Taker::take));
        auto* portal = dynamic_cast<scene::Portal*>(
            SceneObjectManager::AddObject(record(SceneObjectData::TYPE_PORTAL, 1, "scene_portal")));
        return {portal, &hero};
    }

    Taker taker;

    std::shared_ptr<ListScripts> lists = std::make_shared<ListScripts>(trace);
    std::shared_ptr<SceneObjectRegistry> registry = std::make_shared<SceneObjectRegistry>();
};

TEST_F(SceneObjects, ALiveLootIdIsNotMadeTwiceAndCanComeBackOnceRemoved) {
    SceneObject* first = SceneObjectManager::AddObject(loot(77));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(SceneObjectManager::AddObject(loot(77)), nullptr);
    EXPECT_EQ(registry->objMap().size(), 1u);
    EXPECT_TRUE(SceneObjectManager::RemoveObject(77));
    EXPECT_EQ(registry->idSet().count(77), 0u);
    EXPECT_NE(SceneObjectManager::AddObject(loot(77)), nullptr);
    // The recent ids hold each id once.
    EXPECT_EQ(registry->objIdCacheList(), std::vector<int64_t>{77});
}

TEST_F(SceneObjects, TheObjectHoldsTheRecordItWasAddedWith) {
    auto shared = std::make_shared<SceneObjectData>(loot(78));
    SceneObject* object = SceneObjectManager::AddObject(shared);
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->data, shared) << "one record, not a copy";
    shared->isMine = true;
    EXPECT_TRUE(object->data->isMine);
}

TEST_F(SceneObjects, RemovalByIdComparesTheServerIdOfLootAndTheObjectIdOfTheOtherKinds) {
    SceneObjectData portal = record(SceneObjectData::TYPE_PORTAL, 5);
    SceneObjectData door = record(SceneObjectData::TYPE_DOOR, 1);
    door.objId = 300;
    SceneObject* p = SceneObjectManager::AddObject(portal);
    ASSERT_NE(SceneObjectManager::AddObject(door), nullptr);
    // The portal's default server id is 1; it is not a loot of server id 1.
    EXPECT_FALSE(SceneObjectManager::RemoveObject(1));
    EXPECT_EQ(registry->objMap().size(), 2u);
    EXPECT_TRUE(SceneObjectManager::RemoveObject(300));
    ASSERT_EQ(registry->objMap().size(), 1u);
    EXPECT_EQ(registry->objMap()[0].get(), p);
    EXPECT_EQ(SceneObjectManager::GetObject(SceneObjectData::TYPE_PORTAL, 0), p);
    EXPECT_EQ(SceneObjectManager::GetObject(SceneObjectData::TYPE_PORTAL, 6), nullptr);
    EXPECT_TRUE(SceneObjectManager::RemoveObject(SceneObjectData::TYPE_PORTAL, 5));
    EXPECT_TRUE(registry->objMap().empty());
}

TEST_F(SceneObjects, ARemovedObjectIsReusedOnlyForItsModelName) {
    SceneObject* a = SceneObjectManager::AddObject(loot(1, "box"));
    ASSERT_NE(a, nullptr);
    engine::Object* go = &a->object();
    ASSERT_TRUE(SceneObjectManager::RemoveObject(1));
    EXPECT_EQ(registry->pooledCount("box"), 1u);
    EXPECT_FALSE(go->activeSelf());
    SceneObject* other = SceneObjectManager::AddObject(loot(2, "bag"));
    EXPECT_NE(&other->object(), go);
    SceneObject* again = SceneObjectManager::AddObject(loot(3, "box"));
    EXPECT_EQ(again, a);
    EXPECT_TRUE(go->activeSelf());
    EXPECT_EQ(again->data->longId, 3);
    EXPECT_EQ(registry->pooledCount("box"), 0u);
    // Without a model name every object is new.
    SceneObject* plain1 = SceneObjectManager::AddObject(record(SceneObjectData::TYPE_CAMP_FIRE, 1));
    SceneObjectManager::RemoveObject(SceneObjectData::TYPE_CAMP_FIRE, 1);
    SceneObject* plain2 = SceneObjectManager::AddObject(record(SceneObjectData::TYPE_CAMP_FIRE, 2));
    EXPECT_NE(plain1, plain2);
}

TEST_F(SceneObjects, ClearingTheSceneForgetsLiveLootButKeepsTheRecentIds) {
    SceneObject* a = SceneObjectManager::AddObject(loot(9));
    engine::Ref<SceneObject> held(a);
    SceneObjectManager::AddObject(record(SceneObjectData::TYPE_AREA, 1, "Area"));
    SceneObjectManager::ClearPool();
    frame();
    EXPECT_FALSE(held);
    EXPECT_TRUE(registry->objMap().empty());
    EXPECT_TRUE(registry->idSet().empty());
    EXPECT_TRUE(SceneObjectManager::CheckInCache(9));
    // The same loot reported again in the next scene is shown.
    EXPECT_NE(SceneObjectManager::AddObject(loot(9)), nullptr);
}

TEST_F(SceneObjects, TheRecentIdsAreEmptiedAMinuteAfterTheFirstObjectAndEveryMinuteAfter) {
    SceneObjectManager::AddObject(loot(4));
    for (int i = 0; i < 59; ++i) step(1.0);
    EXPECT_TRUE(SceneObjectManager::CheckInCache(4));
    step(1.5);
    EXPECT_FALSE(SceneObjectManager::CheckInCache(4));
    SceneObjectManager::RemoveObject(4);
    SceneObjectManager::AddObject(loot(4));
    for (int i = 0; i < 55; ++i) step(1.0);
    EXPECT_TRUE(SceneObjectManager::CheckInCache(4));
    for (int i = 0; i < 6; ++i) step(1.0);
    EXPECT_FALSE(SceneObjectManager::CheckInCache(4));
}

TEST_F(SceneObjects, TheLootSearchTakesTheNearestPermittedLootAndNothingWhileCollectingIsOff) {
    auto& global = data::GlobalData::Instance();
    foundation::TimeManager::Instance()->SetTimeStamp(1000);
    SceneObjectData guarded = loot(1, "a", {1, 0, 0});
    guarded.protect_time = 2000;  // someone else's, protected
    SceneObjectData mine = loot(2, "b", {3, 0, 0});
    mine.protect_time = 2000;
    mine.isMine = true;
    SceneObjectData free1 = loot(3, "c", {0, 0, 3});
    SceneObjectData free2 = loot(4, "d", {-3, 0, 0});  // as near as free1: the later one wins
    for (const auto& d : {guarded, mine, free1, free2}) SceneObjectManager::AddObject(d);
    SceneObjectManager::AddObject(record(SceneObjectData::TYPE_PORTAL, 1));

    SceneObject* found = SceneObjectManager::findLootInRange({0, 0, 0}, 20);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->data->longId, 4);
    EXPECT_EQ(SceneObjectManager::findLootInRange({3, 0, 0}, 20)->data->longId, 2);
    EXPECT_EQ(SceneObjectManager::findLootInRange({0, 0, 0}, 2.5f), nullptr);
    global.isBattleCollecting = false;
    EXPECT_EQ(SceneObjectManager::findLootInRange({3, 0, 0}, 20), nullptr);
    global.isBattleCollecting = true;
}

TEST_F(SceneObjects, EnteringASceneMakesEveryListedKindInOrderAndNumbersTheJumpPads) {
    lists->gates = {record(SceneObjectData::TYPE_PORTAL, 1, "scene_portal")};
    lists->areas = {record(SceneObjectData::TYPE_AREA, 0, "Area")};
    lists->points = {record(SceneObjectData::TYPE_COLLECTION_POINT, 3, "CollectionPoint")};
    lists->doors = {record(SceneObjectData::TYPE_DOOR, 1, "door")};
    lists->dramas = {record(SceneObjectData::TYPE_DRAMA_TRIGGER, 1)};
    lists->birth = record(SceneObjectData::TYPE_REBIRTH_POINT, 0);
    engine::Object& padA = engine::Object::create("padA");
    padA.setTag("Jump");
    engine::Object& padB = engine::Object::create("padB");
    padB.setTag("Jump");
    auto& own = padB.addBehaviour<control::AbstractJumpPoint>();
    auto& ownBox = padB.addBehaviour<engine::BoxCollider>();
    ownBox.size = glm::vec3(7);

    auto& scene = engine::Object::create("s").addBehaviour<scene::SceneBase>();
    scene::QVSceneObjectComponent* objects = scene.getSceneObjectComponent();
    ASSERT_NE(objects, nullptr);
    objects->instScene(0);
    EXPECT_TRUE(registry->objMap().empty());
    EXPECT_EQ(objects->jumpCount(), 0u);

    objects->instScene(1001);
    std::vector<int32_t> kinds;
    for (const auto& o : registry->objMap()) kinds.push_back(o.get()->data->type);
    EXPECT_EQ(kinds, (std::vector<int32_t>{1, 4, 2, 3, 8, 9}));
    EXPECT_NE(dynamic_cast<scene::Portal*>(registry->objMap()[0].get()), nullptr);
    EXPECT_NE(dynamic_cast<scene::SceneArea*>(registry->objMap()[1].get()), nullptr);
    EXPECT_NE(dynamic_cast<scene::SceneDoor*>(registry->objMap()[3].get()), nullptr);
    const SceneObject& birth = *registry->objMap()[5].get();
    EXPECT_EQ(typeid(birth), typeid(SceneObject));
    EXPECT_EQ(SceneObjectManager::GetObject(SceneObjectData::TYPE_REBIRTH_POINT, 0),
              registry->objMap()[5].get());

    ASSERT_EQ(objects->jumpCount(), 2u);
    // The scene answers for its object component.
    control::AbstractJumpPoint* first = scene.getJumpPoint(1);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(&first->object(), &padA);
    EXPECT_EQ(padA.getBehaviour<engine::BoxCollider>()->size, glm::vec3(3, 1.6f, 3));
    EXPECT_EQ(scene.getJumpPoint(2), &own);
    EXPECT_EQ(ownBox.size, glm::vec3(7));
    EXPECT_EQ(padB.getBehaviours<engine::BoxCollider>().size(), 1u);
    EXPECT_EQ(scene.getJumpPoint(3), nullptr);
    EXPECT_EQ(objects->getJumpPoint(1), first);
}

TEST_F(SceneObjects, DoorWavesOpenTheFirstDoorOfEachWaveAndCloseEveryDoorOfAWave) {
    std::vector<SceneObject*> doors;
    for (int32_t wave : {1, 2, 3, 3, 4})
        doors.push_back(SceneObjectManager::AddObject(record(SceneObjectData::TYPE_DOOR, wave)));
    auto open = [&] {
        std::vector<bool> out;
        for (SceneObject* d : doors) out.push_back(!d->object().activeSelf());
        return out;
    };
    SceneObjectManager::CopyStartOpenDoor(0);
    EXPECT_EQ(open(), (std::vector<bool>{false, false, false, false, false}));
    SceneObjectManager::CopyStartOpenDoor(3);
    EXPECT_EQ(open(), (std::vector<bool>{true, true, true, false, false}));
    SceneObjectManager::CopyStartOpenDoor(3);  // the first door of wave 3 is found again
    EXPECT_EQ(open(), (std::vector<bool>{true, true, true, false, false}));
    SceneObjectManager::CloseDoor(3);
    EXPECT_EQ(open(), (std::vector<bool>{true, true, false, false, false}));

    SceneObject* t1 = SceneObjectManager::AddObject(record(SceneObjectData::TYPE_DRAMA_TRIGGER, 7));
    SceneObject* t2 = SceneObjectManager::AddObject(record(SceneObjectData::TYPE_DRAMA_TRIGGER, 7));
    EXPECT_TRUE(SceneObjectManager::StartDrama(7));
    EXPECT_FALSE(t1->object().activeSelf());
    EXPECT_TRUE(t2->object().activeSelf());
    EXPECT_FALSE(SceneObjectManager::StartDrama(8));
    SceneObjectManager::CloseDrama(7);
    EXPECT_TRUE(t1->object().activeSelf());
}

TEST_F(SceneObjects, APortalChecksTheHeroEveryQuarterSecondAndSwitchesAfterItsThreshold) {
    auto [portal, hero] = portalAndHero(1, {50, 0, 50});
    ASSERT_NE(portal, nullptr);
    EXPECT_EQ(portal->jumpThreshold, 1.0f);
    frames(1.0f);
    EXPECT_FALSE(portal->heroEnter);
    hero->gameObject()->transform().setPosition({1.2f, 0, 0});
    frames(0.3f);
    EXPECT_TRUE(portal->heroEnter);
    frames(0.5f);
    EXPECT_TRUE(taker.switches.empty());
    frames(0.6f);
    ASSERT_EQ(taker.switches.size(), 1u);
    EXPECT_EQ(taker.switches[0], std::make_pair(1, 2001));
    // It waits twice the threshold before the next jump; leaving stops it.
    hero->gameObject()->transform().setPosition({5, 0, 0});
    frames(3.0f);
    EXPECT_FALSE(portal->heroEnter);
    EXPECT_EQ(taker.switches.size(), 1u);
}

TEST_F(SceneObjects, APortalWithoutAWaitAsksOnceUntilAnsweredOrLeftAndEnteredAgain) {
    auto [portal, hero] = portalAndHero(2, {0, 0, 0});
    ASSERT_NE(portal, nullptr);
    EXPECT_EQ(portal->jumpThreshold, 0.0f);
    frames(1.0f);
    EXPECT_EQ(taker.switches.size(), 1u) << "not once a frame";
    scene::Portal::switchAnswered();
    frames(0.1f);
    EXPECT_EQ(taker.switches.size(), 2u) << "answered: it may ask again";
    hero->gameObject()->transform().setPosition({5, 0, 0});
    frames(0.5f);
    hero->gameObject()->transform().setPosition({0, 0, 0});
    frames(0.5f);
    EXPECT_EQ(taker.switches.size(), 3u) << "left and came back";
}

TEST_F(SceneObjects, APortalWithoutATargetSceneRowLogsAndAPassiveOneTellsTheScripts) {
    portalRow(1, 4040, 1);
    portalRow(2, 2001, 0);
    makeHero({0, 0, 0});
    auto* active = dynamic_cast<scene::Portal*>(
        SceneObjectManager::AddObject(record(SceneObjectData::TYPE_PORTAL, 1)));
    auto* passive = dynamic_cast<scene::Portal*>(
        SceneObjectManager::AddObject(record(SceneObjectData::TYPE_PORTAL, 2)));
    active->jump();
    EXPECT_TRUE(log.contains("传送点目标场景找不到：4040"));
    passive->jump();
    EXPECT_EQ(only("script BlackTempJumpScene"), Trace{"script BlackTempJumpScene 2"});
}

struct AreaCase {
    int32_t kind;
    int32_t lastState;
    Trace onEnter;
    Trace onLeave;
};

TEST_F(SceneObjects, AreasTellTheScriptsAndThePlayerOnEnteringAndLeaving) {
    const std::vector<AreaCase> cases = {
        {2,
         3,
         {"notice 당신은 이미 안전 구역에 들어가 있습니다"},
         {"notice 당신은 이미 안전 구역에 이탈 있습니다"}},
        {4,
         3,
         {"call CSBridge.ChangePKState 5", "notice 당신은 이미 위험 구역에 들어가 있습니다"},
         {"call CSBridge.ChangePKState 3", "notice 당신은 이미 위험 구역에 이탈 있습니다"}},
        {4,
         5,
         {"notice 당신은 이미 위험 구역에 들어가 있습니다"},
         {"call CSBridge.ChangePKState 3", "notice 당신은 이미 위험 구역에 이탈 있습니다"}},
        {8192,
         5,
         {"call CSBridge.ChangePKState 3", "notice 당신은 이미 평화의 BOSS구역에 들어가 있습니다"},
         {"call CSBridge.ChangePKState 5", "notice 당신은 이미 평화의 BOSS구역에 이탈 있습니다"}},
        {64, 3, {"camera.Set_cam_dis_multiple 2.5"}, {"camera.Set_cam_dis_multiple 1"}},
        {512, 3, {"sound 33 loop=true channel=0 source=false path=''"}, {}},
    };
    controls->withCamera = true;
    int32_t parameter = 0;
    for (const AreaCase& c : cases) {
        SCOPED_TRACE(c.kind);
        SceneObjectData d = record(SceneObjectData::TYPE_AREA, 0, "Area");
        d.parm = c.kind;
        d.parm2 = c.kind == 512 ? 33 : ++parameter;
        d.protect_time = 250;
        auto* area = dynamic_cast<scene::SceneArea*>(SceneObjectManager::AddObject(d));
        ASSERT_NE(area, nullptr);
        area->lastState = c.lastState;
        trace.clear();
        area->enter();
        Trace expected{fmt::format("call SceneManager.enterArea {} {}", c.kind, d.parm2)};
        expected.insert(expected.end(), c.onEnter.begin(), c.onEnter.end());
        EXPECT_EQ(trace, expected);
        trace.clear();
        area->leave();
        expected = {fmt::format("call SceneManager.exitArea {} {}", c.kind, d.parm2)};
        expected.insert(expected.end(), c.onLeave.begin(), c.onLeave.end());
        EXPECT_EQ(trace, expected);
    }
}

TEST_F(SceneObjects, TheSameAreaIsEnteredOnceAndAKindWithoutStateShowsNothing) {
    scene::SceneArea::curArea() = 0;
    scene::SceneArea::param() = 0;
    SceneObjectData d = record(SceneObjectData::TYPE_AREA, 0, "Area");
    d.parm = 2;
    d.parm2 = 1;
    auto* safe = dynamic_cast<scene::SceneArea*>(SceneObjectManager::AddObject(d));
    d.parm = 3;
    auto* other = dynamic_cast<scene::SceneArea*>(SceneObjectManager::AddObject(d));
    safe->enter();
    safe->leave();
    safe->enter();
    EXPECT_EQ(only("call SceneManager.enterArea").size(), 1u);
    EXPECT_EQ(only("call SceneManager.exitArea").size(), 1u);
    trace.clear();
    // Kind 3 keeps no state: the stored area is still the safe zone, so it is told, and as
    // the stored kind is not 0 the (empty) enter column applies: nothing shown.
    other->enter();
    EXPECT_EQ(trace, Trace{"call SceneManager.enterArea 3 1"});
    EXPECT_EQ(scene::SceneArea::curArea(), 2);
}

}  // namespace
