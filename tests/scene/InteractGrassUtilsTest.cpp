// The grass field: scattering, the block grid, the mesh buffers, forces and bending, and the
// stored form of a scene's field.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "EnvironmentFixture.h"
#include "engine/Collider.h"
#include "engine/ComponentRegistry.h"
#include "engine/GroundGeometry.h"
#include "engine/Layers.h"
#include "engine/Renderer.h"
#include "engine/Scenes.h"
#include "engine/Shader.h"
#include "engine/TreeDump.h"
#include "scene/InteractGrassUtils.h"

namespace {

using envtest::EnvironmentTest;
using envtest::near;
using scene::GrassData;
using scene::InteractGrassUtils;

class Grass : public EnvironmentTest {
protected:
    void SetUp() override {
        EnvironmentTest::SetUp();
        engine::Shader::Add(InteractGrassUtils::kShaderName);
        // Flat ground at height 0.5 under everything.
        auto& ground = engine::Object::create("Ground");
        ground.setLayer(engine::Layers::shared().nameToLayer("Scene"));
        ground.transform().setPosition({-50, 0.5f, -50});
        ground.addBehaviour<engine::GroundGeometry>().setHeightGrid(2, 2, 200, {0, 0, 0, 0});
    }
    InteractGrassUtils& field(glm::vec3 at = {10, 0, 20}) {
        auto& o = engine::Object::create("Field");
        o.transform().setPosition(at);
        return o.addBehaviour<InteractGrassUtils>();
    }
    // A field holding these blades, restored the way a stored field is.
    InteractGrassUtils& stored(std::vector<GrassData> blades, int grassNum = 10) {
        auto& g = field({0, 0, 0});
        g.width = 4;
        g.height = 4;
        g.grassNum = grassNum;
        g.datas = std::move(blades);
        g.restore();
        return g;
    }
    static GrassData blade(float x, float z) {
        GrassData d;
        d.pos = {x, 0, z};
        d.size = {1, 1};
        return d;
    }
    static std::size_t bladesIn(const InteractGrassUtils& g) {
        std::size_t n = 0;
        for (const auto& b : g.blocks()) n += b.content.size();
        return n;
    }
};

TEST_F(Grass, ASeededFieldsBuffersFollowItsBladesBlockByBlock) {
    // A field of 4 x 3 blocks of 2 units, 300 blades at most, tiles drawn from 4 x 4.
    const auto seeded = [&]() -> InteractGrassUtils& {
        auto& f = field();
        f.width = 4;
        f.height = 3;
        f.blockSize = 2;
        f.grassNum = 300;
        f.texNum = 4;
        f.randomTex = true;
        engine::Random::shared().seed(42);
        f.genGrass();
        return f;
    };
    auto& g = seeded();

    EXPECT_EQ(g.object().tag(), "Grass");
    EXPECT_EQ(g.object().layer(), engine::Layers::shared().nameToLayer("SceneInteract"));
    auto* box = g.object().getBehaviour<engine::BoxCollider>();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(near(box->size, {8, 0.1f, 6}));
    EXPECT_TRUE(near(box->center, {4, 0, 3}));
    ASSERT_NE(g.mesh, nullptr);
    EXPECT_EQ(g.mesh->name, "Grass");
    EXPECT_EQ(g.object().getBehaviour<engine::MeshFilter>()->sharedMesh(), g.mesh);
    EXPECT_EQ(g.object().getBehaviour<engine::MeshRenderer>()->sharedMaterial(), g.sharedMat);
    EXPECT_EQ(g.sharedMat->shader()->name(), InteractGrassUtils::kShaderName);
    EXPECT_TRUE(near(g.getCenter(), {14, 0, 23}));

    const std::size_t k = g.datas.size();
    ASSERT_GT(k, 10u);
    EXPECT_LT(k, 300u);
    EXPECT_EQ(g.grassCount, static_cast<int>(k));
    EXPECT_EQ(bladesIn(g), k);
    // Buffers for the whole budget; what no blade uses stays zero.
    ASSERT_EQ(g.vertices().size(), 1200u);
    ASSERT_EQ(g.uvs().size(), 1200u);
    ASSERT_EQ(g.meshColors().size(), 1200u);
    ASSERT_EQ(g.triangles().size(), 1800u);
    EXPECT_EQ(g.mesh->vertices, g.vertices());
    EXPECT_EQ(g.mesh->triangles(), g.triangles());
    for (std::size_t v = 4 * k; v < 1200; ++v) EXPECT_EQ(g.vertices()[v], glm::vec3(0)) << v;
    for (std::size_t t = 6 * k; t < 1800; ++t) EXPECT_EQ(g.triangles()[t], 0u) << t;

    // The records in block order, each with its own four vertices.
    std::size_t i = 0;
    int lastBlock = -1;
    for (const auto& block : g.blocks()) {
        for (const auto& sprite : block.content) {
            const GrassData& d = g.datas[i];
            EXPECT_EQ(d, sprite.data);
            EXPECT_EQ(d.vertIndex, static_cast<int>(4 * i));
            const int index = static_cast<int>(std::trunc(d.pos.x / 2)) +
                              4 * static_cast<int>(std::trunc(d.pos.z / 2));
            EXPECT_EQ(index, block.index);
            EXPECT_EQ(block.index, block.col + 4 * block.row);
            EXPECT_GE(block.index, lastBlock);
            lastBlock = block.index;
            // Dropped onto the ground 0.5 up; never on the edge lines.
            EXPECT_FLOAT_EQ(d.pos.y, 0.5f);
            EXPECT_GT(d.pos.x, 0);
            EXPECT_LT(d.pos.x, 8);
            EXPECT_GT(d.pos.z, 0);
            EXPECT_LT(d.pos.z, 6);
            EXPECT_FLOAT_EQ(d.size.x, 1);
            EXPECT_NEAR(d.size.y, 1.2f, 0.2f + 1e-6f);
            EXPECT_GE(d.angle, 0);
            EXPECT_LE(d.angle, 3.1416f);
            EXPECT_GE(d.texIndexU, 0);
            EXPECT_LT(d.texIndexU, 4);

            const glm::vec3 h{0.5f * std::sin(d.angle), 0, 0.5f * std::cos(d.angle)};
            const glm::vec3 up{0, d.size.y, 0};
            const float a = d.texIndexU * 0.25f, c = d.texIndexV * 0.25f;
            const std::size_t b = 4 * i;
            EXPECT_TRUE(near(g.vertices()[b], d.pos - h + up));
            EXPECT_TRUE(near(g.vertices()[b + 1], d.pos + h + up));
            EXPECT_TRUE(near(g.vertices()[b + 2], d.pos - h));
            EXPECT_TRUE(near(g.vertices()[b + 3], d.pos + h));
            EXPECT_EQ(g.uvs()[b], glm::vec2(a, c + 0.25f));
            EXPECT_EQ(g.uvs()[b + 1], glm::vec2(a + 0.25f, c + 0.25f));
            EXPECT_EQ(g.uvs()[b + 2], glm::vec2(a, c));
            EXPECT_EQ(g.uvs()[b + 3], glm::vec2(a + 0.25f, c));
            EXPECT_EQ(g.meshColors()[b], glm::vec4(1, 0, 0, 0));
            EXPECT_EQ(g.meshColors()[b + 1], glm::vec4(1, 0, 0, 0));
            EXPECT_EQ(g.meshColors()[b + 2], glm::vec4(0));
            EXPECT_EQ(g.meshColors()[b + 3], glm::vec4(0));
            const auto v = static_cast<std::uint32_t>(b);
            const std::vector<std::uint32_t> tri(g.triangles().begin() + 6 * i,
                                                 g.triangles().begin() + 6 * i + 6);
            EXPECT_EQ(tri, (std::vector<std::uint32_t>{v, v + 1, v + 2, v + 1, v + 3, v + 2}));
            ++i;
        }
    }
    EXPECT_EQ(i, k);

    // The same seed scatters the same field.
    EXPECT_EQ(seeded().datas, g.datas);
}

TEST_F(Grass, TheDensityPeaksInTheMiddle) {
    auto& g = field();
    g.width = 20;
    g.height = 20;
    g.grassNum = 4000;
    g.genGrass();
    std::size_t inner = 0;
    for (const GrassData& d : g.datas)
        if (std::abs(d.pos.x - 10) < 5 && std::abs(d.pos.z - 10) < 5) ++inner;
    // The middle quarter of the area holds well over half of the blades.
    EXPECT_GT(inner * 2, g.datas.size());
    // f squared averages 1/9 over the square.
    EXPECT_NEAR(static_cast<double>(g.datas.size()) / 4000, 1.0 / 9, 0.03);
}

TEST_F(Grass, ClearingLeavesAnEmptyMesh) {
    auto& g = field();
    g.genGrass();
    ASSERT_GT(g.grassCount, 0);
    g.clearGrass();
    EXPECT_EQ(g.grassNum, 0);
    EXPECT_EQ(g.grassCount, 0);
    EXPECT_TRUE(g.datas.empty());
    EXPECT_EQ(g.mesh->vertexCount(), 0u);
    EXPECT_TRUE(g.mesh->triangles().empty());
}

TEST_F(Grass, BladesOutsideTheIndexRangeAreDroppedAndAnXBeyondTheEdgeWrapsARow) {
    auto& g = stored({blade(4.5f, 0.5f), blade(-1.5f, 0.5f), blade(0.5f, 9)});
    EXPECT_EQ(g.blockIndex(4.5f, 0.5f), 4);  // column 4 of a 4-wide grid: row 1's first
    EXPECT_EQ(g.blockIndex(0.5f, 9), -1);
    EXPECT_EQ(g.blockIndex(-1.5f, 0.5f), -1);
    EXPECT_EQ(g.blocks()[4].content.size(), 1u);
    EXPECT_EQ(g.datas.size(), 1u);
    EXPECT_EQ(g.blockIndex(1e30f, 0), -1);
}

TEST_F(Grass, AForceOfRangeZeroMovesOnlyTheBlockThatHoldsThePoint) {
    auto& g = stored({blade(1.2f, 1.5f), blade(1.8f, 1.2f), blade(2.5f, 1.5f), blade(1.5f, 2.5f),
                      blade(0.5f, 0.5f)});
    g.addForce({1.5f, 0, 1.5f}, 1, 0, 10);
    ASSERT_EQ(g.movedBlocks(), std::vector<int>{5});
    for (const auto& block : g.blocks()) {
        for (const auto& sprite : block.content) {
            EXPECT_EQ(sprite.forceDir != glm::vec2(0), block.index == 5) << block.index;
            EXPECT_EQ(sprite.end, false);
        }
    }
    EXPECT_TRUE(g.blocks()[5].hasPower);
    EXPECT_FLOAT_EQ(g.blocks()[5].lerp, 10);
    // A point outside the grid moves nothing.
    g.addForce({-3, 0, 1}, 1, 2, 10);
    EXPECT_EQ(g.movedBlocks().size(), 1u);
    // A force of range 1 takes the neighbours that lie in the grid.
    g.addForce({0.5f, 0, 0.5f}, 1, 1, 5);
    EXPECT_EQ(g.movedBlocks(), (std::vector<int>{5, 0, 4, 1}));  // column by column
}

TEST_F(Grass, APushFallsWithTheSquareOfTheDistanceBeyondOneUnit) {
    struct Case {
        float x;
        glm::vec2 force;
    };
    // Pushed from (0.5, 0.5) with power 1.
    const Case cases[] = {
        {0.5f, {0, 0}},         // at the point: no direction
        {1.0f, {1, 0}},         // 0.5 away: full power
        {2.5f, {0.25f, 0}},     // 2 away: a quarter
        {3.5f, {1 / 9.0f, 0}},  // 3 away
    };
    std::vector<GrassData> blades;
    for (const Case& c : cases) blades.push_back(blade(c.x, 0.5f));
    auto& g = stored(blades);
    g.addForce({0.5f, 0, 0.5f}, 1, 3, 1);
    for (const auto& block : g.blocks()) {
        for (const auto& sprite : block.content) {
            for (const Case& c : cases) {
                if (sprite.flatPos.x != c.x) continue;
                EXPECT_TRUE(near(glm::vec4(sprite.forceDir, 0, 0), glm::vec4(c.force, 0, 0)))
                    << c.x;
            }
        }
    }
    // Pushes add up to at most 1.2.
    g.addForce({0.5f, 0, 0.5f}, 1, 3, 1);
    for (const auto& sprite : g.blocks()[1].content)
        EXPECT_FLOAT_EQ(glm::length(sprite.forceDir), 1.2f);
}

TEST_F(Grass, BendingColoursTheTopVerticesUntilTheBladesRest) {
    auto& g = stored({blade(1.9f, 0.5f), blade(2.5f, 0.5f)});
    g.addForce({1.1f, 0, 0.5f}, 1, 0, 4);  // only block 1: its blade 0.8 away
    ASSERT_EQ(g.movedBlocks(), std::vector<int>{1});
    const float t = 0.1f;
    g.bend(t);
    // forceDir (1, 0) decays to 0.9; the shown push moves 0.4 of the way there.
    const auto& b = g.blocks()[1].content[0];
    EXPECT_TRUE(near(glm::vec4(b.forceDir, 0, 0), {0.9f, 0, 0, 0}));
    EXPECT_TRUE(near(glm::vec4(b.forceDirVar, 0, 0), {0.36f, 0, 0, 0}));
    const int v = b.data.vertIndex;
    EXPECT_TRUE(near(g.meshColors()[v], {1, 0.36f, 0, t}));
    EXPECT_TRUE(near(g.meshColors()[v + 1], {1, 0.36f, 0, t}));
    EXPECT_EQ(g.meshColors()[v + 2], glm::vec4(0));
    EXPECT_EQ(g.mesh->colors, g.meshColors());
    // The other block's blade is untouched.
    const int w = g.blocks()[2].content[0].data.vertIndex;
    EXPECT_EQ(g.meshColors()[w], glm::vec4(1, 0, 0, 0));
    // A step longer than a second would flip the push: it stops at 0.
    g.bend(2);
    EXPECT_EQ(g.blocks()[1].content[0].forceDir, glm::vec2(0));

    for (int i = 0; i < 200 && !g.movedBlocks().empty(); ++i) g.bend(0.05f);
    EXPECT_TRUE(g.movedBlocks().empty());
    EXPECT_FALSE(g.blocks()[1].hasPower);
    EXPECT_TRUE(g.blocks()[1].content[0].end);
    EXPECT_EQ(g.blocks()[1].content[0].timer, 0);
    // A blade at rest is not recoloured while another block moves.
    const glm::vec4 rest = g.meshColors()[v];
    g.addForce({2.2f, 0, 0.5f}, 1, 0, 4);
    g.bend(0.05f);
    EXPECT_EQ(g.meshColors()[v], rest);
    g.refreshVertex();
    EXPECT_EQ(g.meshColors()[v], glm::vec4(1, 0, 0, 0));
    EXPECT_EQ(g.meshColors()[v + 3], glm::vec4(0));
}

TEST_F(Grass, BendingRunsOnTheFramesScaledTime) {
    auto& g = stored({blade(1.9f, 0.5f)});
    g.addForce({1.1f, 0, 0.5f}, 1, 0, 4);
    runtime.time().setTimeScale(0.5f);
    step(0.25);
    EXPECT_FLOAT_EQ(g.blocks()[1].content[0].timer, 0.125f);
}

TEST_F(Grass, BladesAreAddedAroundAPointAndRemovedNearOne) {
    auto& g = field({0, 0, 0});
    g.grassNum = 0;
    g.genGrassAtPos(50, 1, {5, 0, 5});
    EXPECT_EQ(g.grassNum, 50);
    EXPECT_EQ(g.grassCount, 50);
    for (const GrassData& d : g.datas) {
        EXPECT_LE(std::abs(d.pos.x - 5), 1.0f);
        EXPECT_LE(std::abs(d.pos.z - 5), 1.0f);
        EXPECT_FLOAT_EQ(d.pos.y, 0.5f);
    }
    g.genGrassAtPos(10, 0.5f, {15, 0, 15});
    EXPECT_EQ(g.grassCount, 60);
    g.deleteGrassAtPos(2, {5, 0, 5});
    EXPECT_EQ(g.grassCount, 10);
    EXPECT_EQ(g.grassNum, 10);
    EXPECT_EQ(g.vertices().size(), 40u);
    for (const GrassData& d : g.datas) EXPECT_GT(d.pos.x, 14);
    // A point off the grid removes nothing.
    g.deleteGrassAtPos(5, {-10, 0, -10});
    EXPECT_EQ(g.grassCount, 10);
}

TEST_F(Grass, StoredBladesBuildTheirMeshWhenTheFieldIsMadeAndCanBend) {
    auto& g = stored({blade(0.5f, 0.5f), blade(1.5f, 0.5f), blade(2.5f, 0.5f)}, 2);
    // More blades than the budget: the buffers take them all.
    EXPECT_EQ(g.vertices().size(), 12u);
    EXPECT_EQ(g.grassCount, 3);
    ASSERT_NE(g.mesh, nullptr);
    EXPECT_EQ(g.mesh->vertexCount(), 12u);
    g.addForce({0.5f, 0, 0.5f}, 1, 1, 10);
    g.bend(0.1f);
    EXPECT_NE(g.meshColors()[4], glm::vec4(1, 0, 0, 0));
}

TEST_F(Grass, ASceneFieldIsBuiltFromItsStoredFormAndWrittenBackTheSame) {
    engine::TemplateNode node;
    node.name = "Meadow";
    node.tag = "Grass";
    node.position = {2, 0, 3};
    engine::TemplateComponent c;
    c.type = "InteractGrassUtils";
    c.fields = {{"width", "4"},
                {"height", "2"},
                {"blockSize", "2"},
                {"grassNum", "2"},
                {"texNum", "4"},
                {"datas", "[0.5,0.5,0.5,1,1.3,0,1,2,0.25, 6.5,0.5,3.5,1,1.1,4,0,0,1.5]"}};
    node.components.push_back(c);
    engine::Object& o = engine::instantiateTemplate(node);
    auto* g = o.getBehaviour<InteractGrassUtils>();
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->width, 4);
    EXPECT_EQ(g->texNum, 4);
    ASSERT_EQ(g->datas.size(), 2u);
    EXPECT_TRUE(near(g->datas[1].pos, {6.5f, 0.5f, 3.5f}));
    EXPECT_FLOAT_EQ(g->datas[0].size.y, 1.3f);
    EXPECT_EQ(g->datas[0].texIndexV, 2);
    EXPECT_EQ(g->blocks()[3 + 4 * 1].content.size(), 1u);
    EXPECT_EQ(g->grassCount, 2);
    EXPECT_NE(o.getBehaviour<engine::MeshRenderer>(), nullptr);
    EXPECT_TRUE(near(g->getCenter(), {6, 0, 5}));
    const auto snap = engine::snapshot(o);
    ASSERT_EQ(snap.components.size(), 3u);  // the field, its mesh filter and renderer
    EXPECT_EQ(snap.components[0].type, "InteractGrassUtils");
    EXPECT_EQ(*snap.components[0].field("datas"),
              "[0.5,0.5,0.5,1,1.3,0,1,2,0.25,6.5,0.5,3.5,1,1.1,4,0,0,1.5]");
}

}  // namespace
