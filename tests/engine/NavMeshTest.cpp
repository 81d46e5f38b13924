#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/Collider.h"
#include "engine/GroundGeometry.h"
#include "engine/Layers.h"
#include "engine/Log.h"
#include "engine/NavMesh.h"
#include "engine/Object.h"
#include "engine/Package.h"
#include "engine/PackageFile.h"
#include "engine/Physics.h"
#include "engine/Random.h"
#include "engine/Runtime.h"
#include "engine/Scenes.h"

namespace {

using engine::Navigation;
using engine::NavMeshHit;
using engine::NavMeshPath;
using engine::NavMeshPathStatus;
using engine::Object;

int layer(const char* name) {
    return engine::Layers::shared().nameToLayer(name);
}

// Ground of 1 x 1 cells from (x0, z0) to (x1, z1) at y = 0, leaving out the cells inside the
// hole (hx0, hz0)-(hx1, hz1).
engine::GroundGeometry& cells(const char* name, int x0, int z0, int x1, int z1, int area,
                              glm::ivec4 hole = {0, 0, 0, 0}) {
    std::vector<glm::vec3> v;
    std::vector<std::uint32_t> idx;
    for (int z = z0; z < z1; ++z) {
        for (int x = x0; x < x1; ++x) {
            if (x >= hole.x && x < hole.z && z >= hole.y && z < hole.w) continue;
            const auto b = static_cast<std::uint32_t>(v.size());
            v.insert(v.end(), {{x, 0, z}, {x, 0, z + 1}, {x + 1, 0, z}, {x + 1, 0, z + 1}});
            idx.insert(idx.end(), {b, b + 1, b + 2, b + 2, b + 1, b + 3});
        }
    }
    Object& o = Object::create(name);
    o.setLayer(layer("Scene"));
    auto& g = o.addBehaviour<engine::GroundGeometry>();
    EXPECT_TRUE(g.setTriangles(v, idx));
    g.area = area;
    return g;
}

float pathLength(const NavMeshPath& p) {
    float length = 0;
    for (std::size_t i = 1; i < p.corners.size(); ++i)
        length += glm::length(p.corners[i] - p.corners[i - 1]);
    return length;
}

// A 20 x 20 level: a wall 2 high across x = 10 from z = 0 to 14, the way round it beyond
// z = 14 on area 3, and a gap in the ground at x 2..6, z 8..12.
class NavMeshTest : public ::testing::Test {
protected:
    void SetUp() override {
        cells("ground", 0, 0, 20, 14, 0, {2, 8, 6, 12});
        cells("round", 0, 14, 20, 20, 3);
        Object& wall = Object::create("wall");
        wall.setLayer(layer("Wall"));
        wall.transform().setPosition({10, 1, 7});
        wall.addBehaviour<engine::BoxCollider>().size = {0.2f, 2, 14};
        ASSERT_TRUE(Navigation::rebuild());
    }

