#include "scene/QVDramaComponent.h"

#include "actor/AbstractActor.h"
#include "combat/ICombatUIManager.h"
#include "control/IActorCtrl.h"
#include "data/GlobalData.h"
#include "data/tpl/CTplDramas.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Preferences.h"
#include "engine/Transform.h"
#include "foundation/QVEventPack.h"
#include "foundation/QVGameEventManager.h"
#include "fx/ICameraCtrl.h"
#include "fx/SoundFxManager.h"
#include "net/QVGameContext.h"
#include "scene/CutSceneDramaDirector.h"
#include "scene/SceneClearDramaActorActionEvent.h"
#include "scene/SceneEventDefine.h"
#include "scene/SceneHideAllNpcActionEvent.h"
#include "scene/ScenePlayDramaActionEvent.h"
#include "scene/SceneSkipDramaActionEvent.h"
#include "scene/Scene_HideAllActor_AE.h"
#include "script/CSHelper.h"
#include "ui/AbstractControlFactory.h"
#include "ui/AbstractUIManager.h"

namespace scene {

namespace {
actor::AbstractActor* hero() {
    net::QVGameContext* context = net::QVGameContext::Instance();
    return context ? context->getHero() : nullptr;
}

void offer(foundation::QVActionEvent& event) {
    if (net::QVGameContext* context = net::QVGameContext::Instance())
        context->lookupActionEvent(event);
}

void hideAll(bool value) {
    Scene_HideAllActor_AE event;
    event.value = value;
    event.hideUI = value;
    offer(event);
}
}  // namespace

QVDramaComponent::QVDramaComponent() = default;
QVDramaComponent::~QVDramaComponent() = default;

void QVDramaComponent::setDirector(std::shared_ptr<IDramaDirector> director) {
    director_ = std::move(director);
    subscribe();
}

void QVDramaComponent::subscribe() {
    if (!director_) return;
    director_->DramaStart.add({this, &QVDramaComponent::dramaStart});
    director_->DramaFinish.add({this, &QVDramaComponent::dramaFinish});
}

void QVDramaComponent::ready() {
    if (!director_) {
        std::shared_ptr<IDramaDirector> made;
        if (ui::AbstractControlFactory* factory = ui::AbstractControlFactory::Instance())
            made = factory->CreateDramaDirector();
        if (!made) made = std::make_shared<CutSceneDramaDirector>();
        setDirector(std::move(made));
    }
    addActionEventListener(ScenePlayDramaActionEvent::kId, {this, &QVDramaComponent::onPlayDrama});
    addActionEventListener(SceneSkipDramaActionEvent::kId, {this, &QVDramaComponent::onSkipDrama});
}

void QVDramaComponent::initCutscene() {
    engine::Object* drama = engine::Object::findWithTag("DramaCtrl");
    if (drama != nullptr && director_) director_->init(drama);
}

std::string QVDramaComponent::recordKey(int32_t id) {
    return std::to_string(data::GlobalData::Instance().playerVo.long_id) + "_" + std::to_string(id);
}

bool QVDramaComponent::PlayDramaCountCheck(const data::TplDramas& tpl) const {
    if (tpl.count == 0) return true;
    return engine::Preferences::current().getInt(recordKey(tpl.id)) < tpl.count;
}

void QVDramaComponent::SaveRecord(int32_t id) {
    engine::Preferences& prefs = engine::Preferences::current();
    const std::string key = recordKey(id);
    prefs.setInt(key, prefs.getInt(key) + 1);
}

bool QVDramaComponent::playDrama(const std::string& id, actor::AbstractActor* triggerActor,
                                 bool isTrigger) {
    if (!director_) return false;
    if (isTrigger && director_->IsPlay()) return false;
    if (!director_->containsKey(id)) {
        engine::Log::error("No Drama Resource: {}", id);
        return false;
    }
    if (!director_->playDrama(ParentT(), id, triggerActor, isTrigger)) return false;
    dramaMode(true);
    return true;
}

bool QVDramaComponent::playDrama(int index) {
    if (!director_ || director_->IsPlay()) return false;
    return director_->playDrama(ParentT(), index);
}

bool QVDramaComponent::playDramaByTpl(int32_t id, actor::AbstractActor* trigger, bool isTrigger) {
    auto tpl = data::CTplDramas::GetTpl(id);
    if (!tpl || !PlayDramaCountCheck(*tpl)) return false;
    // A play is counted only once it has started: a missing cutscene or a refused play
    // leaves the player's count as it was.
    if (!playDrama(tpl->editor_id, trigger, isTrigger)) return false;
    if (tpl->count != 0) SaveRecord(tpl->id);
    return true;
}

void QVDramaComponent::onPlayDrama(foundation::QVSimulationObject* sender,
                                   const foundation::QVEventPack<foundation::QVActionEvent>& pack) {
    auto* event = dynamic_cast<ScenePlayDramaActionEvent*>(pack.Data());
    if (event == nullptr) return;
    if (event->TplId != 0)
        playDramaByTpl(event->TplId, event->TriggerActor, event->IsTrigger);
    else
        playDrama(event->DramaId, event->TriggerActor, event->IsTrigger);
    foundation::QVGameEventManager::Instance().fireEvent(sender,
                                                         SceneEventDefine::ScenePlayDramaGameEvent);
}

void QVDramaComponent::skipDrama() {
    if (director_) director_->skipDrama();
}
void QVDramaComponent::skipDramaTalk() {
    if (director_) director_->skipDramaTalk();
}

void QVDramaComponent::onSkipDrama(foundation::QVSimulationObject* sender,
                                   const foundation::QVEventPack<foundation::QVActionEvent>& pack) {
    auto* event = dynamic_cast<SceneSkipDramaActionEvent*>(pack.Data());
    if (event == nullptr || !director_ || !director_->IsPlay()) return;
    if (event->isSkipTalk)
        skipDramaTalk();
    else
        skipDrama();
    script::CSHelper::BrocastEvent2Lua("DramaFinish", script::ScriptArgs{true});
    foundation::QVGameEventManager::Instance().fireEvent(sender,
                                                         SceneEventDefine::SceneSkipDramaGameEvent);
}

void QVDramaComponent::dramaStart(engine::Object*, actor::AbstractActor*) {
    if (ui::AbstractUIManager* views = ui::AbstractUIManager::instance())
        views->OpenView(kDramaView, {});
    dramaMode(true);
    hideAll(true);
    SceneHideAllNpcActionEvent npcs;
    offer(npcs);
    actor::AbstractActor* h = hero();
    if (h == nullptr) return;
    if (h->ActCtrl) {
        h->ActCtrl->clearAllAction(3, false, "drama");
        h->ActCtrl->lockRoleActionImm();
    }
    if (h->CombatUIMgr) h->CombatUIMgr->switchLayerType(1);
    cacheMainPos_ = h->gameObject()->transform().position();
    h->hide(0, true);
}

void QVDramaComponent::dramaFinish(engine::Object*, actor::AbstractActor*) {
    if (ui::AbstractUIManager* views = ui::AbstractUIManager::instance())
        views->CloseView(kDramaView);
    dramaMode(false);
    hideAll(false);
    if (SceneBase* scene = ParentT()) {
        SceneClearDramaActorActionEvent clear;
        scene->RequestAction(clear);
    }
    if (actor::AbstractActor* h = hero()) {
        if (h->ActCtrl) h->ActCtrl->unlockRoleAction();
        engine::Object* body = h->gameObject();
        body->setParent(nullptr, true);
        body->transform().setPosition(cacheMainPos_);
        if (h->CombatUIMgr) {
            h->CombatUIMgr->setDramaRelevant(false);
            h->CombatUIMgr->switchLayerType(0);
        }
        h->show(true);
        fx::SoundFxManager::followTarget(body);
        if (ui::AbstractControlFactory* factory = ui::AbstractControlFactory::Instance())
            if (fx::ICameraCtrl* camera = factory->GetCameraCtrl()) {
                // Free of any anchor the camera held, or it would not follow the hero.
                camera->detatch(0, false);
                camera->setTarget(&body->transform(), false, false);
                camera->setParamsImm();
            }
    }
    data::GlobalData::recallLastSeek();
    script::CSHelper::BrocastEvent2Lua("DramaFinish", script::ScriptArgs{false});
    foundation::QVGameEventManager::Instance().fireEvent(
        ParentT(), SceneEventDefine::SceneDramaFinishGameEvent);
}

}  // namespace scene
