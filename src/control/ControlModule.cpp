#include "control/ControlModule.h"

#include <memory>

#include "actor/Actor.h"
#include "control/AIFightBrain.h"
#include "control/ActorCtrl.h"
#include "control/ActorNPCCtrl.h"
#include "control/ActorRemoteCtrl.h"
#include "control/ActorShowCtrl.h"
#include "control/AiManager.h"
#include "control/ControlKinds.h"
#include "control/ControlPanel.h"
#include "control/JumpPoint.h"
#include "control/MoveComponent.h"
#include "engine/ComponentRegistry.h"
#include "foundation/TransformHelper.h"
#include "foundation/TransformUtils.h"
#include "ui/ToolkitControlFactory.h"

namespace control {

void ControlModule::install() {
    IActorCtrl::Implement([](int ctrlType) -> std::unique_ptr<IActorCtrl> {
        switch (ctrlType) {
            case IActorCtrl::CTRL_LOCAL:
                return std::make_unique<ActorCtrl>();
            case IActorCtrl::CTRL_REMOTE:
                return std::make_unique<ActorRemoteCtrl>();
            case IActorCtrl::CTRL_SHOW:
                return std::make_unique<ActorShowCtrl>();
            case IActorCtrl::CTRL_NPC:
                return std::make_unique<ActorNPCCtrl>();
            default:
                return nullptr;
        }
    });
    IAiManager::Implement([] { return std::make_unique<AiManager>(); });
    MoveComponent::Implement([] { return std::make_shared<MoveComponent>(); });
    AIFightBrain::Implement([] { return std::make_shared<AIFightBrain>(); });
    registerControlKinds(engine::ComponentRegistry::shared());
    // The scenes give their "Jump" pads the hero's jump pad.
    AbstractJumpPoint::Slot::set(
        [](engine::Object& pad) -> AbstractJumpPoint* { return &pad.addBehaviour<JumpPoint>(); });
    ui::ToolkitControlFactory::providers().controlPanel = []() -> IControlPanel* {
        return ControlPanel::instance();
    };
    // The movement messages' direction codes are headings on the ground plane.
    if (!foundation::TransformHelper::Implement())
        foundation::TransformHelper::Implement(
            std::make_shared<foundation::TransformUtilsImplement>());
}

}  // namespace control
