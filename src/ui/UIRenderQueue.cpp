#include "ui/UIRenderQueue.h"

#include "engine/Object.h"
#include "engine/Renderer.h"
#include "toolkit/Panel.h"

namespace ui {

void UIRenderQueue::onStarted() {
    rend = object().getBehaviour<engine::Renderer>();
    mPanel = toolkit::Panel::find(object());
    apply();
}

void UIRenderQueue::SetQueue(int value) {
    queue = value;
    apply();
}

void UIRenderQueue::apply() {
    engine::Renderer* renderer = rend.get();
    toolkit::Panel* panel = mPanel.get();
    if (renderer == nullptr || panel == nullptr) return;
    if (const engine::MaterialPtr& material = renderer->sharedMaterial())
        material->setRenderQueue(panel->startingRenderQueue + queue);
}

void CustomClass::onUpdate() {
    position = transform().position();
    eulerAngles = transform().eulerAngles();
}

}  // namespace ui
