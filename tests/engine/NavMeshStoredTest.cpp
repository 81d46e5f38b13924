// A scene's navigation mesh stored with it by the content builder: read back as the same
// mesh a build at load gives, and refused, with the scene building its own, when the bytes
// do not hold together or were built from other ground.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "engine/Asset.h"
#include "engine/Layers.h"
#include "engine/Log.h"
#include "engine/NavMesh.h"
#include "engine/Package.h"
#include "engine/PackageFile.h"
#include "engine/Runtime.h"
#include "engine/Scenes.h"

namespace {

using engine::Navigation;
using engine::NavMesh;
using engine::NavMeshHit;
using engine::NavMeshPath;
using engine::NavMeshSource;
using engine::NavMeshTiles;

// The tiles a build at load makes of the world as it stands.
NavMeshTiles tilesOfTheWorld() {
    const auto& settings = Navigation::settings();
    auto tiles = NavMesh::buildTiles(NavMeshSource::fromWorld(settings), settings);
    EXPECT_TRUE(tiles);
    return tiles ? *tiles : NavMeshTiles{};
}

// Both meshes answer every query alike: paths (corners and status), rays and the nearest
// points, between points spread over `size` x `size` at the heights given.
void expectTheSameAnswers(const NavMesh& read, const NavMesh& built, float size,
                          const std::vector<float>& heights) {
    EXPECT_EQ(read.polygonCount(), built.polygonCount());
    EXPECT_EQ(read.tileCount(), built.tileCount());
    std::vector<glm::vec3> points;
    for (float x = 0.5f; x < size; x += size / 7.0f)
        for (float z = 0.5f; z < size; z += size / 5.0f)
            for (float y : heights) points.emplace_back(x, y, z);
    NavMeshPath a, b;
    int complete = 0;
    for (const glm::vec3& from : points) {
        for (const glm::vec3& to : points) {
            const bool ra = read.calculatePath(from, to, -1, a);
            ASSERT_EQ(ra, built.calculatePath(from, to, -1, b));
            ASSERT_EQ(a.status, b.status);
            ASSERT_EQ(a.corners, b.corners);
            complete += ra && a.status == engine::NavMeshPathStatus::PathComplete;
            NavMeshHit ha, hb;
            ASSERT_EQ(read.raycast(from, to, ha), built.raycast(from, to, hb));
            ASSERT_EQ(ha.position, hb.position);
            ASSERT_EQ(ha.normal, hb.normal);
        }
        NavMeshHit ha, hb;
        ASSERT_EQ(read.samplePosition(from, ha, 3.0f), built.samplePosition(from, hb, 3.0f));
        ASSERT_EQ(ha.position, hb.position);
        ASSERT_EQ(ha.polygon, hb.polygon);
    }
    EXPECT_GT(complete, static_cast<int>(points.size())) << "the paths go somewhere";
}

// The corners of a tile's polygon i.
std::size_t polygonCorners(const NavMeshTiles::Tile& t, std::size_t i, std::size_t nvp) {
    std::size_t n = 0;
    while (n < nvp && t.polygons[i * nvp * 2 + n] != 0xffff) ++n;
    return n;
}

TEST(NavMeshStoredTest, TheForestsStoredMeshIsTheMeshBuiltAtLoad) {
    engine::Runtime rt{std::make_unique<engine::ManualClock>()};
    auto open = engine::Package::openFromFileAsync(std::string(GC_CONTENT_PACKAGES) +
                                                   "/scene!levels!forest!scene");
    ASSERT_TRUE(open && open->package());
    const auto stored =
        std::static_pointer_cast<const engine::NavMeshAsset>(open->package()->loadAsset(
            engine::NavMeshAsset::nameFor("Forest"), engine::AssetType::NavMesh));
    ASSERT_TRUE(stored) << "the content builder stores the forest's mesh with it";

    engine::LogCapture log;
    ASSERT_TRUE(engine::Scenes::loadSceneAsync("Forest", false));
    EXPECT_EQ(log.count("navigation mesh"), 0u) << "the stored mesh is taken as it is";
    const auto read = Navigation::mesh();
    ASSERT_NE(read, nullptr);

    const NavMeshTiles tiles = tilesOfTheWorld();
    const auto back = NavMeshTiles::parse(stored->bytes());
    ASSERT_TRUE(back);
    EXPECT_TRUE(*back == tiles) << "the stored tiles are the ones a build at load makes";
    EXPECT_EQ(tiles.serialise(), stored->bytes());

    const auto built =
        NavMesh::build(NavMeshSource::fromWorld(Navigation::settings()), Navigation::settings());
    ASSERT_NE(built, nullptr);
    // The forest is 64 x 64, its northern half half a unit higher.
    expectTheSameAnswers(*read, *built, 64.0f, {0.0f, 0.5f});
}

// A field of 10 x 10 at y = 0 as a scene, loadable from a package with the stored mesh given.
class StoredFieldTest : public ::testing::Test {
protected:
    static std::vector<engine::TemplateNode> field() {
        engine::TemplateNode ground{
            "ground", true, engine::Layers::shared().nameToLayer("Scene"), {}, {}};
        ground.components.push_back(
            {"GroundGeometry",
             {{"columns", "3"}, {"rows", "3"}, {"step", "5"}, {"heights", "[0,0,0,0,0,0,0,0,0]"}}});
        return {ground};
    }

