#include "actor/ActorHelper.h"

#include "actor/ActorVo.h"
#include "net/QVMessageFactory.h"
#include "scene/LevelManager.h"
#include "scene/QVSceneTargetComponent.h"
#include "scene/SceneActorEnterSceneActionEvent.h"
#include "scene/SceneActorLeaveSceneActionEvent.h"

namespace actor {

namespace {

scene::QVSceneTargetComponent* targetComponent() {
    if (engine::Runtime::tryCurrent() == nullptr) return nullptr;
    return scene::LevelManager::Instance().curScene().getComponentT<scene::QVSceneTargetComponent>(
        scene::QVSceneTargetComponent::kTag);
}

}  // namespace

void ActorHelper::addActor(AbstractActor* actor) {
    scene::SceneActorEnterSceneActionEvent event;
    event.actor = actor;
    net::QVGameContext::Instance()->lookupActionEvent(event);
}

void ActorHelper::removeActor(AbstractActor* actor, bool includeDead) {
    if (actor == nullptr) return;
    auto event = net::QVMessageFactory::getMessage<scene::SceneActorLeaveSceneActionEvent>();
    // Without the class registered the factory makes none; the request goes out all the same.
    if (!event) event = std::make_unique<scene::SceneActorLeaveSceneActionEvent>();
    event->ActorId = actor->actorVo ? actor->actorVo->instId : std::string();
    net::QVGameContext::Instance()->lookupActionEvent(*event);
}

AbstractActor* ActorHelper::getLockTarget() {
    scene::QVSceneTargetComponent* target = targetComponent();
    return target ? target->getLockTarget() : nullptr;
}

void ActorHelper::setLockTarget(AbstractActor* target) {
    if (scene::QVSceneTargetComponent* component = targetComponent())
        component->setLockTarget(target);
}

}  // namespace actor
