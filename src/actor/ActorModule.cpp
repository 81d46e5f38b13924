#include "actor/ActorModule.h"

#include <memory>

#include "actor/AOIComponent.h"
#include "actor/Actor.h"
#include "actor/ActorInterpreter.h"
#include "actor/ActorInterpreterCore.h"
#include "actor/QVActorFactory.h"
#include "actor/QVActorManager.h"
#include "foundation/DebugToScreen.h"
#include "foundation/TimeManager.h"
#include "foundation/TransformHelper.h"
#include "foundation/TransformUtils.h"

namespace actor {

namespace {

class FactoryImplement : public QVActorFactoryImplement {
public:
    std::shared_ptr<ActorVo> newActorVo() override { return std::make_shared<ActorVo>(); }
    AbstractActor* instPlayer(std::shared_ptr<ActorVo> vo, bool isMain, bool combatUI) override {
        return QVActorFactory::instPlayer(std::move(vo), isMain, combatUI, nullptr,
                                          QVActorFactory::getLightModel());
    }
    AbstractActor* instNpc(const scene::SceneObjectData& npcRefData) override {
        return QVActorFactory::buildNpc(npcRefData);
    }
};

}  // namespace

void ActorModule::install() {
    AbstractActorManager::Implement([] { return std::make_unique<QVActorManager>(); });
    QVActorFactory::Implement(std::make_shared<FactoryImplement>());
    ActorInterpreter::Implement(std::make_shared<ActorInterpreterCore>());
    QVAOIComponent::Implement([] { return std::make_shared<AOIComponent>(); });
    foundation::TimeManager::setFrameStep(
        foundation::TimeManager::FrameStep::ActorInterpreter,
        [](float deltaTime) { ActorInterpreter::update(deltaTime); });
    foundation::DebugToScreen::hooks().serverLag = [] { return ActorInterpreter::serverLag(); };
    // The server's facings become directions and back through the ground-plane rotations.
    if (!foundation::TransformHelper::Implement())
        foundation::TransformHelper::Implement(
            std::make_shared<foundation::TransformUtilsImplement>());
}

}  // namespace actor