    // The field's tiles as a build at load makes them (the default settings), in a run of
    // their own before the test's.
    void SetUp() override {
        {
            engine::Runtime run{std::make_unique<engine::ManualClock>()};
            for (const auto& root : field()) engine::instantiateTemplate(root);
            good = tilesOfTheWorld();
        }
        rt.emplace(std::make_unique<engine::ManualClock>());
    }

    // Loads the field with `stored` beside it and expects a mesh that answers as one built
    // at load.
    void loadWith(std::vector<std::uint8_t> stored) {
        engine::PackageFile f;
        f.assets.push_back(std::make_shared<engine::SceneAsset>("Field", field()));
        f.assets.push_back(std::make_shared<engine::NavMeshAsset>(
            engine::NavMeshAsset::nameFor("Field"), std::move(stored)));
        package_.reset();
        package_ = engine::Package::openFromMemoryAsync(f.serialise(), "field")->package();
        ASSERT_TRUE(package_);
        ASSERT_TRUE(engine::Scenes::loadSceneAsync("Field", false));
        ASSERT_NE(Navigation::mesh(), nullptr);
        const auto built = NavMesh::build(NavMeshSource::fromWorld(Navigation::settings()),
                                          Navigation::settings());
        ASSERT_NE(built, nullptr);
        expectTheSameAnswers(*Navigation::mesh(), *built, 10.0f, {0.0f});
    }

