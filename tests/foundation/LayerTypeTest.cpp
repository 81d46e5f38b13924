/*
 * Builds both layer tables from a layer list and compares them with values worked out
 * independently. Layer numbers are looked up again by name in the same list, and masks are put
 * together again from those numbers through maskOf. The tables are expected to agree except for
 * the TEST bit of the render mask. The last two tests repeat the comparison for an emptied list
 * and for the shared tables.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "engine/Layers.h"
#include "foundation/LayerType.h"
#include "foundation/LayerTypeDefine.h"

namespace {

using foundation::LayerTable;
using foundation::LayerType;
using foundation::LayerTypeDefine;

// Only the low five bits of a layer number count, so -1 lands on bit 31 just as 31 does. Layers 0
// and 4 give 1 | 16 = 17, and a repeated layer adds nothing. Shifting an unsigned 1 keeps bit 31
// well defined.
std::int32_t maskOf(std::initializer_list<std::int32_t> layers) {
    std::uint32_t m = 0;
    for (auto l : layers) m |= 1u << (static_cast<std::uint32_t>(l) & 31u);
    return static_cast<std::int32_t>(m);
}

// The list passed in must be the one the table was built from, since no layer number is fixed here
// except 0 for DEFAULT.
void expectLayers(const LayerTable& t, const engine::Layers& layers) {
    struct Field {
        std::int32_t value;
        const char* name;
    };
    const Field fields[] = {
        {t.ROLE, "Role"},
        {t.HERO, "Hero"},
        {t.SCENE, "Scene"},
        {t.SCENE_MISC, "SceneMisc"},
        {t.Wall, "Wall"},
        {t.SCENE_INTERACT, "SceneInteract"},
        {t.SCENE_OBJECT, "SceneObject"},
        {t.IGNOR_MON, "IgnoreMon"},
        {t.OVERLAY_SAMPLE, "OverlaySample"},
        {t.OVERLAY, "Overlay"},
        {t.DRAMA, "Drama"},
        {t.WATER, "Water"},
        {t.LIT_TRIGGER, "LitTrigger"},
        {t.TEST, "Test"},
        {t.TRIGGER, "Trigger"},
        {t.UI, "UI"},
        {t._UI, "_UI"},
        {t.HERO_WALL, "HeroWall"},
    };
    for (const auto& f : fields) EXPECT_EQ(f.value, layers.nameToLayer(f.name)) << f.name;
    EXPECT_EQ(t.DEFAULT, 0);
}

// The expected masks use the table's own numbers, so a layer with a wrong number passes here and
// is caught only by expectLayers.
void expectMasks(const LayerTable& t, bool renderTest) {
    std::int32_t render = maskOf({t.ROLE, t.HERO, t.IGNOR_MON, t.DRAMA, t.SCENE, t.SCENE_MISC,
                                  t.SCENE_OBJECT, t.SCENE_INTERACT, t.WATER, t.DEFAULT});
    if (renderTest) render |= maskOf({t.TEST});
    EXPECT_EQ(t.renderMask, render);
    EXPECT_EQ(t.sceneLayerMask, maskOf({t.SCENE, t.SCENE_MISC}));
    EXPECT_EQ(t.overlaySampleLayerMask, maskOf({t.OVERLAY_SAMPLE}));
    EXPECT_EQ(t.sceneTestLayerMask, maskOf({t.SCENE, t.TEST}));
    EXPECT_EQ(t.testLayerMask, maskOf({t.TEST}));
    EXPECT_EQ(t.wallLayerMask, maskOf({t.Wall}));
    EXPECT_EQ(t.sceneInteractLayerMask, maskOf({t.SCENE, t.SCENE_INTERACT, t.WATER}));
    EXPECT_EQ(t.sceneObjLayerMask, maskOf({t.SCENE_OBJECT}));
    EXPECT_EQ(t.actorLayerMask, maskOf({t.ROLE, t.HERO, t.IGNOR_MON}));
    EXPECT_EQ(t.waterRefLayerMask,
              maskOf({t.ROLE, t.SCENE_INTERACT, t.SCENE_MISC, t.HERO, t.IGNOR_MON, t.SCENE}));
    EXPECT_EQ(t.actorShadowLayerMask, maskOf({t.ROLE, t.DRAMA, t.HERO}));
    EXPECT_EQ(t.interactObjLayerMask, maskOf({t.ROLE, t.IGNOR_MON}));
    EXPECT_EQ(t.GUILayerMask, maskOf({t.UI, t._UI}));
    EXPECT_NE(t.renderMask & 1, 0) << "the default layer is always drawn";
}

TEST(LayerType, EighteenLayersAndThirteenMasksInBothTables) {
    const engine::Layers layers;
    const LayerTypeDefine define(layers);
    const LayerType type(layers);
    expectLayers(define, layers);
    expectLayers(type, layers);
    expectMasks(define, false);
    expectMasks(type, true);
    // A name missing from the list gives -1 on both sides of the comparison in expectLayers, which
    // would pass; a number above 0 rules that out.
    for (std::int32_t n : {define.ROLE, define.HERO, define.TEST, define._UI}) {
        EXPECT_GT(n, 0) << "the project defines the layer";
    }
    // The two tables differ in the render mask only, by the TEST bit.
    EXPECT_EQ(type.renderMask, define.renderMask | LayerTable::bit(define.TEST));
    // The equality above would also hold if both masks already had the TEST bit, so the difference
    // is checked too.
    EXPECT_NE(type.renderMask, define.renderMask);
    EXPECT_EQ(type.waterRefLayerMask, define.waterRefLayerMask);
    EXPECT_EQ(type.GUILayerMask, define.GUILayerMask);
}

TEST(LayerType, ConcreteMasksOfTheProjectList) {
    // The mask of a handful of layers, spelled out bit by bit from the layer list.
    const engine::Layers layers;
    const LayerTypeDefine t(layers);
    // Takes each bit from the layer's name instead of the table's fields, so a wrong number cannot
    // cancel out. The name must be in the list, as a shift by -1 is undefined.
    const auto b = [&](const char* name) { return 1 << layers.nameToLayer(name); };
    EXPECT_EQ(t.sceneInteractLayerMask, b("Scene") | b("SceneInteract") | b("Water"));
    EXPECT_EQ(t.GUILayerMask, b("UI") | b("_UI"));
    EXPECT_EQ(t.renderMask, b("Role") | b("Hero") | b("IgnoreMon") | b("Drama") | b("Scene") |
                                b("SceneMisc") | b("SceneObject") | b("SceneInteract") |
                                b("Water") | 1);
}

TEST(LayerType, UndefinedLayersAreMinusOneWithBitThirtyOne) {
    engine::Layers layers;
    layers.clear();
    const LayerTypeDefine define(layers);
    const LayerType type(layers);
    EXPECT_EQ(define.ROLE, -1);
    EXPECT_EQ(define.HERO_WALL, -1);
    const std::int32_t bit31 = static_cast<std::int32_t>(0x80000000u);
    EXPECT_EQ(define.wallLayerMask, bit31);
    // UI and _UI are both -1 and fold into the same single bit.
    EXPECT_EQ(define.GUILayerMask, bit31);
    EXPECT_EQ(define.renderMask, bit31 | 1);
    // TEST falls on bit 31 as well, where the other missing layers already are, so here the two
    // render masks are equal. Bit 0 comes from DEFAULT, which needs no name.
    EXPECT_EQ(type.renderMask, bit31 | 1);
}

TEST(LayerType, SharedTablesComeFromTheEngineLayerList) {
    expectLayers(LayerTypeDefine::get(), engine::Layers::shared());
    expectLayers(LayerType::get(), engine::Layers::shared());
    EXPECT_EQ(&LayerType::get(), &LayerType::get());
}

}  // namespace
