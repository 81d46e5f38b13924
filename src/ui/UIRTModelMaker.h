#pragma once

#include <memory>

#include "engine/Behaviour.h"
#include "engine/Ref.h"

namespace engine {
class Shader;
}
namespace fx {
class ProcessCam;
}
namespace toolkit {
class RawImage;
}

namespace ui {

// Shows a 3D model rendered by a camera of its own (ProcessCam) into a texture, inside a
// canvas raw image; in HDR mode the alpha comes from a second texture.
class UIRTModelMaker : public engine::Cloneable<UIRTModelMaker> {
public:
    engine::Ref<toolkit::RawImage> rawImage;
    engine::Ref<fx::ProcessCam> processCam;
    bool isHdrMode = false;
    int width = 750;
    int height = 648;
    std::shared_ptr<const engine::Shader> shader;

    // A new material of the mode's shader for the picture, the camera's textures built.
    void SetUp();
    // The camera's textures onto the picture.
    void SetUpTexture();
    void RefreshMode();
    // The screen's size in pixels, then SetUp.
    void OnInitScreen();
    // Whether the picture shows the camera's current textures (set up already).
    bool showsCamera() const;

protected:
    void onCreated() override;
    // Set up at start, unless the maker's creator set it up already: a second set-up would
    // hand the camera new textures and leave whoever took the first ones with textures that
    // went back to the pool.
    void onStarted() override {
        if (!showsCamera()) SetUp();
    }
};

}  // namespace ui
