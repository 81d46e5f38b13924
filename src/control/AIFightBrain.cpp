#include "control/AIFightBrain.h"

#include <algorithm>

#include "actor/ActorGameEventDefine.h"
#include "actor/ActorVo.h"
#include "control/AiManager.h"
#include "scene/LevelManager.h"

namespace control {

namespace {

struct Shared {
    std::vector<AIFightBrain::Entry> list;
    // The scene the list was made in.
    const scene::AbstractScene* scene = nullptr;
};

Shared& shared() {
    return engine::perRun<Shared>();
}

// A new scene starts the list afresh.
std::vector<AIFightBrain::Entry>& currentList() {
    Shared& s = shared();
    const scene::AbstractScene* now = scene::LevelManager::existingScene();
    if (now != s.scene) {
        s.list.clear();
        s.scene = now;
    }
    return s.list;
}

bool isPlayer(const actor::Actor* a) {
    return a && a->actorVo && a->actorVo->type == actor::ActorVo::TYPE_PLAYER;
}

}  // namespace

std::vector<AIFightBrain::Entry>& AIFightBrain::threatList() {
    return currentList();
}

AIFightBrain::~AIFightBrain() {
    unlisten();
}

void AIFightBrain::ready() {
    if (ParentT() != nullptr) listenGameEvent();
}

void AIFightBrain::listenGameEvent() {
    if (_listening) return;
    auto& events = foundation::QVGameEventManager::Instance();
    _enter = foundation::QVGameEventManager::Handler::fromCallable(
        [this](foundation::QVSimulationObject* sender, const auto&) { onActorEnterScene(sender); });
    _leave = foundation::QVGameEventManager::Handler::fromCallable(
        [this](foundation::QVSimulationObject* sender, const auto&) { onActorLeaveScene(sender); });
    events.addGameEventListener(actor::ActorGameEventDefine::Actor_enter_scene_GE, _enter);
    events.addGameEventListener(actor::ActorGameEventDefine::Actor_leave_scene_GE, _leave);
    _listening = true;
}

void AIFightBrain::unlisten() {
    if (!_listening || engine::Runtime::tryCurrent() == nullptr) return;
    auto& events = foundation::QVGameEventManager::Instance();
    events.removeGameEventListener(actor::ActorGameEventDefine::Actor_enter_scene_GE, _enter);
    events.removeGameEventListener(actor::ActorGameEventDefine::Actor_leave_scene_GE, _leave);
    _listening = false;
}

void AIFightBrain::onActorEnterScene(foundation::QVSimulationObject* sender) {
    auto* a = dynamic_cast<actor::Actor*>(sender);
    if (a == nullptr || a->isMain || !isPlayer(a)) return;
    auto& list = currentList();
    const std::string& id = a->actorVo->instId;
    if (std::any_of(list.begin(), list.end(), [&](const Entry& e) { return e.id == id; })) return;
    list.push_back({id, engine::Ref<actor::Actor>(a)});
}

void AIFightBrain::onActorLeaveScene(foundation::QVSimulationObject* sender) {
    auto* a = dynamic_cast<actor::Actor*>(sender);
    if (!isPlayer(a)) return;
    auto& list = currentList();
    std::erase_if(list, [&](const Entry& e) { return e.id == a->actorVo->instId; });
}

void AIFightBrain::tick() {
    actor::Actor* owner = ParentT();
    if (owner == nullptr || !owner->actorVo) return;
    const int32_t mode = owner->actorVo->pvpMode;
    if (mode != 8 && mode != 9) return;
    AiManager* ai = AiManager::of(owner);
    if (ai == nullptr || ai->getThreatTarget() != nullptr) return;
    auto& list = currentList();
    for (const Entry& e : list)
        if (actor::Actor* target = e.actor.get()) {
            ai->setThreatTarget(target, false);
            return;
        }
}

void AIFightBrain::destroy() {
    unlisten();
    actor::Actor* owner = ParentT();
    if (owner == nullptr || !owner->actorVo || engine::Runtime::tryCurrent() == nullptr) return;
    auto& list = shared().list;
    std::erase_if(list, [&](const Entry& e) { return e.id == owner->actorVo->instId; });
}

}  // namespace control
