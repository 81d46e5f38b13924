/*
 * Builds the render textures of a model view and points cameras at them. InitCam stores the mode
 * and calls SetUp, which has BuildRt take fresh textures and then wires up one camera, or two in
 * HDR mode. The two raw-image setters hand over the current textures, so they need calling again
 * after each SetUp, which replaces them.
 */
#include "fx/ProcessCam.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/Material.h"
#include "toolkit/Canvas.h"

namespace fx {

void ProcessCam::onCreated() {
    curCam = object().getBehaviour<engine::Camera>();
}

void ProcessCam::onDestroyed() {
    Clean();
}

void ProcessCam::InitCam(bool isHdr, int width, int height) {
    if (engine::Camera* cam = curCam.get()) cam->allowHDR = isHdr;
    // Stored before SetUp, because SetUp and BuildRt both choose their cameras and textures by it.
    isHdrMode = isHdr;
    SetUp(width, height);
}

void ProcessCam::SetUp(int width, int height) {
    BuildRt(width, height);
    engine::Camera* cam = curCam.get();
    if (!isHdrMode) {
        // Leaving HDR mode drops the second camera, since BuildRt has just left alphaTexture
        // empty.
        if (engine::Camera* alpha = alphaCam.get())
            engine::Object::destroyImmediate(&alpha->object());
        alphaCam = nullptr;
        if (cam) cam->setTargetTexture(mainTexture);
        return;
    }
    if (cam) cam->setTargetTexture(mainTexture);
    engine::Camera* alpha = alphaCam.get();
    if (alpha == nullptr) {
        alpha = &engine::Object::create("alphaCam").addBehaviour<engine::Camera>();
        alphaCam = alpha;
    }
    // It sees exactly the view camera's view.
    alpha->clearFlags = engine::CameraClearFlags::SolidColor;
    engine::Transform& placed = alpha->object().transform();
    if (cam) {
        alpha->fieldOfView = cam->fieldOfView;
        alpha->object().setParent(&cam->object(), false);
        alpha->cullingMask = cam->cullingMask;
    }
    // With an identity local pose under the view camera, the alpha camera shares its position and
    // direction, also when it is reused from an earlier set-up.
    placed.setLocalPosition(glm::vec3(0.0f));
    placed.setLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    placed.setLocalScale(glm::vec3(1.0f));
    alpha->setTargetTexture(alphaTexture);
    alpha->allowHDR = false;
    alpha->allowMSAA = false;
}

void ProcessCam::BuildRt(int width, int height) {
    Clean();
    if (isHdrMode) {
        mainTexture = engine::RenderTexture::getTemporary(width, height, 24,
                                                          engine::RenderTextureFormat::DefaultHDR);
        alphaTexture = engine::RenderTexture::getTemporary(width, height, 24,
                                                           engine::RenderTextureFormat::ARGB32);
    } else {
        mainTexture = engine::RenderTexture::getTemporary(width, height, 24,
                                                          engine::RenderTextureFormat::ARGB32);
    }
}

void ProcessCam::Clean() {
    if (mainTexture) engine::RenderTexture::releaseTemporary(mainTexture);
    if (alphaTexture) engine::RenderTexture::releaseTemporary(alphaTexture);
    // Cleared so that a second Clean, as from onDestroyed after a set-up, cannot release a texture
    // twice.
    mainTexture = nullptr;
    alphaTexture = nullptr;
}

void ProcessCam::SetRawImage(toolkit::RawImage& rawImage) const {
    rawImage.texture = mainTexture;
}

void ProcessCam::SetHdrRawImage(toolkit::RawImage& rawImage) const {
    if (!rawImage.material) return;
    rawImage.material->setTexture("_MainTex", mainTexture);
    rawImage.material->setTexture("_AlphaTex", alphaTexture);
}

}  // namespace fx
