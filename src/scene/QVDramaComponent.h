#pragma once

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
};

}  // namespace scene
