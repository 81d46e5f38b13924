#include "actor/QVActorAIComponent.h"

#include "actor/Actor.h"
#include "control/IAiManager.h"

namespace actor {

QVActorAIComponent::QVActorAIComponent() = default;
QVActorAIComponent::~QVActorAIComponent() = default;

void QVActorAIComponent::init(Actor* actor) {
    aiMgr_ = control::IAiManager::create();
    if (aiMgr_) aiMgr_->initAi(actor);
}

void QVActorAIComponent::update(float deltaTime) {
    if (aiMgr_) aiMgr_->update(deltaTime);
}

}  // namespace actor
