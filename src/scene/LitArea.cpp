#include "scene/LitArea.h"

#include "net/QVGameContext.h"
#include "scene/SceneChangeLightToneActionEvent.h"

namespace scene {

void LitArea::askTone(int index) {
    net::QVGameContext* context = net::QVGameContext::Instance();
    if (context == nullptr) return;
    SceneChangeLightToneActionEvent event;
    event.index = index;
    event.time = kBlendTime;
    context->lookupActionEvent(event);
}

void LitArea::onTriggerEnter(engine::Collider&) {
    askTone(litIndex);
}

void LitArea::onTriggerExit(engine::Collider&) {
    askTone(0);
}

}  // namespace scene
