#pragma once

#include <memory>

#include "engine/Behaviour.h"
#include "engine/Camera.h"
#include "engine/Object.h"
#include "engine/Ref.h"
#include "engine/RenderTexture.h"

namespace toolkit {
class RawImage;
}

namespace fx {

// The camera of a model view in the user interface: it renders the shown model into a render
// texture that a raw image displays. In HDR mode a second camera, "alphaCam", renders the same
// view into a plain colour texture that the HDR picture takes its coverage from. Both textures
// come from the engine's pool of temporary textures and go back to it on the next set-up and
// when the component goes.
class ProcessCam : public engine::Behaviour {
public:
    std::shared_ptr<engine::RenderTexture> mainTexture;
    std::shared_ptr<engine::RenderTexture> alphaTexture;  // HDR mode only
    bool isHdrMode = false;
    engine::Ref<engine::Camera> curCam;    // the camera on the same object
    engine::Ref<engine::Camera> alphaCam;  // HDR mode only
    engine::Ref<engine::Object> modelPoint;

    void InitCam(bool isHdr, int width, int height);
    void SetUp(int width, int height);
    void BuildRt(int width, int height);
    void Clean();
    void SetRawImage(toolkit::RawImage& rawImage) const;
    void SetHdrRawImage(toolkit::RawImage& rawImage) const;

protected:
    void onCreated() override;
    void onDestroyed() override;
};

}  // namespace fx
