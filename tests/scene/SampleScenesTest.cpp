// The sample scenes on the real road: the application's built packages, the tables loaded
// through the resource manager, and each scene switched into through the level manager.
#include <gtest/gtest.h>

#include "SceneFixture.h"
#include "control/TouchSpin.h"
#include "data/CDataMgr.h"
#include "data/tpl/CTplScenePoint.h"
#include "data/tpl/TableCatalog.h"
#include "engine/Animation.h"
#include "engine/Collider.h"
#include "engine/ComponentRegistry.h"
#include "engine/Cutscene.h"
#include "engine/LODGroup.h"
#include "engine/Layers.h"
#include "engine/NavMesh.h"
#include "engine/Object.h"
#include "engine/Physics.h"
#include "engine/Shader.h"
#include "engine/Transform.h"
#include "foundation/StringUtils.h"
#include "scene/HideOcclusion.h"
#include "scene/InteractGrassUtils.h"
#include "scene/LODHelper.h"
#include "scene/LitArea.h"
#include "scene/QVDramaComponent.h"
#include "scene/QVSceneProxy3DComponent.h"
#include "scene/SceneCtrlCreateChar.h"
#include "scene/SceneCtrlGame.h"
#include "scene/SceneDataManager.h"
#include "scene/SceneLightingData.h"
#include "scene/ScenePlayDramaActionEvent.h"
#include "scene/WaterReflect.h"

