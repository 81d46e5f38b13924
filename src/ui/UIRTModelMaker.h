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

protected:
    void onCreated() override;
    void onStarted() override { SetUp(); }
};

}  // namespace ui
