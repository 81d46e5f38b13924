/*
 * Exercises the scene model in memory: numbering and defaults of new records, cloning, deletion,
 * and the markers that show records on engine objects. Records come from CreateBaseObj or the
 * fixtures; markers are behaviours added to engine objects and bound to a record by Init, which
 * sets their name and, for areas, their shape. The clone tests separate what a copy owns, its
 * records and their fields, from the engine objects it still shares with its source. The rest
 * covers spawn points, number splitting and the lines drawn over a scene.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "LayoutFixtures.h"
#include "engine/Collider.h"
#include "engine/Object.h"
#include "engine/Runtime.h"
#include "scene/SceneEditor/Scene.h"
#include "scene/SceneEditor/SceneEntry.h"

namespace {

namespace se = scene::SceneEditor;
using layout_fixtures::add;

class SceneLayoutModel : public ::testing::Test {
protected:
    // The fixture is built anew for each test, so a runtime exists before the body creates any
    // engine object, and no test inherits objects from another.
    engine::Runtime rt{std::make_unique<engine::ManualClock>()};
};

// The next index is one past the highest, wherever that stands in the list: {7, 3} gives 8. In a
// list with records the highest counts as at least 1, so {0} and {-5} both give 2, while an empty
// list gives 1.
TEST_F(SceneLayoutModel, NewRecordsAreNumberedAfterTheirOwnList) {
    const struct {
        std::vector<int> areaIndexes;
        int next;
    } cases[] = {{{}, 1}, {{3, 7}, 8}, {{7, 3}, 8}, {{0}, 2}, {{-5}, 2}, {{1}, 2}};
    for (const auto& c : cases) {
        se::Scene scene;
        for (int i : c.areaIndexes) add(scene, scene.areas, i);
        add(scene, scene.monsterSpawns, 40);  // another list does not count
        const auto area = scene.CreateBaseObj<se::Area>();
        ASSERT_TRUE(area);
        EXPECT_EQ(area->index(), c.next);
        EXPECT_EQ(se::Scene::GetMaxIndex(scene.areas), c.next);
        EXPECT_EQ(scene.areas.size(), c.areaIndexes.size());  // not added by creating it
    }

    se::Scene scene;
    add(scene, scene.monsterSpawns, 4);
    add(scene, scene.points, 9);
    add(scene, scene.otherObjs, 2);
    add(scene, scene.gathers, 6);
    EXPECT_EQ(scene.GetMaxIndex<se::Spawn>(), 5);
    EXPECT_EQ(scene.GetMaxIndex<se::Point>(), 10);
    EXPECT_EQ(scene.GetMaxIndex<se::OtherObj>(), 3);
    EXPECT_EQ(scene.GetMaxIndex<se::Gather>(), 7);
    EXPECT_EQ(scene.GetMaxIndex<se::Area>(), 1);
    // BaseObj itself has no list in the scene, so its next index falls back to 1 and creating one
    // gives null.
    EXPECT_EQ(scene.GetMaxIndex<se::BaseObj>(), 1);
    EXPECT_EQ(scene.CreateBaseObj<se::BaseObj>(), nullptr);
}

// The scene is left empty throughout, as created records belong to the caller until they are put
// in a list.
TEST_F(SceneLayoutModel, NewRecordsHaveTheirKindsDefaults) {
    se::Scene scene;
    EXPECT_EQ(scene.grid, 10);
    const auto spawn = scene.CreateBaseObj<se::Spawn>();
    EXPECT_TRUE(spawn->allowRefresh);
    EXPECT_EQ(spawn->interval, 1000);
    EXPECT_EQ(spawn->num, 1);
    EXPECT_EQ(scene.CreateBaseObj<se::Area>()->type, 2);
    EXPECT_EQ(scene.CreateBaseObj<se::Area>()->_multiple, 100);
    EXPECT_EQ(scene.CreateBaseObj<se::Point>()->type, 1);
    EXPECT_EQ(scene.CreateBaseObj<se::OtherObj>()->type, 1);
    EXPECT_EQ(scene.CreateBaseObj<se::Gather>()->num, 1);
    EXPECT_TRUE(scene.CreateBaseObj<se::Gather>()->allowRefresh);
}

// The flag of Scene::Clone decides about the scene's own go alone. The grid object and the
// records' engine objects are shared either way.
TEST_F(SceneLayoutModel, CloneOwnsCopiesOfEveryRecordAndSharesOnlyEngineObjects) {
    se::Scene source = layout_fixtures::populatedScene();
    engine::Object& sceneGo = engine::Object::create("scene");
    engine::Object& gridGo = engine::Object::create("grid");
    engine::Object& spawnGo = engine::Object::create("spawn");
    engine::Object& gatherGo = engine::Object::create("gather");
    source.go = &sceneGo;
    source._gridGo = &gridGo;
    // Neither the default nor the value in the fixture, so the copy's 10 shows that the grid size
    // is not taken over.
    source.grid = 4;
    source.monsterSpawns[0]->go = &spawnGo;
    // This needs go to be set first. It puts a marker into posGoList, so the comparison of the
    // marker lists below is not between two empty ones.
    source.monsterSpawns[0]->AddPoint({1, 0, 1}, 0);
    // Angle and flag are set to disagree on purpose: the clone works allowAngles out from the
    // angle, and 0 gives false whatever the source's flag says.
    source.monsterSpawns[1]->eulerAngles = 0;
    source.monsterSpawns[1]->allowAngles = true;
    source.gathers[0]->go = &gatherGo;

    const se::Scene copy = source.Clone(false);

    // Identity and the same texts; the area mask and the grid size stay behind.
    EXPECT_EQ(copy.sceneId, source.sceneId);
    EXPECT_EQ(copy.name, source.name);
    EXPECT_EQ(copy.ToServerJson(), source.ToServerJson());
    EXPECT_EQ(copy.ToLuaConfig(), source.ToLuaConfig());
    EXPECT_EQ(copy.areaStr, "");
    EXPECT_EQ(copy.grid, 10);
    EXPECT_EQ(copy.go.get(), nullptr);
    EXPECT_EQ(copy._gridGo.get(), &gridGo);
    EXPECT_EQ(source.Clone(true).go.get(), &sceneGo);

    // Records are copies with their indexes, still showing on the same engine objects.
    ASSERT_EQ(copy.monsterSpawns.size(), 2u);
    EXPECT_NE(copy.monsterSpawns[0].get(), source.monsterSpawns[0].get());
    EXPECT_EQ(copy.monsterSpawns[0]->go.get(), &spawnGo);
    // Equal lists here mean the same marker objects, not new ones made for the copy.
    EXPECT_EQ(copy.monsterSpawns[0]->posGoList, source.monsterSpawns[0]->posGoList);
    EXPECT_EQ(copy.monsterSpawns[0]->posList, source.monsterSpawns[0]->posList);
    EXPECT_EQ(copy.monsterSpawns[1]->index(), 2);
    EXPECT_FALSE(copy.monsterSpawns[1]->allowAngles);  // follows the angle
    EXPECT_TRUE(copy.monsterSpawns[0]->allowRefresh);
    EXPECT_EQ(copy.gathers[1]->index(), 5);

    // The gathers are the copy's own, with every field.
    ASSERT_EQ(copy.gathers.size(), 2u);
    EXPECT_NE(copy.gathers[0].get(), source.gathers[0].get());
    EXPECT_EQ(copy.gathers[0]->go.get(), &gatherGo);
    EXPECT_EQ(copy.gathers[0]->num, 2);
    EXPECT_EQ(copy.gathers[0]->radius, 1.5f);

    // Editing one leaves the other alone.
    const std::string before = source.ToLuaConfig();
    // The copy is const, but its records are held through unique_ptr, which does not pass
    // constness on, so they can still be edited.
    copy.gathers[0]->gatherId = 1;
    copy.gathers[0]->num = 9;
    copy.monsterSpawns[0]->posList.clear();
    copy.points[1]->targetSceneName = "99";
    EXPECT_EQ(source.ToLuaConfig(), before);
    EXPECT_EQ(source.gathers[0]->num, 2);

    // Destroying the source's records leaves the copy's readable.
    source.gathers.clear();
    source.monsterSpawns.clear();
    EXPECT_EQ(copy.gathers[0]->gatherId, 1);
}

TEST_F(SceneLayoutModel, RecordClonesTakeTheGivenIndexAndEngineObjectsOnlyOnRequest) {
    engine::Object& go = engine::Object::create("marker");
    se::Scene scene = layout_fixtures::populatedScene();
    // One record of each of the five kinds, cloned through the base pointer so that each kind's
    // own Clone is the one that runs.
    std::vector<se::BaseObj*> records{scene.monsterSpawns[0].get(), scene.areas[0].get(),
                                      scene.points[1].get(), scene.otherObjs[1].get(),
                                      scene.gathers[1].get()};
    for (se::BaseObj* record : records) {
        record->go = &go;
        const auto without = record->Clone(31, false);
        const auto with = record->Clone(32, true);
        EXPECT_EQ(without->index(), 31);
        EXPECT_EQ(with->index(), 32);
        EXPECT_EQ(without->go.get(), nullptr);
        EXPECT_EQ(with->go.get(), &go);
        EXPECT_EQ(with->pos, record->pos);
        // The texts differ from the source's by the index only.
        const std::string full = with->ToLuaStr(true);
        // Putting the source's index back removes the one expected difference, so any field a
        // Clone forgets to copy shows up in the text, provided the text contains it.
        with->setIndex(record->index());
        EXPECT_EQ(with->ToLuaStr(true), record->ToLuaStr(true)) << full;
        EXPECT_EQ(with->ToJsonStr(), record->ToJsonStr());
    }
}

TEST_F(SceneLayoutModel, DeleteDestroysTheEngineObject) {
    se::Gather gather(1);
    engine::Object& go = engine::Object::create("gather");
    gather.go = &go;
    // A second reference, separate from the gather's own. It turns empty when the object is
    // destroyed, which tells destruction apart from Delete merely clearing go.
    const engine::Ref<engine::Object> handle(&go);
    gather.Delete();
    EXPECT_FALSE(handle);
    EXPECT_FALSE(gather.go);
    gather.Delete();  // nothing left to destroy
}

// Without an engine object to hang markers on, both calls do nothing, and the position is not kept
// either.
TEST_F(SceneLayoutModel, SpawnPointsNeedAnEngineObjectAndAreNamedByPlace) {
    se::Spawn spawn(1);
    spawn.AddPoint({1, 0, 1}, 0);
    spawn.AddPointTemp({2, 0, 2});
    EXPECT_TRUE(spawn.posList.empty());
    EXPECT_TRUE(spawn.posGoList.empty());

    engine::Object& go = engine::Object::create("spawn");
    spawn.go = &go;
    // The third call inserts at place 1 and pushes {3, 0, 3} back to place 2. Markers must then be
    // renamed, since a marker's name is its place plus one.
    spawn.AddPoint({1, 0, 1}, 0);
    spawn.AddPoint({3, 0, 3}, 1);
    spawn.AddPoint({2, 0, 2}, 1);
    ASSERT_EQ(spawn.posGoList.size(), 3u);
    EXPECT_EQ(spawn.posList, (std::vector<glm::vec3>{{1, 0, 1}, {2, 0, 2}, {3, 0, 3}}));
    for (std::size_t i = 0; i < 3; ++i) {
        engine::Object* marker = spawn.posGoList[i].get();
        ASSERT_TRUE(marker);
        EXPECT_EQ(marker->parent(), &go);
        EXPECT_EQ(marker->name(), std::to_string(i + 1));
        EXPECT_EQ(marker->transform().position(), spawn.posList[i]);
    }
    // The pairs are x and z; the height is left out.
    EXPECT_EQ(spawn.GetPosStr(), "1,1|2,2|3,3");

    spawn.AddPointTemp({5, 0, 5});  // a marker alone, no position
    EXPECT_EQ(spawn.posGoList.size(), 4u);
    EXPECT_EQ(spawn.posList.size(), 3u);
    // The limit is the number of positions, 3, not the number of markers, 4, which the temporary
    // marker has raised. The place is tested before a marker is made, so the child count stays at
    // 4.
    EXPECT_THROW(spawn.AddPoint({0, 0, 0}, 4), std::logic_error);
    EXPECT_THROW(spawn.AddPoint({0, 0, 0}, -1), std::logic_error);
    EXPECT_EQ(go.childCount(), 4u);  // nothing made by the refused calls
}

// Empty pieces vanish, but a piece that is not a number counts as 0 and keeps its place, as the x
// in "7,x, 8 ,+9" shows. Blanks around a number and a leading plus are accepted.
TEST_F(SceneLayoutModel, SplitToFloatDropsEmptyPieces) {
    const struct {
        std::string text;
        std::vector<std::string> separators;
        std::vector<float> values;
    } cases[] = {
        {"1.5,2,-3", se::Point::SEP_comma, {1.5f, 2, -3}},
        {",,4,,", se::Point::SEP_comma, {4}},
        {"", se::Point::SEP_comma, {}},
        {"7,x, 8 ,+9", se::Point::SEP_comma, {7, 0, 8, 9}},
        {"1|2;;3", {"|", ";"}, {1, 2, 3}},
        {"1::2:3", {"::", ":"}, {1, 2, 3}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(se::Point::splitToFloat(c.text, c.separators), c.values) << c.text;
    }
}

// A label is a letter, the record's index, a colon, and then a type name or an id. A type without
// a name, like 9, is shown as its number.
TEST_F(SceneLayoutModel, MarkersLabelTheirObjects) {
    se::Scene scene = layout_fixtures::populatedScene();
    auto marker = [](const char* name) -> engine::Object& { return engine::Object::create(name); };

    se::Point teleport(4);
    teleport.type = se::Point::kTeleport;
    auto& point = marker("p").addBehaviour<se::ScenePoint>();
    point.Init(&teleport);
    EXPECT_EQ(point.entryName, "P4:传送点");
    EXPECT_EQ(point.object().name(), "P4:传送点");
    EXPECT_EQ(point.GetPointType(), 3);
    // Changing the record does not touch the label; UpdateName has to be called to bring it up to
    // date.
    teleport.type = 9;
    point.UpdateName();
    EXPECT_EQ(point.entryName, "P4:9");

    auto& spawn = marker("s").addBehaviour<se::SceneSpawn>();
    spawn.Init(scene.monsterSpawns[1].get());
    EXPECT_EQ(spawn.object().name(), "S2:20002");
    auto& gather = marker("g").addBehaviour<se::SceneGather>();
    gather.Init(scene.gathers[1].get());
    EXPECT_EQ(gather.object().name(), "G5:30002");
    auto& other = marker("o").addBehaviour<se::SceneOther>();
    other.Init(scene.otherObjs[1].get());
    EXPECT_EQ(other.object().name(), "O2:门");
    EXPECT_EQ(other.lastW, 2.0f);
    auto& grid = marker("g").addBehaviour<se::SceneGrid>();
    grid.Init(&scene);
    EXPECT_EQ(grid.object().name(), "Grid");
    EXPECT_EQ(grid._baseHeight, 150.0f);
    EXPECT_EQ(&spawn.cachedTransform(), &spawn.object().transform());
}

// Some types set a colour and the others leave the marker's colour alone. The starting colour is
// one no type uses, so an untouched marker can be told from a coloured one. Type 6 has no name
// either and is labelled by its number.
TEST_F(SceneLayoutModel, AreaMarkersAreColouredByType) {
    const glm::vec4 grey{0.5f, 0.5f, 0.5f, 1}, before{0.1f, 0.2f, 0.3f, 1};
    const struct {
        std::int32_t type;
        glm::vec4 color;
        const char* label;
    } cases[] = {
        {2, {0, 1, 0, 1}, "A3:安全区域"},
        {4, {1, 1, 0, 1}, "A3:PK区域"},
        {8, {1, 0, 0, 1}, "A3:恶意PK区域"},
        {16, {0, 0, 1, 1}, "A3:摆摊区域"},
        {32, {0, 1, 1, 1}, "A3:自由交易区域"},
        {64, {1, 1, 1, 1}, "A3:BOSS区域"},
        {128, {0, 0, 0, 1}, "A3:宴会区域"},
        {256, grey, "A3:触发区域"},
        {512, {0.5f, 1, 1, 1}, "A3:音乐区域"},
        {1024, {1, 0.5f, 0.2f, 1}, "A3:剧情区域"},
        {2048, grey, "A3:区域A"},
        {4096, {1, 1, 0, 1}, "A3:区域B"},
        {8192, {0, 1, 0, 1}, "A3:BOSS和平区域"},
        {0, before, "A3:不可走"},
        {1, before, "A3:可走"},
        {10, before, "A3:竞争区域"},
        {20, before, "A3:活动占领区域"},
        {6, before, "A3:6"},
    };
    for (const auto& c : cases) {
        se::Area area(3);
        area.type = c.type;
        area.width = 8;
        area.height = 4;
        auto& m = engine::Object::create("a").addBehaviour<se::SceneArea>();
        // This has to come before Init, which is what applies the type's colour.
        m.color = before;
        m.Init(&area);
        EXPECT_EQ(m.color, c.color) << c.type;
        EXPECT_EQ(m.object().name(), c.label);
        // Half the width and half the height: 8 gives 4 and 4 gives 2.
        EXPECT_EQ(m.w2, 4.0f);
        EXPECT_EQ(m.h2, 2.0f);
        // Two triangles cover the four corners and share the edge between corners 1 and 3.
        EXPECT_EQ(m.triangles, (std::array<std::int32_t, 6>{0, 1, 3, 1, 2, 3}));
        EXPECT_EQ(m.normal[2], glm::vec3(0, 1, 0));
        ASSERT_TRUE(m.boxColloder);
        // The box is flat: the area's height goes into z, and the y size is 0.
        EXPECT_EQ(m.boxColloder->size, glm::vec3(8, 0, 4));
        EXPECT_EQ(&m.boxColloder->object(), &m.object());
    }
}

// A 3 by 2 scene needs one line more than its cells each way: 4 lines at x = 0 to 3, followed by 3
// at z = 0 to 2. The height of 7.9 is cut to 7 for all the lines compared here.
TEST_F(SceneLayoutModel, OverlayLines) {
    se::Scene scene;
    scene.width = 3;
    scene.height = 2;
    auto& editor = engine::Object::create("editor").addBehaviour<se::SceneEditor>();
    editor.Init(&scene);
    editor.cachedTransform().setPosition({0, 7.9f, 0});
    // Nothing is drawn until isDrawLine is switched on, even though the scene is already set.
    EXPECT_TRUE(editor.DrawLines().empty());
    editor.isDrawLine = true;
    const auto lines = editor.DrawLines();
    ASSERT_EQ(lines.size(), 4u + 3u);
    EXPECT_EQ(lines[0].from, glm::vec3(0, 7, 0));
    EXPECT_EQ(lines[3].to, glm::vec3(3, 7, 2));
    EXPECT_EQ(lines[6].from, glm::vec3(0, 7, 2));
    EXPECT_EQ(lines[6].to, glm::vec3(3, 7, 2));

    auto& spawn = engine::Object::create("spawn").addBehaviour<se::SceneSpawn>();
    const glm::vec4 red{1, 0, 0, 1};
    const auto circle = spawn.DrawCircle(2.0f, red);
    // Steps of 0.1 fit below 2π up to 6.2, which makes 63 segments, the last one joining the start
    // again.
    ASSERT_EQ(circle.size(), 63u);  // 0, 0.1, ... 6.2
    EXPECT_EQ(circle.front().from, glm::vec3(2, 0, 0));
    EXPECT_EQ(circle.back().to, circle.front().from);  // closed
    // Segment 10 starts at angle 1.0. The tolerance allows for float error in the angle.
    EXPECT_NEAR(circle[10].from.z, 2 * std::sin(1.0f), 1e-4);
    EXPECT_EQ(circle[5].color, red);
    // A step of 0 would never get round the circle, so it is raised to 0.0001 and stored back in
    // m_Theta. 2π / 0.0001 is about 62831.9, hence 62832 segments.
    spawn.m_Theta = 0;
    EXPECT_EQ(spawn.DrawCircle(1.0f, red).size(), 62832u);
    EXPECT_EQ(spawn.m_Theta, 0.0001f);
}

}  // namespace