namespace {

using scenetest::SceneFixture;

// The tests run on the packages in the build directory, so those must be built first. SetUp leaves
// the tables loaded and the default reflection ready, and enter() then makes the switch that each
// test looks at.
class SampleScenes : public SceneFixture {
protected:
    SampleScenes()
        : SceneFixture("sample-scenes",
                       testsupport::fs::path(GC_BINARY_DIR) / "content" / "packages") {}
    void SetUp() override {
        SceneFixture::SetUp();
        // The shaders the sample maps' materials draw with.
        for (const char* shader :
             {"Custom/Scene/Stone", "Custom/Scene/Stone_Blend", "Custom/Scene/Water"})
            engine::Shader::Add(shader);
        // The tables are static and outlast a test, so they are emptied before loading. Loading
        // takes several frames, and PreLoad starts only once the tables report that they are
        // ready. If one of these waits fails, gtest skips the test body but still runs TearDown.
        data::ClearAllTables();
        data::CDataMgr::InitAllTpl();
        ASSERT_TRUE(frameUntil([] { return data::CDataMgr::HasInit(); }));
        host().startRoutine(scene::SceneDataManager::PreLoad());
        ASSERT_TRUE(frameUntil(
            [] { return scene::QVSceneProxy3DComponent::statics().reflection != nullptr; }));
    }
    void TearDown() override {
        // The table data is dropped before the base fixture is taken down, the reverse of the
        // order in SetUp.
        data::CDataMgr::Reset();
        data::ClearAllTables();
        SceneFixture::TearDown();
    }
    void enter(int type, int id) {
        // Clearing the log first limits the check below to this switch: one record at Warning
        // level or above fails the test. A failed ASSERT in here leaves only this helper, so the
        // caller goes on.
        log.clear();
        ASSERT_TRUE(levels().LoadScene(type, id));
        ASSERT_TRUE(switchEnds());
        for (const auto& r : log.records()) EXPECT_LT(r.level, engine::LogLevel::Warning) << r.text;
    }
    // The type names of an object's components, in order.
    static std::vector<std::string> kinds(const engine::Object* o) {
        std::vector<std::string> out;
        // A null object gives an empty list, so has(find(path), kind) simply turns false when the
        // path is missing.
        if (!o) return out;
        for (std::size_t i = 0; i < o->behaviourCount(); ++i)
            out.push_back(engine::describeComponent(*o->behaviour(i)).type);
        return out;
    }
    static bool has(const engine::Object* o, const std::string& kind) {
        const auto k = kinds(o);
        return std::find(k.begin(), k.end(), kind) != k.end();
    }
    // The ground height under a point of the ground plane, or none.
    static std::optional<float> groundAt(float x, float z) {
        // The ray starts at y = 50 and runs 100 units down, so it finds ground between 50 and -50.
        // The mask has only the bit of the "Scene" layer set, which keeps objects on other layers
        // from being taken for ground. An empty result never equals a height, so comparing it with
        // 0.0f fails when there is no ground.
        engine::RaycastHit hit;
        if (!engine::Physics::raycast({x, 50, z}, {0, -1, 0}, hit, 100,
                                      1 << engine::Layers().nameToLayer("Scene")))
            return std::nullopt;
        return hit.point.y;
    }
    static glm::vec3 at(const char* path) {
        engine::Object* o = engine::Object::find(path);
        EXPECT_NE(o, nullptr) << path;
        // A missing object is reported and then stands at the origin, so the test can go on.
        return o ? o->transform().position() : glm::vec3(0);
    }
    // The position of a scene point row.
    static glm::vec3 pointOf(int id) {
        auto p = data::CTplScenePoint::GetTpl(id);
        EXPECT_TRUE(p) << id;
        const auto xyz = foundation::StringUtils::splitToFloat(p ? p->coordinate : "",
                                                               foundation::StringUtils::SEP_comma);
        // The row holds its position as text, such as "1,2,3", which must split into exactly three
        // numbers. The fallback is -1 on each axis while at() falls back to 0, so a missing object
        // and a missing row cannot compare as equal.
        return xyz.size() == 3 ? glm::vec3(xyz[0], xyz[1], xyz[2]) : glm::vec3(-1);
    }
};

TEST_F(SampleScenes, TheLoginScene) {
    enter(1, 0);
    EXPECT_EQ(world().sceneName(), "ZP_login");
    EXPECT_TRUE(has(engine::Object::find("LoginRoot/Main Camera"), "Camera"));
    EXPECT_EQ(engine::Object::findWithTag("MainCamera"),
              engine::Object::find("LoginRoot/Main Camera"));
    EXPECT_TRUE(has(engine::Object::find("LoginRoot/Directional Light"), "Light"));
    const scene::SceneCtrl* ctrl = scene::SceneDataManager::Instance().getCtrl();
    ASSERT_NE(ctrl, nullptr);
    // typeid asks for exactly the base controller; a dynamic_cast would let a derived one pass
    // too.
    EXPECT_EQ(typeid(*ctrl), typeid(scene::SceneCtrl));
    EXPECT_EQ(
        only("sound"),
        (scenetest::Trace{"sound cj_music1/bgm_login loop=true channel=0 source=false path=''"}));
}

TEST_F(SampleScenes, TheCharacterCreationScene) {
    enter(2, 0);
    EXPECT_EQ(world().sceneName(), "ZP_map_xuanjue");
    engine::Object* touch = engine::Object::find("Touch");
    ASSERT_NE(touch, nullptr);
    EXPECT_TRUE(has(touch, "BoxCollider"));
    EXPECT_NE(touch->getBehaviour<control::TouchSpin>(), nullptr) << "the controller listens to it";
    engine::Object* show = engine::Object::find("CreateCharRoot/CameraShow");
    ASSERT_NE(show, nullptr);
    // find() also returns inactive objects, so this camera can be fetched and checked while it is
    // switched off.
    EXPECT_FALSE(show->activeSelf());
    EXPECT_TRUE(has(show, "Camera"));
    EXPECT_NE(engine::Object::find("CreateCharRoot/ModelStand"), nullptr);
    EXPECT_NE(
        dynamic_cast<scene::SceneCtrlCreateChar*>(scene::SceneDataManager::Instance().getCtrl()),
        nullptr);
    // This scene brings no reflection of its own, so the default one loaded by PreLoad has to be
    // in place.
    EXPECT_EQ(scene::QVSceneProxy3DComponent::statics().reflection,
              scene::QVSceneProxy3DComponent::statics().defaultReflection);
}

// The two maps: stepped ground walled in, spawn points, lights, a camera, an area trigger and
// a portal where the scene point table says; the town brings its drama controller, an opening
// animation and its own reflection.
TEST_F(SampleScenes, TheTwoGameMaps) {
    struct Map {
        int id;
        const char* name;
        // The map is size units wide, and at z = split the ground steps up by rise. Both rises,
        // 0.25 and 0.5, are exact in binary, so heights can be compared with plain equality.
        float size, split, rise;
        int portal;
        const char* reflection;
        bool drama;
    };
    for (const Map m : {Map{1001, "Town", 128, 64, 0.25f, 1, "cube_town", true},
                        Map{2001, "Forest", 64, 32, 0.5f, 2, "Day_High_SummerSky", false}}) {
        SCOPED_TRACE(m.name);
        // Both maps are entered in one test, so the second round also covers the switch from one
        // map to the other.
        enter(4, m.id);
        EXPECT_EQ(world().sceneName(), m.name);
        EXPECT_EQ(current()->sceneId, m.id);
        // For the town this probes x = 102.4 at z = 32, in the near half; the next line takes z =
        // 96, beyond the split at 64. The forest is probed at z = 16 and z = 48 around its split
        // at 32.
        EXPECT_EQ(groundAt(m.size * 0.8f, m.split * 0.5f), 0.0f);
        EXPECT_EQ(groundAt(m.size * 0.8f, m.split * 1.5f), m.rise) << "the far half is a step up";
        EXPECT_FALSE(groundAt(-5, 5)) << "no ground outside the map";
        for (const char* wall : {"Walls/WallNorth", "Walls/WallSouth", "Walls/WallEast",
                                 "Walls/WallWest", "Walls/Rock"})
            EXPECT_TRUE(has(engine::Object::find(wall), "BoxCollider")) << wall;
        engine::RaycastHit hit;
        // The ray starts in the middle of the map, one unit up and two from the near edge, and
        // runs toward +x. The east wall has to be the first thing it meets.
        ASSERT_TRUE(engine::Physics::raycast({m.size * 0.5f, 1, 2}, {1, 0, 0}, hit));
        EXPECT_EQ(hit.object(), engine::Object::find("Walls/WallEast"));

        engine::Object* respawn = engine::Object::find("Respawn");
        ASSERT_NE(respawn, nullptr);
        EXPECT_FALSE(respawn->activeSelf()) << "the controller hides it";
        EXPECT_EQ(engine::Object::find("SpawnPoints")->childCount(), 2u);
        EXPECT_TRUE(has(engine::Object::find("Directional Light"), "Light"));
        EXPECT_GE(engine::Object::find("Lights")->childCount(), 1u);
        EXPECT_TRUE(has(engine::Object::findWithTag("MainCamera"), "Camera"));

        auto* area = engine::Object::find("AreaTrigger");
        ASSERT_NE(area, nullptr);
        auto* areaBox = area->getBehaviour<engine::Collider>();
        ASSERT_NE(areaBox, nullptr);
        EXPECT_TRUE(areaBox->isTrigger);
        const std::string portalName = "Portal_" + std::to_string(m.portal);
        // The portal's place in the map and its row in the scene point table are kept separately,
        // so this fails when only one of them is moved.
        EXPECT_EQ(at(portalName.c_str()), pointOf(m.portal));
        auto* portal = engine::Object::find(portalName)->getBehaviour<engine::Collider>();
        ASSERT_NE(portal, nullptr);
        EXPECT_TRUE(portal->isTrigger);

        // The lookup must agree with the flag both ways. For the forest it also shows that the
        // town's controller did not survive the switch.
        EXPECT_EQ(engine::Object::findWithTag("DramaCtrl") != nullptr, m.drama);
        if (m.drama) {
            EXPECT_NE(engine::Object::find("Town_DramaCtrl/drama_intro"), nullptr);
            auto* opening = engine::Object::findWithTag("BeginAnimation");
            ASSERT_NE(opening, nullptr);
            ASSERT_NE(opening->getBehaviour<engine::Animation>(), nullptr);
            EXPECT_EQ(opening->getBehaviour<engine::Animation>()->playingClip(), "opening");
        }
        ASSERT_TRUE(scene::QVSceneProxy3DComponent::statics().reflection);
        EXPECT_EQ(scene::QVSceneProxy3DComponent::statics().reflection->name(), m.reflection);

        // The point lies on the raised half: z = 115.2 at height 0.25 in the town, z = 57.6 at
        // height 0.5 in the forest.
        EXPECT_TRUE(engine::Navigation::isWalkable({m.size * 0.5f, m.rise, m.size * 0.9f}))
            << "the ground is walkable";
        EXPECT_NE(
            dynamic_cast<scene::SceneCtrlGame*>(scene::SceneDataManager::Instance().getCtrl()),
            nullptr);
        // enter() clears the log but not the trace, so the line from the first map may still be
        // there; the last one belongs to this map.
        EXPECT_EQ(only("script Scene_Enter").back(), fmt::format("script Scene_Enter 4 {}", m.id));
    }
}

// The maps' environments: the light tone of the scene row, lit areas from the lighting rows,
// weather, effect groups, grass fields, water, and in the town an occluder, distance-hidden
// props and a detail group.
TEST_F(SampleScenes, TheMapsEnvironments) {
    struct Map {
        int id;
        // These are the expected results for each map: tone is the index of the current lighting
        // data, litArea the number of lit areas and litIndex the lighting index of the first one.
        int tone, litArea, litIndex;
        const char* weather;
        std::size_t effects, grass;
        const char* water;
    };
    for (const Map m :
         {Map{1001, 2, 2, 6, "Rain", 4, 2, "Pond"}, Map{2001, 3, 1, 7, "Mist", 2, 1, "Stream"}}) {
        SCOPED_TRACE(m.id);
        enter(4, m.id);
        scene::QVSceneProxy3DComponent* proxy = current()->getSceneProxy3D();
        ASSERT_NE(proxy, nullptr);
        ASSERT_TRUE(scene::QVSceneProxy3DComponent::statics().currentLitData);
        EXPECT_EQ(scene::QVSceneProxy3DComponent::statics().currentLitData->index, m.tone);
        EXPECT_EQ(proxy->lightToneLerps().size(), 12u);
        engine::Object* lit = proxy->litTriggerRoot();
        ASSERT_NE(lit, nullptr);
        // The count is asserted before child(0) is read, so a map without lit areas stops here.
        ASSERT_EQ(lit->childCount(), static_cast<std::size_t>(m.litArea));
        EXPECT_EQ(lit->child(0)->getBehaviour<scene::LitArea>()->litIndex, m.litIndex);
        ASSERT_NE(proxy->cameraFX(), nullptr);
        EXPECT_EQ(proxy->cameraFX()->name(), m.weather);
        EXPECT_GE(proxy->lightningIntervalTimer(), 10);
        EXPECT_TRUE(proxy->windCircle());
        EXPECT_EQ(proxy->effectCount(), m.effects);
        ASSERT_EQ(proxy->grassList().size(), m.grass);
        for (const auto& field : proxy->grassList()) {
            EXPECT_GT(field->grassCount, 200);
            // The mesh has four vertices for each unit of grassNum, so a field with a grassNum of
            // 250 needs 1000. grassCount is a separate field and is only checked against a lower
            // bound.
            EXPECT_EQ(field->mesh->vertexCount(), 4u * static_cast<std::size_t>(field->grassNum));
            EXPECT_EQ(field->object().layer(), engine::Layers().nameToLayer("SceneInteract"));
        }
        engine::Object* water = engine::Object::find(m.water);
        ASSERT_NE(water, nullptr);
        EXPECT_NE(water->getBehaviour<scene::WaterReflect>(), nullptr);
        // Everything below exists only in the town, so the forest's round ends here.
        if (m.id != 1001) continue;
        engine::Object* arch = engine::Object::find("Arch");
        ASSERT_NE(arch, nullptr);
        auto* occluder = arch->getBehaviour<scene::HideOcclusion>();
        ASSERT_NE(occluder, nullptr);
        EXPECT_EQ(arch->layer(), engine::Layers().nameToLayer("Test"));
        ASSERT_EQ(occluder->rendererList.size(), 1u);
        // Nothing has hit the arch yet, so it still draws with its own shader. SetUp registers the
        // "_Blend" partner of that shader as well.
        EXPECT_EQ(occluder->rendererList[0]->sharedMaterial()->shader()->name(),
                  "Custom/Scene/Stone");
        engine::Object* well = engine::Object::find("Well");
        ASSERT_NE(well, nullptr);
        // Once the map is entered, the well carries an LODGroup with one level and no LODHelper.
        EXPECT_EQ(well->getBehaviour<scene::LODHelper>(), nullptr);
        ASSERT_NE(well->getBehaviour<engine::LODGroup>(), nullptr);
        EXPECT_EQ(well->getBehaviour<engine::LODGroup>()->lodCount(), 1);
        EXPECT_EQ(engine::Object::find("Props")->childCount(), 3u);
    }
}

// Every scene row names an engine scene the packages hold.
TEST_F(SampleScenes, EverySceneRowHasItsEngineScene) {
    for (const auto& [id, r] : data::CTplSceneData::mDictData) {
        SCOPED_TRACE(id);
        // Ids 1 and 2 are the login and character creation scenes and are entered with the type of
        // the same number; other rows, such as 1001, are entered as type 4. Since enter() also
        // checks the log, a row whose scene loads with a warning fails too.
        const int type = id == 1 ? 1 : id == 2 ? 2 : 4;
        enter(type, id);
        EXPECT_EQ(world().sceneName(), r->scene_resource_id);
        EXPECT_TRUE(levels().HasLoaded());
    }
}

}  // namespace

