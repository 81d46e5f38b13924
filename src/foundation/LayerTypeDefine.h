#pragma once

#include <cstdint>

namespace engine {
class Layers;
}

namespace foundation {

// The project's layers by name and the masks derived from them. A name the project does
// not define gives -1, whose bit in a mask is bit 31 (the shift is taken modulo 32).
struct LayerTable {
    std::int32_t ROLE = 0;
    std::int32_t HERO = 0;
    std::int32_t SCENE = 0;
    std::int32_t SCENE_MISC = 0;
    std::int32_t Wall = 0;
    std::int32_t SCENE_INTERACT = 0;
    std::int32_t SCENE_OBJECT = 0;
    std::int32_t IGNOR_MON = 0;
    std::int32_t OVERLAY_SAMPLE = 0;
    std::int32_t OVERLAY = 0;
    std::int32_t DRAMA = 0;
    std::int32_t WATER = 0;
    std::int32_t LIT_TRIGGER = 0;
    std::int32_t TEST = 0;
    std::int32_t TRIGGER = 0;
    std::int32_t UI = 0;
    std::int32_t _UI = 0;
    std::int32_t HERO_WALL = 0;
    std::int32_t DEFAULT = 0;

    std::int32_t renderMask = 0;
    std::int32_t sceneLayerMask = 0;
    std::int32_t overlaySampleLayerMask = 0;
    std::int32_t sceneTestLayerMask = 0;
    std::int32_t testLayerMask = 0;
    std::int32_t wallLayerMask = 0;
    std::int32_t sceneInteractLayerMask = 0;
    std::int32_t sceneObjLayerMask = 0;
    std::int32_t actorLayerMask = 0;
    std::int32_t waterRefLayerMask = 0;
    std::int32_t actorShadowLayerMask = 0;
    std::int32_t interactObjLayerMask = 0;
    std::int32_t GUILayerMask = 0;

    // The bit of one layer number.
    static std::int32_t bit(std::int32_t layer);

protected:
    // Looks every layer up in `layers` and derives the masks; the render mask gets the TEST
    // bit when `renderTest` is set.
    void fill(const engine::Layers& layers, bool renderTest);
};

// The table read by the actors, scene objects, path finding, collisions and the graphics
// settings. Filled once a run, on first use of get(), from the engine's layer list.
struct LayerTypeDefine : LayerTable {
    explicit LayerTypeDefine(const engine::Layers& layers);
    static const LayerTypeDefine& get();
};

}  // namespace foundation