    NavMeshTiles good;
    std::optional<engine::Runtime> rt;
    std::shared_ptr<engine::Package> package_;
    engine::LogCapture log;
};

TEST_F(StoredFieldTest, AMeshThatDoesNotHoldTogetherIsRefusedAndTheSceneBuildsItsOwn) {
    ASSERT_FALSE(good.tiles.empty());
    const auto& t0 = good.tiles[0];
    const auto nvp = static_cast<std::size_t>(good.vertsPerPoly);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Where the tile count lies: magic, version, flags, fingerprint, origin, tile width,
    // tile bits, corners per polygon, five sizes.
    constexpr std::size_t kTileCountAt = 4 + 2 + 2 + 8 + 12 + 4 + 1 + 1 + 20;
    struct Case {
        const char* what;
        std::function<void(NavMeshTiles&)> tiles;
        std::function<void(std::vector<std::uint8_t>&)> bytes;
        const char* reason;
    };
    const std::vector<Case> cases = {
        {"a corner out of range",
         [&](NavMeshTiles& m) {
             m.tiles[0].polygons[0] = static_cast<std::uint16_t>(t0.vertices.size() / 3);
         },
         nullptr, "names vertex"},
        {"a neighbour out of range",
         [&](NavMeshTiles& m) {
             m.tiles[0].polygons[nvp] = static_cast<std::uint16_t>(t0.areas.size());
         },
         nullptr, "neighbour"},
        {"a polygon of two corners",
         [&](NavMeshTiles& m) {
             for (std::size_t j = 2; j < nvp * 2; ++j) m.tiles[0].polygons[j] = 0xffff;
         },
         nullptr, "has 2 corners"},
        {"a polygon wound the other way",
         [&](NavMeshTiles& m) {
             std::reverse(m.tiles[0].polygons.begin(),
                          m.tiles[0].polygons.begin() + polygonCorners(t0, 0, nvp));
         },
         nullptr, "is not convex"},
        {"a neighbour that does not share the edge",
         [&](NavMeshTiles& m) { m.tiles[0].polygons[nvp] = 0; }, nullptr, "do not share an edge"},
        {"an area beyond the masks", [](NavMeshTiles& m) { m.tiles[0].areas[0] = 16; }, nullptr,
         "area 16"},
        {"height detail beyond its list",
         [&](NavMeshTiles& m) {
             m.tiles[0].detailMeshes[0] = static_cast<std::uint32_t>(t0.detailVertices.size());
         },
         nullptr, "height detail"},
        {"a polygon without detail triangles",
         [](NavMeshTiles& m) { m.tiles[0].detailMeshes[3] = 0; }, nullptr, "height detail"},
        {"height detail without a border edge",
         [](NavMeshTiles& m) {
             for (std::size_t k = 3; k < m.tiles[0].detailTriangles.size(); k += 4)
                 m.tiles[0].detailTriangles[k] = 0;
         },
         nullptr, "no border edge"},
        {"a detail triangle out of range",
         [](NavMeshTiles& m) { m.tiles[0].detailTriangles[0] = 200; }, nullptr, "detail triangle"},
        // Laid over the tile beside it, a ray could pass between the two without end.
        {"a vertex beyond its tile's bounds",
         [](NavMeshTiles& m) { m.tiles[0].vertices[2] = 33024; }, nullptr,
         "vertex 0 lies outside its tile"},
        {"a detail vertex that is not a number",
         [&](NavMeshTiles& m) { m.tiles[0].detailVertices[1] = nan; }, nullptr, "not finite"},
        {"an origin that is not finite",
         [](NavMeshTiles& m) { m.origin.x = std::numeric_limits<float>::infinity(); }, nullptr,
         "not finite"},
        {"a tile's bounds out of range", [](NavMeshTiles& m) { m.tiles[0].bmax.y = 1e30f; },
         nullptr, "bounds"},
        {"a tile stored twice", [](NavMeshTiles& m) { m.tiles.push_back(m.tiles[0]); }, nullptr,
         "tile"},
        {"bad magic", nullptr, [](std::vector<std::uint8_t>& b) { b[0] = 'X'; }, "bad magic"},
        {"cut short", nullptr, [](std::vector<std::uint8_t>& b) { b.pop_back(); },
         "exceeds the bytes left"},
        {"bytes left over", nullptr, [](std::vector<std::uint8_t>& b) { b.push_back(0); },
         "left over"},
        {"a tile count beyond the bytes", nullptr,
         [](std::vector<std::uint8_t>& b) { std::memset(&b[kTileCountAt], 0x7f, 4); },
         "exceeds the bytes left"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NavMeshTiles m = good;
        if (c.tiles) c.tiles(m);
        std::vector<std::uint8_t> bytes = m.serialise();
        if (c.bytes) c.bytes(bytes);
        std::string error;
        EXPECT_FALSE(NavMeshTiles::parse(bytes, &error));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;

        log.clear();
        loadWith(bytes);
        EXPECT_EQ(log.count("navigation mesh of scene Field refused (" + error +
                                "): building it from the scene",
                            engine::LogLevel::Warning),
                  1u);
    }
}

TEST_F(StoredFieldTest, AMeshBuiltFromOtherGroundOrSettingsIsBuiltAfresh) {
    NavMeshTiles stale = good;
    stale.source ^= 1;  // built from ground that is not the field's
    loadWith(stale.serialise());
    EXPECT_EQ(log.count("navigation mesh of scene Field was built from other ground or "
                        "settings: building it from the scene",
                        engine::LogLevel::Info),
              1u);

    log.clear();
    Navigation::settings().agentRadius = 0.5f;
    loadWith(good.serialise());  // built with the default settings
    EXPECT_EQ(log.count("was built from other ground or settings"), 1u);

    log.clear();
    Navigation::settings().agentRadius = 0.3f;
    loadWith(good.serialise());
    EXPECT_EQ(log.count("navigation mesh"), 0u) << "the field's own mesh is taken";
}

}  // namespace
