#pragma once

#include "engine/Behaviour.h"

// The behaviour of the first scene, which the application carries in its package: when it
// starts it runs the start-up sequence (GameInit::Start). Nothing else.
class MainEntry : public engine::Behaviour {
public:
    static constexpr const char* kKind = "MainEntry";
    // The first scene and the package of the application that holds it.
    static constexpr const char* kFirstScene = "Main";
    static constexpr const char* kFirstScenePackage = "scene!levels!main!scene";

    // The engine's start: opens the first scene's package in the application package and
    // loads the scene, whose MainEntry starts the game in the first frame. False, with an
    // error on the engine log, when the application package holds no first scene.
    static bool LoadFirstScene();

protected:
    void onStarted() override;
};
