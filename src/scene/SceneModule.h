#pragma once

namespace scene {

// The scene subsystem's part of start-up: the level manager makes real scenes, the loading
// factory makes the water wave, and the scene data manager knows the controller of each engine
// scene ("default": the game maps' controller, "ZP_login": the plain one, "ZP_map_xuanjue":
// character creation); the scene-object registry is installed; the scene environment's component kinds are registered, and the grass
// fields' shader and type token are set.
class SceneModule {
public:
    static void install();
};

}  // namespace scene
