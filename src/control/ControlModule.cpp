#include "control/ControlModule.h"

#include <memory>

#include "control/ActorCtrl.h"
#include "control/AiManager.h"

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
}

}  // namespace control
