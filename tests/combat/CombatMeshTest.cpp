#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <vector>

#include "combat/DisplayFixture.h"
#include "combat/HpBar.h"
#include "engine/Material.h"
#include "engine/Mesh.h"
#include "engine/Shader.h"

namespace {

using combat::CombatSprite;
using combat::CombatSpriteUtils;
using combat::HpBar;
using combattest::DisplayTest;

MATCHER_P2(Near3, x, y, "") {
    return std::abs(arg.x - x) < 1e-5f && std::abs(arg.y - y) < 1e-5f;
}

class CombatMeshTest : public DisplayTest {
protected:
    CombatSprite* glyph(const char* cell, glm::vec3 pos, glm::vec2 scale = glm::vec2(1),
                        bool front = true) {
        return renderer->addSprite(cell, pos, scale, glm::vec4(0.5f, 0.25f, 1, 1),
                                   CombatSprite::NORMAL_MODE, front);
    }
    CombatSprite* bar(glm::vec3 pos, glm::vec2 scale, float fill) {
        CombatSprite* sp =
            renderer->addSprite("bb_bg", pos, scale, glm::vec4(1), CombatSprite::SLICE_MODE, false);
        sp->horizontalOffset = fill;
        return sp;
    }
    engine::Mesh& num() { return *renderer->mesh(); }
    engine::Mesh& bars() { return *renderer->barMesh(); }
};

TEST_F(CombatMeshTest, TheRendererLivesOnAPersistentObjectWithTwoMeshes) {
    EXPECT_EQ(renderer->object().name(), "CombatSpriteUtils");
    EXPECT_TRUE(renderer->object().survivesSceneChange());
    EXPECT_EQ(renderer->numObject()->transform().position(), glm::vec3(0, 0, -2));
    EXPECT_EQ(renderer->barObject()->transform().position(), glm::vec3(0, 0, -1));
    EXPECT_EQ(renderer->numMaterial()->shader()->name(), "Custom/UIBloodNum");
    EXPECT_EQ(renderer->barMaterial()->shader()->name(), "Custom/UIBar");
    EXPECT_EQ(renderer->numMaterial()->mainTexture()->width(), 1024u);
    EXPECT_EQ(CombatSpriteUtils::Instance(), renderer);
}

TEST_F(CombatMeshTest, GlyphQuadsCarryTheirCellColourAndBrightness) {
    // "msz_sb" is cell 6: x 48, y 16, 8 x 24 pixels of a 1024 x 1024 atlas.
    CombatSprite* a = glyph("msz_sb", {1, 2, 0}, {2, 1});
    a->bright = 0.75f;
    EXPECT_FLOAT_EQ(a->data.sizeX, 8.0f / 512);
    EXPECT_FLOAT_EQ(a->data.sizeY, 24.0f / 512);
    renderer->rebuild();
    const float hx = 8.0f / 512 * 2 / 2, hy = 24.0f / 512 / 2;
    const auto& v = num().vertices;
    ASSERT_EQ(v.size(), 32u) << "the whole capacity is handed over";
    EXPECT_THAT(v[0], Near3(1 - hx, 2 + hy));
    EXPECT_THAT(v[1], Near3(1 + hx, 2 + hy));
    EXPECT_THAT(v[2], Near3(1 - hx, 2 - hy));
    EXPECT_THAT(v[3], Near3(1 + hx, 2 - hy));
    const float ua = 48.0f / 1024, ub = 56.0f / 1024, va = 1 - 16.0f / 1024, vb = 1 - 40.0f / 1024;
    EXPECT_EQ(num().uv[0], glm::vec2(ua, va));
    EXPECT_EQ(num().uv[1], glm::vec2(ub, va));
    EXPECT_EQ(num().uv[2], glm::vec2(ua, vb));
    EXPECT_EQ(num().uv[3], glm::vec2(ub, vb));
    EXPECT_EQ(num().uv2[3], glm::vec2(0.75f, 0.75f));
    EXPECT_EQ(num().colors[3], glm::vec4(0.5f, 0.25f, 1, 1));
    const std::vector<uint32_t> first(num().triangles().begin(), num().triangles().begin() + 6);
    EXPECT_EQ(first, (std::vector<uint32_t>{0, 1, 2, 1, 3, 2}));
    ASSERT_EQ(num().triangles().size(), 48u);
    EXPECT_EQ(num().triangles()[6], 1u) << "the rest is degenerate";
    EXPECT_EQ(num().colors[4], glm::vec4(0.0f)) << "and transparent";
    EXPECT_EQ(num().uv2.size(), 32u);
}

TEST_F(CombatMeshTest, ListOrderHiddenRecordsShrinkingAndGrowth) {
    CombatSprite* a = glyph("msz_sb", {0, 0, 0});
    CombatSprite* b = glyph("msz_bj", {5, 0, 0});
    CombatSprite* under = glyph("msz_hx", {9, 0, 0}, glm::vec2(1), false);
    EXPECT_EQ(renderer->bnsList(), (std::vector<CombatSprite*>{under, a, b}))
        << "a glyph not in front goes beneath the others";
    a->visible = false;
    renderer->rebuild();
    EXPECT_EQ(renderer->visibleNumCount(), 2);
    EXPECT_THAT(num().vertices[4], Near3(5 - 8.0f / 1024, 24.0f / 1024))
        << "the hidden record takes no vertices; the next uses its place";
    EXPECT_EQ(num().triangles()[6], 4u);
    EXPECT_EQ(num().triangles()[12], 1u);

    b->visible = false;
    renderer->rebuild();
    EXPECT_EQ(num().triangles()[6], 1u) << "surplus capacity draws nothing after shrinking";
    EXPECT_EQ(num().colors[4], glm::vec4(0.0f));

    for (int i = 0; i < 7; ++i) glyph("msz_sb", {0, 0, 0});
    renderer->rebuild();
    EXPECT_EQ(renderer->visibleNumCount(), 8);
    EXPECT_EQ(renderer->vertexCapacity(), 32u) << "8 glyphs fill the 32 vertices exactly";
    EXPECT_EQ(renderer->indexCapacity(), 48u);
    glyph("msz_sb", {0, 0, 0});
    renderer->rebuild();
    EXPECT_EQ(renderer->vertexCapacity(), 64u) << "twice the capacity";
    EXPECT_EQ(renderer->indexCapacity(), 96u);
    EXPECT_EQ(num().vertices.size(), 64u);
}

TEST_F(CombatMeshTest, BarsAreFilledFromTheLeftWithNineSlices) {
    struct Case {
        float fill;
        float columns[4];
    };
    // d = sliceX x scale.x = 0.1 at scale.x 1.
    const Case cases[] = {{1, {-0.5f, -0.4f, 0.4f, 0.5f}},
                          {0, {-0.5f, -0.5f, -0.5f, -0.5f}},
                          {0.15f, {-0.5f, -0.4f, -0.35f, -0.35f}},
                          {0.05f, {-0.5f, -0.5f, -0.45f, -0.45f}}};
    for (const Case& c : cases) {
        renderer->clear();
        bar({0, 0, 0}, {1, 1}, c.fill);
        renderer->rebuild();
        for (int col = 0; col < 4; ++col)
            EXPECT_NEAR(bars().vertices[col].x, c.columns[col], 1e-6f) << c.fill << " " << col;
    }
    renderer->clear();
    CombatSprite* first = bar({2, 1, 0}, {0.5f, 0.25f}, 1);
    bar({0, 0, 0}, {1, 1}, 1);
    renderer->rebuild();
    const auto& v = bars().vertices;
    const float rows[4] = {0.5f, 0.48f, -0.48f, -0.5f};
    for (int r = 0; r < 4; ++r)
        EXPECT_NEAR(v[4 * r].y, 1 + rows[r] * 0.25f, 1e-6f) << "row " << r << " from the top";
    EXPECT_NEAR(v[3].x, 2 + 0.5f * 0.5f, 1e-6f);
    const auto& t = first->data;
    EXPECT_EQ(bars().uv[1], glm::vec2(t.ua + (t.ub - t.ua) * 0.3f, t.va));
    EXPECT_EQ(bars().uv[10], glm::vec2(t.ua + (t.ub - t.ua) * 0.7f, t.va + (t.vb - t.va) * 0.7f));
    const std::vector<uint32_t> row0(bars().triangles().begin(), bars().triangles().begin() + 18);
    EXPECT_EQ(row0, (std::vector<uint32_t>{0, 1, 4, 1, 5, 4, 1, 2, 5, 2, 6, 5, 2, 3, 6, 3, 7, 6}));
    EXPECT_EQ(bars().triangles()[54], 16u) << "the second bar starts at vertex 16";
    EXPECT_EQ(bars().triangles().size(), 108u);
    EXPECT_EQ(bars().vertices.size(), 32u);
    EXPECT_EQ(bars().colors[16], glm::vec4(1));
}

TEST_F(CombatMeshTest, NothingIsRebuiltWithoutMainCameraOrWhileHidden) {
    glyph("msz_sb", {3, 0, 0});
    mainCamera.setActive(false);
    frame();
    EXPECT_TRUE(num().vertices.empty());
    mainCamera.setActive(true);
    renderer->setVisible(false);
    EXPECT_FALSE(renderer->numObject()->activeSelf());
    frame();
    EXPECT_TRUE(num().vertices.empty());
    renderer->setVisible(true);
    frame();
    EXPECT_THAT(num().vertices[0], Near3(3 - 8.0f / 1024, 24.0f / 1024))
        << "the frame rebuilds after its other steps";
}

TEST_F(CombatMeshTest, RecordsArePooledAndCellsCached) {
    CombatSprite* a = glyph("msz_sb", {0, 0, 0});
    a->bright = 1;
    a->visible = false;
    a->horizontalOffset = 0.3f;
    renderer->removeSprite(a);
    renderer->removeSprite(nullptr);
    EXPECT_TRUE(renderer->bnsList().empty());
    CombatSprite* again = glyph("msz_bj", {0, 0, 0});
    EXPECT_EQ(again, a);
    EXPECT_EQ(again->bright, 0);
    EXPECT_TRUE(again->visible);
    EXPECT_EQ(again->horizontalOffset, 1);

    CombatSprite* missing = glyph("no_such_cell", {0, 0, 0});
    EXPECT_EQ(logs.count("Can't Find Sprite Name: no_such_cell"), 1u);
    EXPECT_EQ(missing->data.sizeX, 0);
    glyph("no_such_cell", {0, 0, 0});
    EXPECT_EQ(logs.count("Can't Find Sprite Name: no_such_cell"), 1u) << "cached";
    EXPECT_EQ(renderer->lookupTexcoord("bb_bg"), glm::vec4(0, 16, 64, 16));
}

// --- hit-point bars ---

class HpBarTest : public DisplayTest {
protected:
    HpBarTest() { head.transform().setPosition({0, 0, 0}); }
    engine::Object& head = engine::Object::create("head");
};

TEST_F(HpBarTest, ThreeRecordsCentredOnTheFollowedPoint) {
    HpBar bar;
    bar.init(2, {0.22f, 0.03f}, &head, {0, 0.04f, 0});
    ASSERT_EQ(renderer->bnsBarList(),
              (std::vector<CombatSprite*>{bar._bg, bar._hpDelayBar, bar._hpBar}));
    EXPECT_EQ(cells(renderer->bnsBarList()),
              (std::vector<std::string>{"bb_bg", "bb_hp_w", "bb_hp"}));
    for (CombatSprite* sp : renderer->bnsBarList()) {
        EXPECT_EQ(sp->color, glm::vec4(0, 0, 0, 1));
        EXPECT_EQ(sp->colorBase, glm::vec4(1));
        EXPECT_NEAR(sp->pos.y, 0.04f, 1e-6f) << "the UI point of the head plus the offset";
    }
    EXPECT_EQ(bar._bg->scale, glm::vec2(0.22f, 0.03f));
    EXPECT_EQ(bar._hpBar->scale, glm::vec2(0.22f * 0.97f, 0.03f * 0.76f));

    HpBar god;
    god.init(7, {0.22f, 0.03f}, &head, {0, 0.017f, 0});
    EXPECT_EQ(cellOf(*god._bg), "god_hp_bg");
    EXPECT_FLOAT_EQ(god._hpBar->scale.y, 0.03f * 0.76f * 0.5f) << "half as high";
    EXPECT_FLOAT_EQ(god._bg->scale.y, 0.015f);
    god.changeScale({0.22f, 0.03f});
    EXPECT_FLOAT_EQ(god._hpBar->scale.y, 0.03f * 0.76f) << "until changeScale";

    HpBar none;
    none.init(9, {1, 1}, &head, {0, 0, 0});
    EXPECT_EQ(none._bg, nullptr);
    none.setValue(0.5f);
    none.update(0.1f);
    none.changeTex("bb_hp");
    none.dispose();
}

TEST_F(HpBarTest, TheTrailingBarFollowsWithDamping) {
    HpBar bar;
    bar.init(1, {1, 1}, &head, {0, 0, 0});
    bar.setValue(0.4f);
    bar.update(0.05f);
    EXPECT_FLOAT_EQ(bar._hpBar->horizontalOffset, 0.4f) << "at once";
    EXPECT_FLOAT_EQ(bar._hpDelayBar->horizontalOffset, 0.7f) << "half the gap at 10 x 0.05";
    bar.update(0.05f);
    EXPECT_FLOAT_EQ(bar._hpDelayBar->horizontalOffset, 0.55f);
    bar.update(0.1f);
    EXPECT_FLOAT_EQ(bar._hpDelayBar->horizontalOffset, 0.4f) << "0.1 s closes the gap";
    bar.setValue(0.8f);
    bar.update(0.02f);
    EXPECT_FLOAT_EQ(bar._hpBar->horizontalOffset, 0.8f);
    EXPECT_FLOAT_EQ(bar._hpDelayBar->horizontalOffset, 0.48f) << "grows beneath it";
    bar.changeTex("bb_hp");
    EXPECT_EQ(cellOf(*bar._hpDelayBar), "bb_hp") << "the trailing bar shows the same cell";
    EXPECT_EQ(cellOf(*bar._bg), "bb_bg");
}

TEST_F(HpBarTest, DeathFlashesAndHidesTheBar) {
    HpBar bar;
    bar.init(2, {1, 1}, &head, {0, 0, 0});
    bar.setValue(0);
    bar.update(0.05f);
    EXPECT_EQ(bar._hpDelayBar->horizontalOffset, 1);
    EXPECT_EQ(bar._hpDelayBar->color, glm::vec4(1.4f)) << "4 x the flash time";
    EXPECT_FALSE(bar.visible) << "gone on the first step";
    EXPECT_FALSE(bar._hpBar->visible);
    bar.setValue(0.5f);
    bar.update(0.05f);
    EXPECT_FALSE(bar.visible) << "a value alone does not show it again";
    bar.setVisible(true);
    bar.update(0.05f);
    EXPECT_FLOAT_EQ(bar._hpDelayBar->horizontalOffset, 0.25f) << "from 0";

    HpBar revived;
    revived.init(2, {1, 1}, &head, {0, 0, 0});
    revived.setValue(0);
    revived.update(0.1f);
    revived.resetVisible(true);
    revived.update(0.2f);
    EXPECT_TRUE(revived.visible);
    EXPECT_EQ(revived._hpBar->horizontalOffset, 0);
    EXPECT_EQ(revived._hpDelayBar->horizontalOffset, 1);
    EXPECT_NEAR(revived._hpDelayBar->color.r, 4 * (0.25f + 0.2f), 1e-5f)
        << "the flash colour of its frozen timer";
}

TEST_F(HpBarTest, APointBehindTheCameraIsFarOutOfView) {
    HpBar bar;
    bar.init(2, {1, 1}, &head, {0, 0.04f, 0});
    head.transform().setPosition({0, 0, -20});
    bar.update(0.1f);
    EXPECT_EQ(bar._bg->pos, glm::vec3(10000, 10000, 0));
    bar.dispose();
    EXPECT_TRUE(renderer->bnsBarList().empty());
}

}  // namespace
