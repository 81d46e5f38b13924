#pragma once

#include "engine/PerRun.h"
#include "foundation/QVConcreteComponent.h"
#include "scene/SceneBase.h"

namespace scene {

// The scene component that plays the scene's dramas.
class QVDramaComponent : public foundation::QVConcreteComponent<SceneBase> {
public:
    void ready() override {}
    void suspend() override {}
    // Hands the scene's drama object (tagged "DramaCtrl") to the director.
    virtual void initCutscene() {}

    // A drama is playing (one flag for the run, whatever scene plays it).
    static bool dramaMode() { return engine::perRun<Statics>().dramaMode; }
    static void dramaMode(bool value) { engine::perRun<Statics>().dramaMode = value; }

private:
    struct Statics {
        bool dramaMode = false;
    };
};

}  // namespace scene
