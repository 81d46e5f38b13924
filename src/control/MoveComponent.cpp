#include "control/MoveComponent.h"

#include "actor/Actor.h"
#include "control/IActorCtrl.h"
#include "control/ManualCtrl.h"
#include "control/MoveActionDefine.h"

namespace control {

namespace {

IManualCtrl* manualOf(actor::Actor* actor) {
    return actor && actor->ActCtrl ? actor->ActCtrl->manual : nullptr;
}

}  // namespace

void MoveComponent::ready() {
    using Handler = foundation::QVSimulationObject::ActionHandler;
    addActionEventListener(MoveActionDefine::MoveToActionEvent,
                           Handler(this, &MoveComponent::moveTo));
    addActionEventListener(MoveActionDefine::MoveByDirection,
                           Handler(this, &MoveComponent::moveByDirection));
}

void MoveComponent::moveTo(foundation::QVSimulationObject*, const Pack& pack) {
    const auto* event = dynamic_cast<const MoveActionEvent*>(pack.Data());
    if (event == nullptr) return;
    if (IManualCtrl* manual = manualOf(ParentT())) manual->setMovePathDest(event->position);
}

void MoveComponent::moveByDirection(foundation::QVSimulationObject*, const Pack& pack) {
    const auto* event = dynamic_cast<const MoveByDirection*>(pack.Data());
    if (event == nullptr) return;
    if (IManualCtrl* manual = manualOf(ParentT())) manual->setStickMove(event->Direction);
}

}  // namespace control
