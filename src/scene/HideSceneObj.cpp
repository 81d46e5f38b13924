/*
 * Polls the distance of the child objects and switches them on or off. The children are collected
 * once in onStarted, so ones added later are not handled.
 */
#include "scene/HideSceneObj.h"

#include <glm/geometric.hpp>

#include "engine/World.h"
#include "fx/ICameraCtrl.h"
#include "ui/AbstractControlFactory.h"

namespace scene {

void HideSceneObj::onStarted() {
    _goList.clear();
    for (engine::Object* child : object().children()) _goList.emplace_back(child);
}

void HideSceneObj::onUpdate() {
    _dynimicHideTimer += world().time().unscaledDeltaTime();
    if (_dynimicHideTimer <= kInterval) return;
    // Reset before the camera check, so without a camera the next try also waits a full interval.
    _dynimicHideTimer = 0;
    ui::AbstractControlFactory* factory = ui::AbstractControlFactory::Instance();
    fx::ICameraCtrl* camera = factory ? factory->GetCameraCtrl() : nullptr;
    if (camera == nullptr) return;
    const glm::vec3 p = camera->getAxisPos();
    for (const auto& ref : _goList) {
        engine::Object* child = ref.get();
        if (child == nullptr) continue;
        const glm::vec3 d = child->transform().position() - p;
        // Compares squares to avoid a root: an offset of (30, 0, 20) gives 1300, within 1600, so
        // that child stays on.
        child->setActive(glm::dot(d, d) <= kRange * kRange);
    }
}

}  // namespace scene