namespace {

// The town's opening drama, played by its drama point: the village chief is made for it and
// the cutscene with its two lines plays once his body has loaded; at the end the world is back.
TEST_F(SampleScenes, TheTownsOpeningDramaBringsTheVillageChief) {
    enter(4, 1001);
    // The lines from entering the town are dropped, so the counts below cover the drama alone.
    trace.clear();
    scene::playDramaPoint(1);
    // Drama mode is on as soon as the call returns, before a frame has run.
    EXPECT_TRUE(scene::QVDramaComponent::dramaMode());
    // The hero's own handle comes first and waits a frame; then the chief is made.
    ASSERT_TRUE(frameUntil([&] { return !factory->loads.empty(); }, 3));
    EXPECT_EQ(only("factory.instDramaRole"),
              (scenetest::Trace{"factory.instDramaRole 3001 2000 ''"}));
    // The load stays pending until the test calls its callback, which makes it possible to look at
    // the cutscene while the body is still missing.
    ASSERT_EQ(factory->loads.size(), 1u);
    auto* cs = engine::Object::find("Town_DramaCtrl/drama_intro")->getBehaviour<engine::Cutscene>();
    ASSERT_NE(cs, nullptr);
    EXPECT_FALSE(cs->isPlaying()) << "the chief's body is not loaded yet";
    // Calling the stored callback ends the load. It passes no body, and the cutscene must start
    // all the same within the frames that follow.
    factory->loads[0](nullptr);
    ASSERT_TRUE(frameUntil([&] { return cs->isPlaying(); }, 5));
    EXPECT_EQ(only("script DramaStart").size(), 1u);
    EXPECT_EQ(cs->itemsOf<engine::CutsceneLineItem>().size(), 2u);
    // The end of drama mode is awaited first, because the finish message is expected once the
    // cutscene has run out.
    ASSERT_TRUE(frameUntil([] { return !scene::QVDramaComponent::dramaMode(); }, 300));
    EXPECT_EQ(only("script DramaFinish").size(), 1u);
}

}  // namespace
