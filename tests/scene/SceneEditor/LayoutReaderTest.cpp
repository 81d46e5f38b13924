/*
 * Feeds trees of template nodes to readLayouts and compares the scenes, or the refusal, that come
 * back. One tree is loaded from a built package and must give the same golden texts as the scenes
 * built in code; the others are put together here with object and sceneWith. The hand-made trees
 * pin down how records get their indexes, how nested transforms become world positions, and which
 * path and field a refusal names. A refusal is an empty result with the reason in the error
 * string.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Golden.h"
#include "engine/PackageFile.h"
#include "scene/SceneEditor/LayoutFiles.h"
#include "scene/SceneEditor/LayoutReader.h"

namespace {

namespace se = scene::SceneEditor;
using engine::TemplateComponent;
using engine::TemplateNode;

// A package that does not parse is reported without stopping the test. The empty list returned
// then, or when the first asset is not a scene, leaves the caller to fail on its own assertions
// rather than on a null pointer.
std::vector<TemplateNode> sampleRoots() {
    const std::string bytes = layout_golden::readBytes(
        std::filesystem::path(GC_BINARY_DIR) / "tests/scene/layout_packages/layouts!sample!scene");
    std::string error;
    const auto package = engine::PackageFile::parse(bytes, &error);
    EXPECT_TRUE(package) << error;
    if (!package || package->assets.empty()) return {};
    const auto* scene = dynamic_cast<const engine::SceneAsset*>(package->assets.front().get());
    return scene ? scene->roots() : std::vector<TemplateNode>{};
}

TEST(SceneLayoutReader, SampleLayoutGivesTheGoldenFiles) {
    std::string error;
    const auto scenes = se::readLayouts(sampleRoots(), &error);
    ASSERT_TRUE(scenes) << error;
    ASSERT_EQ(scenes->size(), 3u);
    // Names pair with scenes by position, so the package has to hold its scenes in this order.
    const char* names[] = {"empty", "populated", "escaped"};
    for (std::size_t i = 0; i < 3; ++i) {
        layout_golden::expectGolden(names[i], se::layoutFiles((*scenes)[i], nullptr));
    }
    // What the texts do not show came through as well.
    const se::Scene& populated = (*scenes)[1];
    EXPECT_EQ(populated.gathers[0]->num, 2);
    EXPECT_EQ(populated.gathers[0]->radius, 1.5f);
    EXPECT_EQ(populated.grid, 10);
    EXPECT_EQ(populated.points[1]->targetJumpPoint.y, 0.5f);
}

// The braces fill the node by position, so this must follow any change to TemplateNode's leading
// members. Position, rotation and scale are not passed; tests that need them set them on the
// returned node.
TemplateNode object(std::string name, std::vector<TemplateComponent> components,
                    std::vector<TemplateNode> children = {}) {
    return {std::move(name), true, 0, std::move(components), std::move(children)};
}

// The node's name is what error paths of its children start with, as in map/s.
TemplateNode sceneWith(std::vector<TemplateNode> children) {
    return object("map", {{"SceneEditor", {{"sceneId", "5"}}}}, std::move(children));
}

// In tree order the gathers get 1, then the stated 7, then 8: one past the highest so far, not the
// third place. The spawn starts again at 1 because each kind is numbered by itself, and the
// Collider next to its marker is ignored.
TEST(SceneLayoutReader, RecordsAreNumberedInTreeOrderUnlessTheyGiveAnIndex) {
    const std::vector<TemplateNode> roots{
        object("loose", {{"Light", {{"anything", "x"}}}}),  // other objects are passed over
        sceneWith({object("g", {{"SceneGather", {}}}),
                   object("group", {},
                          {object("g", {{"SceneGather", {{"index", "7"}}}}),
                           object("g", {{"SceneGather", {}}})}),
                   object("s", {{"SceneSpawn", {}}, {"Collider", {}}})})};
    std::string error;
    const auto scenes = se::readLayouts(roots, &error);
    ASSERT_TRUE(scenes) << error;
    ASSERT_EQ(scenes->size(), 1u);
    const se::Scene& s = scenes->front();
    EXPECT_EQ(s.sceneId, 5);
    ASSERT_EQ(s.gathers.size(), 3u);
    EXPECT_EQ(s.gathers[0]->index(), 1);
    EXPECT_EQ(s.gathers[1]->index(), 7);
    EXPECT_EQ(s.gathers[2]->index(), 8);
    ASSERT_EQ(s.monsterSpawns.size(), 1u);
    EXPECT_EQ(s.monsterSpawns[0]->index(), 1);
    EXPECT_EQ(s.monsterSpawns[0]->interval, 1000);  // the kind's default
}

// Each position is scaled, turned and moved by its parents. The point's {0, 1, 5} doubles to {0,
// 2, 10}, turns to {10, 2, 0}, and the group's 10 in x and the map's 3 in y make it {20, 5, 0}.
TEST(SceneLayoutReader, RecordsStandWhereTheirObjectsAreInTheWorld) {
    TemplateNode group = object("group", {});
    group.position = {10, 0, 0};
    group.rotation = {0, 90, 0};  // +z turns to +x
    group.scale = {2, 2, 2};
    TemplateNode point = object("p", {{"ScenePoint", {}}});
    point.position = {0, 1, 5};
    // The spawn's children carry no components; their places become its posList, in child order
    // and in world space, not relative to the spawn.
    TemplateNode spawn = object("s", {{"SceneSpawn", {}}}, {object("1", {}), object("2", {})});
    spawn.position = {1, 0, 0};
    spawn.children[0].position = {0, 0, 1};
    spawn.children[1].position = {0, 0, -1};
    group.children = {point, spawn};
    TemplateNode map = sceneWith({group});
    map.position = {0, 3, 0};

    std::string error;
    const auto scenes = se::readLayouts(std::vector<TemplateNode>{map}, &error);
    ASSERT_TRUE(scenes) << error;
    const se::Scene& s = scenes->front();
    // The quarter turn goes through float sines and cosines, so exact comparison could fail on
    // rounding.
    auto near = [](const glm::vec3& a, const glm::vec3& b) {
        return std::abs(a.x - b.x) < 1e-4f && std::abs(a.y - b.y) < 1e-4f &&
               std::abs(a.z - b.z) < 1e-4f;
    };
    EXPECT_TRUE(near(s.points[0]->pos, {20, 5, 0}));
    EXPECT_TRUE(near(s.monsterSpawns[0]->pos, {10, 3, -2}));
    ASSERT_EQ(s.monsterSpawns[0]->posList.size(), 2u);
    EXPECT_TRUE(near(s.monsterSpawns[0]->posList[0], {12, 3, -2}));
    EXPECT_TRUE(near(s.monsterSpawns[0]->posList[1], {8, 3, -2}));
}

TEST(SceneLayoutReader, RefusesWhatDoesNotRead) {
    auto spawn = [](std::string field, std::string value) {
        return std::vector<TemplateNode>{
            sceneWith({object("s", {{"SceneSpawn", {{std::move(field), std::move(value)}}}})})};
    };
    // Each reason is a part of the error text, so several cases leave out the path. The number
    // 99999999999 is whole but does not fit 32 bits, 1e39 is past the largest float, and objectID
    // differs from the record's objectId by case alone.
    const struct {
        std::vector<TemplateNode> roots;
        std::string reason;
    } cases[] = {
        {spawn("interval", "1.5"), "map/s: SceneSpawn.interval: \"1.5\" is not a whole number"},
        {spawn("interval", "99999999999"), "is not a whole number"},
        {spawn("interval", " 5"), "is not a whole number"},
        {spawn("radius", "nan"), "SceneSpawn.radius: \"nan\" is not a finite number"},
        {spawn("radius", "1e39"), "is not a finite number"},
        {spawn("allowRefresh", "yes"), "is neither true nor false"},
        {spawn("objectID", "1"), "SceneSpawn.objectID: no such field"},
        {spawn("pos", "1,2,3"), "SceneSpawn.pos: no such field"},  // objects are placed
        {{sceneWith({object("o", {{"SceneOther", {{"scale", "1,2"}}}})})},
         "SceneOther.scale: \"1,2\" is not three finite numbers"},
        {{sceneWith({object("o", {{"SceneOther", {{"scale", "1,2,3,4"}}}})})},
         "is not three finite numbers"},
        {{sceneWith({object("o", {{"SceneOther", {{"scale", "[1,,3]"}}}})})},
         "is not three finite numbers"},
        {{sceneWith({object("s", {{"SceneSpawn", {}}},
                            {object("1", {}, {object("p", {{"ScenePoint", {}}})})})})},
         "map/s/1/p: a marker inside a spawn"},
        {{sceneWith({object("s", {{"SceneSpawn", {{"num", "1"}, {"num", "2"}}}})})},
         "SceneSpawn.num: given twice"},
        {{object("s", {{"SceneGather", {}}})}, "s: SceneGather outside any scene"},
        {{sceneWith({object("inner", {{"SceneEditor", {}}})})},
         "map/inner: a scene inside another scene"},
        {{sceneWith({object("two", {{"SceneArea", {}}, {"ScenePoint", {}}})})},
         "map/two: more than one marker"},
        {{object("map", {{"SceneEditor", {{"sceneId", "x"}}}})},
         "map: SceneEditor.sceneId: \"x\" is not a whole number"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(se::readLayouts(c.roots, &error)) << c.reason;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

}  // namespace
