/*
 * Makes the drama actor that stands in for a cutscene's actor, and places it. Both ways in, the
 * awaited preloadActor and the immediate loadActorRunTime, first take the looks from the slots and
 * then go through make, which binds the actor and offers it to the scene. The actor that triggered
 * the drama is kept apart from the handles, one per run.
 */
#include "scene/ActorHandle.h"

#include <charconv>

#include "actor/AbstractActor.h"
#include "actor/AbstractActorManager.h"
#include "actor/QVActorFactory.h"
#include "engine/ComponentRegistry.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/PerRun.h"
#include "engine/Transform.h"
#include "net/QVGameContext.h"
#include "scene/SceneDramaActorEnterSceneActionEvent.h"

namespace scene {

namespace {

struct Statics {
    engine::Ref<actor::AbstractActor> triggerActor;
};

// The slots of the registry the scripts fill before a drama with the players' own looks.
constexpr int32_t kMainRes = 1;
constexpr int32_t kTriggerRes = 2;
constexpr int32_t kMainWeapon = 3;
constexpr int32_t kTriggerWeapon = 4;

std::string slot(int32_t index) {
    net::QVGameContext* context = net::QVGameContext::Instance();
    return context ? context->getActorManager().GetAnimPlayerResId(index) : std::string();
}

}  // namespace

// The loaded flag and bindActor_ are left at their defaults, so a copy must make its own actor. A
// new setting has to be added to this list or clones lose it.
ActorHandle::ActorHandle(const ActorHandle& other)
    : Cloneable(other),
      ActorResId(other.ActorResId),
      Speed(other.Speed),
      weaponStr(other.weaponStr),
      isMain(other.isMain),
      isMainEx(other.isMainEx),
      isTrigger(other.isTrigger) {}

actor::AbstractActor* ActorHandle::bindActor() const {
    return bindActor_.get();
}

actor::AbstractActor* ActorHandle::triggerActor() {
    return engine::perRun<Statics>().triggerActor.get();
}

void ActorHandle::setTriggerActor(actor::AbstractActor* actor) {
    engine::perRun<Statics>().triggerActor = actor;
}

// isMain wins when both flags are set: such a handle reads slots 1 and 3, and a handle with only
// isTrigger reads 2 and 4. An empty slot leaves the handle's own value in place.
void ActorHandle::takeSlotLooks() {
    if (!isMainEx || (!isMain && !isTrigger)) return;
    const std::string res = slot(isMain ? kMainRes : kTriggerRes);
    const std::string weapon = slot(isMain ? kMainWeapon : kTriggerWeapon);
    if (!res.empty()) {
        int32_t id = 0;
        const auto [end, error] = std::from_chars(res.data(), res.data() + res.size(), id);
        // The whole text must be a number that fits: "120" is taken, while "120a" stops before the
        // letter and keeps the old ActorResId.
        if (error == std::errc() && end == res.data() + res.size())
            ActorResId = id;
        else
            engine::Log::error("ActorHandle {}: actor resource \"{}\" is no number",
                               object().name(), res);
    }
    if (!weapon.empty()) weaponStr = weapon;
}

bool ActorHandle::make(bool waitForBody) {
    auto factory = actor::QVActorFactory::Implement();
    if (!factory) return false;
    std::function<void(actor::AbstractActor*)> done;
    // The callback holds a Ref instead of a bare this, because the handle may be destroyed before
    // the body has loaded.
    if (waitForBody)
        done = [self = engine::Ref<ActorHandle>(this)](actor::AbstractActor*) {
            if (ActorHandle* handle = self.get()) handle->loaded = true;
        };
    actor::AbstractActor* made =
        factory->instDramaRole(ActorResId, Speed, std::move(done), weaponStr);
    if (made == nullptr) {
        engine::Log::error("ActorHandle {}: no drama actor of resource {}", object().name(),
                           ActorResId);
        return false;
    }
    bindActor_ = made;
    // The drama actor stands where the cutscene's actor stands.
    made->transform().setPosition(transform().position());
    made->transform().setRotation(transform().rotation());
    // Offered only after binding and placing, so whoever takes the event gets an actor already in
    // position.
    SceneDramaActorEnterSceneActionEvent enter;
    enter.actor = made;
    if (net::QVGameContext* context = net::QVGameContext::Instance())
        context->lookupActionEvent(enter);
    return true;
}

engine::Routine ActorHandle::preloadActor() {
    if (isMain && !isMainEx) {
        co_await engine::nextFrame();
        co_return;
    }
    takeSlotLooks();
    // Cleared before make, so that a body reported during the call itself is not forgotten and
    // then waited for.
    loaded = false;
    if (!make(true)) co_return;
    // A drama actor that goes before its body has loaded is waited for no longer.
    while (!loaded && bindActor_) co_await engine::endOfFrame();
}

void ActorHandle::loadActorRunTime() {
    // Keeps a second call from making another actor while the bound one exists.
    if (bindActor_ || (isMain && !isMainEx)) return;
    takeSlotLooks();
    make(false);
}

void registerDramaKinds(engine::ComponentRegistry& registry) {
    if (registry.contains(ActorHandle::kKind)) return;
    namespace kind = engine::kind;
    registry.declare<ActorHandle>(ActorHandle::kKind,
                                  {kind::field<&ActorHandle::ActorResId>("ActorResId"),
                                   kind::field<&ActorHandle::Speed>("Speed"),
                                   kind::field<&ActorHandle::weaponStr>("weaponStr"),
                                   kind::field<&ActorHandle::isMain>("isMain"),
                                   kind::field<&ActorHandle::isMainEx>("isMainEx"),
                                   kind::field<&ActorHandle::isTrigger>("isTrigger")});
}

}  // namespace scene