    engine::Runtime rt{std::make_unique<engine::ManualClock>()};
    NavMeshPath path;
};

TEST_F(NavMeshTest, APathAcrossTheWallGoesRoundItsEnd) {
    const glm::vec3 from(5, 0, 5), to(15, 0, 5);
    ASSERT_TRUE(Navigation::calculatePath(from, to, -1, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
    ASSERT_GE(path.corners.size(), 3u);
    // The mesh lies up to a cell height (0.05) above the ground.
    EXPECT_NEAR(glm::length(path.corners.front() - from), 0.0f, 0.06f) << "starts at the start";
    EXPECT_NEAR(glm::length(path.corners.back() - to), 0.0f, 0.06f);
    bool round = false;
    for (std::size_t i = 0; i < path.corners.size(); ++i) {
        round = round || path.corners[i].z > 14.0f;
        if (i == 0) continue;
        // No leg passes through the wall.
        const glm::vec3 up(0, 0.5f, 0);
        EXPECT_FALSE(engine::Physics::linecast(path.corners[i - 1] + up, path.corners[i] + up,
                                               engine::Layers::shared().getMask({"Wall"})))
            << "leg " << i;
    }
    EXPECT_TRUE(round) << "it passes beyond the wall's end";
    EXPECT_GT(pathLength(path), 2 * std::hypot(5.0f, 9.0f));
    EXPECT_LT(pathLength(path), 2 * std::hypot(5.0f, 10.0f));

    // Across the gap, it keeps to the ground round the gap.
    ASSERT_TRUE(Navigation::calculatePath({4, 0, 6}, {4, 0, 13}, -1, path));
    ASSERT_GE(path.corners.size(), 3u);
    for (std::size_t i = 1; i < path.corners.size(); ++i) {
        for (float s = 0; s <= 1.0f; s += 0.05f) {
            const glm::vec3 p = glm::mix(path.corners[i - 1], path.corners[i], s);
            EXPECT_TRUE(Navigation::isWalkable(p)) << "leg " << i << " at " << s;
        }
    }
}

TEST_F(NavMeshTest, TheNearestPointAnswersForPointsOffTheMesh) {
    struct Case {
        const char* what;
        glm::vec3 point;
        float radius;
        bool found;
        float distance;  // within a cell
    };
    // The mesh keeps the agent radius (0.3, rounded up to whole cells of 0.2: 0.4) from edges
    // and walls: the gap's rim is 2.4 from its middle, the wall's foot 0.5 from its middle.
    const std::vector<Case> cases = {
        {"on the ground", {15, 0, 5}, 0.1f, true, 0.0f},
        {"above the ground", {15, 1.0f, 5}, 1.5f, true, 1.0f},
        {"in the middle of the gap", {4, 0, 10}, 3.0f, true, 2.4f},
        {"the gap's rim is too far", {4, 0, 10}, 2.0f, false, 0},
        {"inside the wall", {10, 0, 5}, 1.0f, true, 0.5f},
        {"off the level", {30, 0, 30}, 5.0f, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NavMeshHit hit;
        ASSERT_EQ(Navigation::samplePosition(c.point, hit, c.radius), c.found);
        EXPECT_EQ(hit.hit, c.found);
        if (!c.found) continue;
        EXPECT_NEAR(hit.distance, c.distance, 0.25f);
        EXPECT_NEAR(hit.position.y, 0.0f, 0.06f) << "on the ground";
        EXPECT_NEAR(glm::length(hit.position - c.point), hit.distance, 1e-4f);
        EXPECT_EQ(hit.mask, 1);
    }
    EXPECT_TRUE(Navigation::isWalkable({15, 0, 5}));
    EXPECT_FALSE(Navigation::isWalkable({4, 0, 10})) << "in the gap";
    EXPECT_FALSE(Navigation::isWalkable({9.8f, 0, 5})) << "closer to the wall than the radius";
    EXPECT_TRUE(Navigation::isWalkable({15, 0, 17}));
    EXPECT_FALSE(Navigation::isWalkable({15, 0, 17}, ~(1 << 3))) << "not of the mask";
}

TEST_F(NavMeshTest, AreaMasksCloseTheWayRound) {
    const int notRound = ~(1 << 3);
    ASSERT_TRUE(Navigation::calculatePath({5, 0, 5}, {15, 0, 5}, notRound, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathPartial);
    EXPECT_LT(path.corners.back().x, 10.0f) << "ends on the near side, as close as it gets";
    EXPECT_LT(path.corners.back().z, 14.0f);

    EXPECT_FALSE(Navigation::calculatePath({5, 0, 5}, {15, 0, 17}, 1 << 3, path))
        << "the start is not on the mask";
    EXPECT_EQ(path.status, NavMeshPathStatus::PathInvalid);
    EXPECT_TRUE(path.corners.empty());
    EXPECT_FALSE(Navigation::calculatePath({5, 0, 5}, {40, 0, 5}, -1, path)) << "end off the mesh";
}

// A point samplePosition found is on the mesh already: the path to it is the path to its
// position, without putting it on the mesh again; a hit of nothing gives no path.
TEST_F(NavMeshTest, APathToASampledPointIsThePathToItsPosition) {
    NavMeshHit end;
    ASSERT_TRUE(Navigation::samplePosition({15, 0.5f, 5}, end, 1));
    EXPECT_NE(end.polygon, 0u);
    NavMeshPath direct;
    ASSERT_TRUE(Navigation::calculatePath({5, 0, 5}, end.position, -1, direct));
    ASSERT_TRUE(Navigation::mesh()->calculatePath({5, 0, 5}, end, -1, path));
    EXPECT_EQ(path.corners, direct.corners);
    EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
    EXPECT_FALSE(Navigation::mesh()->calculatePath({5, 0, 5}, NavMeshHit{}, -1, path));
    EXPECT_TRUE(path.corners.empty());
    EXPECT_FALSE(Navigation::mesh()->calculatePath({40, 0, 5}, end, -1, path)) << "start off";
}

TEST_F(NavMeshTest, RaysAlongTheMeshStopAtTheWall) {
    NavMeshHit hit;
    EXPECT_TRUE(Navigation::raycast({5, 0, 5}, {15, 0, 5}, hit));
    EXPECT_TRUE(hit.hit);
    EXPECT_NEAR(hit.position.x, 10 - 0.1f - 0.4f, 0.2f);
    EXPECT_NEAR(hit.position.z, 5, 1e-3f);
    EXPECT_NEAR(hit.normal.x, -1, 1e-3f);
    EXPECT_NEAR(hit.distance, hit.position.x - 5, 1e-3f);

    EXPECT_FALSE(Navigation::raycast({5, 0, 5}, {8, 0, 5}, hit)) << "clear to the end";
    EXPECT_NEAR(glm::length(hit.position - glm::vec3(8, 0, 5)), 0.0f, 0.06f);
}

TEST_F(NavMeshTest, RandomPointsLieInTheCircleOnTheMesh) {
    engine::Random::shared().seed(3);
    int left = 0;
    for (int i = 0; i < 50; ++i) {
        glm::vec3 p;
        ASSERT_TRUE(Navigation::randomPointInCircle({15, 0, 5}, 3.0f, p));
        EXPECT_LE(std::hypot(p.x - 15, p.z - 5), 3.0f);
        EXPECT_TRUE(Navigation::isWalkable(p));
        left += p.x < 15;
    }
    EXPECT_GT(left, 10);
    EXPECT_LT(left, 40);
    glm::vec3 p;
    EXPECT_FALSE(Navigation::randomPointInCircle({30, 0, 30}, 3.0f, p)) << "off the mesh";
}

TEST(NavMeshBuildTest, RefusesWhatCannotMakeAMeshAndSaysWhy) {
    engine::Runtime rt{std::make_unique<engine::ManualClock>()};
    engine::LogCapture log;
    engine::NavMeshSettings settings;
    EXPECT_EQ(engine::NavMesh::build({}, settings), nullptr);
    EXPECT_TRUE(log.contains("navigation mesh not built: there is no ground"));

    engine::NavMeshSource steep;
    steep.addTriangle({0, 0, 0}, {0, 10, 1}, {10, 0, 0}, 0);  // far steeper than 45 degrees
    EXPECT_EQ(engine::NavMesh::build(steep, settings), nullptr);
    EXPECT_TRUE(log.contains("navigation mesh not built: nothing is walkable"));

    engine::NavMeshSource flat;
    flat.addTriangle({0, 0, 0}, {0, 0, 10}, {10, 0, 0}, 0);
    settings.cellSize = 0;
    EXPECT_EQ(engine::NavMesh::build(flat, settings), nullptr);
    EXPECT_TRUE(log.contains("navigation mesh not built: a setting is out of range"));
    settings = {};
    auto mesh = engine::NavMesh::build(flat, settings);
    ASSERT_NE(mesh, nullptr);
    EXPECT_GE(mesh->polygonCount(), 1);

    engine::NavMeshSource vast;
    vast.addTriangle({0, 0, 0}, {0, 0, 1e6f}, {1e6f, 0, 0}, 0);
    EXPECT_EQ(engine::NavMesh::build(vast, settings), nullptr);
    EXPECT_TRUE(log.contains("navigation mesh not built: the ground is too large for its cells"));

    flat.indices.back() = 99;
    EXPECT_EQ(engine::NavMesh::build(flat, settings), nullptr);
    EXPECT_TRUE(log.contains("navigation mesh not built: the source is malformed"));

    Navigation::setMesh(mesh);
    EXPECT_TRUE(Navigation::isWalkable({2, 0, 2}));
    Navigation::setMesh(nullptr);
    NavMeshPath path;
    EXPECT_FALSE(Navigation::isWalkable({2, 0, 2})) << "no mesh, no answers";
    EXPECT_FALSE(Navigation::calculatePath({1, 0, 1}, {2, 0, 2}, -1, path));
}

TEST(NavMeshBuildTest, LargeGroundIsBuiltInTilesThatJoin) {
    engine::Runtime rt{std::make_unique<engine::ManualClock>()};
    engine::NavMeshSettings settings;
    settings.tileSize = 32;  // 6.4 units: a 30 x 30 ground needs 25 tiles
    engine::NavMeshSource src;
    src.addTriangle({0, 0, 0}, {0, 0, 30}, {30, 0, 0}, 0);
    src.addTriangle({30, 0, 0}, {0, 0, 30}, {30, 0, 30}, 0);
    auto mesh = engine::NavMesh::build(src, settings);
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->tileCount(), 25);
    NavMeshPath path;
    ASSERT_TRUE(mesh->calculatePath({1, 0, 1}, {29, 0, 29}, -1, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
    EXPECT_EQ(path.corners.size(), 2u) << "straight across the tile borders";
}

TEST(NavMeshSceneTest, LoadingASceneBuildsTheMeshFromItsGround) {
    engine::Runtime rt{std::make_unique<engine::ManualClock>()};
    engine::PackageFile f;
    engine::TemplateNode ground{"ground", true, layer("Scene"), {}, {}};
    ground.components.push_back(
        {"GroundGeometry",
         {{"columns", "3"}, {"rows", "3"}, {"step", "5"}, {"heights", "[0,0,0,0,0,0,0,0,0]"}}});
    f.assets.push_back(
        std::make_shared<engine::SceneAsset>("Field", std::vector<engine::TemplateNode>{ground}));
    f.assets.push_back(std::make_shared<engine::SceneAsset>(
        "Void", std::vector<engine::TemplateNode>{{"nothing", true, 0, {}, {}}}));
    auto package = engine::Package::openFromMemoryAsync(f.serialise(), "scenes")->package();
    ASSERT_TRUE(package);

    ASSERT_TRUE(engine::Scenes::loadSceneAsync("Field", false));
    ASSERT_NE(Navigation::mesh(), nullptr);
    NavMeshPath path;
    EXPECT_TRUE(Navigation::calculatePath({1, 0, 1}, {9, 0, 9}, -1, path));
    engine::RaycastHit hit;
    EXPECT_TRUE(engine::Physics::raycast({5, 10, 5}, {0, -1, 0}, hit)) << "the ground is solid";

    ASSERT_TRUE(engine::Scenes::loadSceneAsync("Void", false));
    EXPECT_EQ(Navigation::mesh(), nullptr) << "the field's ground went with it";
    EXPECT_FALSE(Navigation::isWalkable({5, 0, 5}));
}

}  // namespace
