#include "scene/WaterReflect.h"

#include "engine/Camera.h"
#include "engine/Object.h"
#include "engine/Renderer.h"
#include "fx/ICameraCtrl.h"
#include "ui/AbstractControlFactory.h"

namespace scene {

void WaterReflect::onEnabled() {
    _hook.on(*this);
}

void WaterReflect::onDisabled() {
    _hook.off(world());
}

void WaterReflect::onDestroyed() {
    // Nothing draws into the texture once its surface is gone.
    if (_rt) _rt->release();
    _rt.reset();
}

void WaterReflect::onWillRenderObject() {
    auto* renderer = object().getBehaviour<engine::Renderer>();
    if (renderer == nullptr || !renderer->isActiveAndEnabled() || engine::Camera::main() == nullptr)
        return;
    if (!activeRT()) {
        if (_rt) {
            _rt->release();
            _rt.reset();
        }
        return;
    }
    const engine::MaterialPtr material = renderer->sharedMaterial();
    if (!_rt) {
        _rt = engine::RenderTexture::make(size, size, 16);
        _rt->setName(kTextureName);
        _rt->setFilterMode(engine::FilterMode::Bilinear);
        _rt->setAnisoLevel(0);
        _rt->create();
        if (material) material->setTexture("_RefTex", _rt);
    }
    ui::AbstractControlFactory* factory = ui::AbstractControlFactory::Instance();
    fx::ICameraCtrl* camera = factory ? factory->GetCameraCtrl() : nullptr;
    if (camera == nullptr) return;
    engine::Transform& t = transform();
    camera->renderReflectSample(_rt, t.position(), t.up(), clipPlaneOffset);
    const glm::mat4 projection = camera->UV_Tex2DProj2Tex2D(t);
    if (material) {
        material->setTexture("_RefTex", _rt);
        material->setMatrix("_ProjMatrix", projection);
    }
}

}  // namespace scene
