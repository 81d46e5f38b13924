#pragma once

#include "engine/Routine.h"

// The start-up of the in-game editor scenes (the skill preview): every service, but neither
// the login flow nor the server nor the resource update, and then the scene. The run stays in
// the test game mode, in which the editors' own behaviours bring up the rest they need
// (their start-up base runs the environment set-up again, which a run does only once).
class EditorStart {
public:
    // Wires the services and starts the switch into the scene of that table id.
    static void Start(int sceneId);
    // The package manifest and preload, the interface root, the tables and the scene data,
    // then the scene (a test scene).
    static engine::Routine enterScene(int sceneId);
};
