#include <gtest/gtest.h>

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

TemplateNode object(std::string name, std::vector<TemplateComponent> components,
                    std::vector<TemplateNode> children = {}) {
    return {std::move(name), true, 0, std::move(components), std::move(children)};
}

TemplateNode sceneWith(std::vector<TemplateNode> children) {
    return object("map", {{"SceneEditor", {{"sceneId", "5"}}}}, std::move(children));
}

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

TEST(SceneLayoutReader, RefusesWhatDoesNotRead) {
    auto spawn = [](std::string field, std::string value) {
        return std::vector<TemplateNode>{
            sceneWith({object("s", {{"SceneSpawn", {{std::move(field), std::move(value)}}}})})};
    };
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
        {spawn("pos", "1,2"), "SceneSpawn.pos: \"1,2\" is not three finite numbers"},
        {spawn("pos", "1,2,3,4"), "is not three finite numbers"},
        {spawn("pos", "1,,3"), "is not three finite numbers"},
        {spawn("posList", "1,2,3|"), "SceneSpawn.posList:"},
        {spawn("objectID", "1"), "SceneSpawn.objectID: no such field"},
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
