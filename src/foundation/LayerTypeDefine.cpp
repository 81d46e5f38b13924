/*
 * Turns layer names into numbers and combines those numbers into bit masks. Both table types share
 * one fill routine and differ in its flag for TEST. The masks are computed from the numbers once,
 * so a later change to a number would not reach them.
 */
#include "foundation/LayerTypeDefine.h"

#include <initializer_list>

#include "engine/Layers.h"
#include "engine/Runtime.h"

namespace foundation {

// Shifting an unsigned 1 keeps bit 31 well defined: layer 8 gives 256, while -1 becomes 31 and
// gives the lowest negative int32.
std::int32_t LayerTable::bit(std::int32_t layer) {
    return static_cast<std::int32_t>(1u << (static_cast<std::uint32_t>(layer) & 31u));
}

// Numbers must be looked up before the masks, which read them from the fields. Undefined names
// share bit 31, so a mask built from one also selects a real layer 31.
void LayerTable::fill(const engine::Layers& layers, bool renderTest) {
    ROLE = layers.nameToLayer("Role");
    HERO = layers.nameToLayer("Hero");
    SCENE = layers.nameToLayer("Scene");
    SCENE_MISC = layers.nameToLayer("SceneMisc");
    Wall = layers.nameToLayer("Wall");
    SCENE_INTERACT = layers.nameToLayer("SceneInteract");
    SCENE_OBJECT = layers.nameToLayer("SceneObject");
    IGNOR_MON = layers.nameToLayer("IgnoreMon");
    OVERLAY_SAMPLE = layers.nameToLayer("OverlaySample");
    OVERLAY = layers.nameToLayer("Overlay");
    DRAMA = layers.nameToLayer("Drama");
    WATER = layers.nameToLayer("Water");
    LIT_TRIGGER = layers.nameToLayer("LitTrigger");
    TEST = layers.nameToLayer("Test");
    TRIGGER = layers.nameToLayer("Trigger");
    UI = layers.nameToLayer("UI");
    _UI = layers.nameToLayer("_UI");
    HERO_WALL = layers.nameToLayer("HeroWall");
    DEFAULT = 0;

    const auto mask = [](std::initializer_list<std::int32_t> numbers) {
        std::int32_t m = 0;
        for (auto n : numbers) m |= bit(n);
        return m;
    };
    renderMask = mask({ROLE, HERO, IGNOR_MON, DRAMA, SCENE, SCENE_MISC, SCENE_OBJECT,
                       SCENE_INTERACT, WATER, DEFAULT});
    if (renderTest) renderMask |= bit(TEST);
    sceneLayerMask = mask({SCENE, SCENE_MISC});
    overlaySampleLayerMask = mask({OVERLAY_SAMPLE});
    sceneTestLayerMask = mask({SCENE, TEST});
    testLayerMask = mask({TEST});
    wallLayerMask = mask({Wall});
    sceneInteractLayerMask = mask({SCENE, SCENE_INTERACT, WATER});
    sceneObjLayerMask = mask({SCENE_OBJECT});
    actorLayerMask = mask({ROLE, HERO, IGNOR_MON});
    waterRefLayerMask = mask({ROLE, SCENE_INTERACT, SCENE_MISC, HERO, IGNOR_MON, SCENE});
    actorShadowLayerMask = mask({ROLE, DRAMA, HERO});
    interactObjLayerMask = mask({ROLE, IGNOR_MON});
    GUILayerMask = mask({UI, _UI});
}

LayerTypeDefine::LayerTypeDefine(const engine::Layers& layers) {
    fill(layers, false);
}

// A runtime's table is found again on later calls and is separate from the static one, which
// serves calls made while no runtime is current and is filled on the first of them.
const LayerTypeDefine& LayerTypeDefine::get() {
    if (engine::Runtime* runtime = engine::Runtime::tryCurrent()) {
        if (const LayerTypeDefine* table = runtime->find<LayerTypeDefine>()) return *table;
        return runtime->emplace<LayerTypeDefine>(engine::Layers::shared());
    }
    static const LayerTypeDefine table(engine::Layers::shared());
    return table;
}

}  // namespace foundation
