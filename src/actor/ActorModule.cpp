#include "actor/ActorModule.h"

#include <memory>

#include "actor/Actor.h"
#include "actor/QVActorFactory.h"
#include "actor/QVActorManager.h"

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
}

}  // namespace actor
