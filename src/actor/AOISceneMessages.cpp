// The area-of-interest component's display work (distance hiding of NPCs, the nearest
// collectable, the display settings, hide-all) and its handlers of the scene messages.

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <vector>

#include "actor/AOIComponent.h"
#include "actor/Actor.h"
#include "actor/ActorInterpreter.h"
#include "actor/ActorUpdatePlayerHpBarColor.h"
#include "actor/ActorUpdatePlayerNameColor.h"
#include "actor/ActorVo.h"
#include "actor/QVActorProxy3DComponent.h"
#include "combat/DamageData.h"
#include "combat/FightStateEventDefine.h"
#include "combat/ICombatUIManager.h"
#include "combat/PvPInfoManager.h"
#include "combat/SkillActionData.h"
#include "combat/SkillDamageManager.h"
#include "control/IActorCtrl.h"
#include "control/PathFindingHelper.h"
#include "data/GameSetting.h"
#include "data/GlobalData.h"
#include "data/tpl/CTplEffect.h"
#include "data/tpl/CTplSceneData.h"
#include "engine/Log.h"
#include "foundation/PropertyAccessor.h"
#include "foundation/TransformHelper.h"
#include "fx/Effect.h"
#include "fx/ICameraCtrl.h"
#include "net/C2G_Scene_Switch.h"
#include "net/G2C_EffectResult.h"
#include "net/G2C_Monster_owner_transfer.h"
#include "net/G2C_Player_KillerInfo.h"
#include "net/G2C_Player_Revive.h"
#include "net/G2C_Scene_PickUp.h"
#include "net/G2C_Scene_ShowTeXiao.h"
#include "net/G2C_Scene_State_Change.h"
#include "net/G2C_Scene_Switch.h"
#include "net/G2C_Skill_Process.h"
#include "net/QVGameContext.h"
#include "scene/LevelManager.h"
#include "scene/QVDramaComponent.h"
#include "scene/SceneBase.h"
#include "scene/SceneObjectKinds.h"
#include "scene/SceneObjectManager.h"
#include "scene/SwitchSceneEvent.h"
#include "script/CSHelper.h"
#include "ui/AbstractControlFactory.h"

namespace actor {

namespace {

constexpr glm::vec3 kDown{0, -1, 0};
constexpr glm::vec3 kUp{0, 1, 0};
constexpr float kDynamicHideInterval = 1.0f;
// Height given to the rebirth point before its position is resolved with kUp after a local switch.
constexpr float kBirthHeight = 200.0f;

// Gives null while there is no control factory, so callers test the result before use.
fx::ICameraCtrl* camera() {
    ui::AbstractControlFactory* ui = ui::AbstractControlFactory::Instance();
    return ui ? ui->GetCameraCtrl() : nullptr;
}

void cameraParamsImm() {
    if (fx::ICameraCtrl* cam = camera()) cam->setParamsImm();
}

// The runtime is checked before the game context is touched. Null also comes back when there is no
// hero, and callers that load a scene must ask again afterwards.
Actor* hero() {
    if (engine::Runtime::tryCurrent() == nullptr) return nullptr;
    actor::AbstractActor* h = net::QVGameContext::Instance()->getHero();
    return h ? h->asActor() : nullptr;
}

// Resolves a position along kDown. Callers that build it from a message pass height 0, because the
// message carries just two coordinates.
glm::vec3 ground(glm::vec3 pos) {
    return control::PathFindingHelper::getRealPos(pos, kDown);
}

void hpBarColour(Actor& actor) {
    if (!actor.CombatUIMgr || !actor.actorVo) return;
    actor.CombatUIMgr->setHpBarSprite(combat::PvPInfoManager::getOtherHpBarSprite(*actor.actorVo));
    actor.CombatUIMgr->updateHpBarColor();
}

void nameColour(Actor& actor) {
    if (QVActorProxy3DComponent* proxy = actor.Proxy3DComponent()) proxy->updateNameColor();
}

}  // namespace

// --- once a second ---

void AOIComponent::update(float deltaTime) {
    // Time is summed until the interval is reached, then set to zero, not reduced by the interval:
    // 0.9 plus 0.3 fires at 1.2 and the extra 0.2 is dropped.
    _dynimicHideTimer += deltaTime;
    if (_dynimicHideTimer < kDynamicHideInterval) return;
    _dynimicHideTimer = 0;
    // Tested after the reset, so during a drama the timer keeps cycling and the work resumes at
    // the first full interval after it ends.
    if (scene::QVDramaComponent::dramaMode()) return;
    dynamicHide();
    nearCollect();
}

void AOIComponent::dynamicHide() {
    const fx::ICameraCtrl* cam = camera();
    if (cam == nullptr) return;
    // Distances are measured from the camera's axis position, not from the hero.
    const glm::vec3 axis = cam->getAxisPos();
    const float range = data::GameSetting::Instance().maxDisplayRangeNpc;
    const std::vector<Actor*> npcs = getActorsByType(ActorVo::TYPE_NPC);
    for (Actor* npc : npcs) {
        // An NPC exactly at the range is still shown. Beyond it the root object is destroyed as
        // well as hidden, which is why the other branch calls ShowInitModel before show.
        if (glm::distance(npc->transform().position(), axis) > range) {
            npc->DestroyRootObject();
            npc->hide(0, true);
        } else {
            npc->ShowInitModel(false);
            npc->show(true);
        }
    }
}

void AOIComponent::nearCollect() {
    const fx::ICameraCtrl* cam = camera();
    if (cam == nullptr) return;
    const glm::vec3 axis = cam->getAxisPos();
    const float range = data::GameSetting::Instance().quickCollectRange;
    Actor* nearest = nullptr;
    // Starting at the range makes it the cut-off too. With a range of 5 and distances 5, 4 and 4,
    // the first is rejected, the second wins and the third does not replace it.
    float nearestDistance = range;
    for (Actor* collect : getActorsByType(ActorVo::TYPE_COLLECT)) {
        const float distance = glm::distance(collect->transform().position(), axis);
        if (distance < nearestDistance) {
            nearest = collect;
            nearestDistance = distance;
        }
    }
    if (nearest != nullptr) {
        const ActorVo& vo = *nearest->actorVo;
        // The script hears about changes, not about every pass: the same item nearest again sends
        // nothing.
        if (vo.obj_id == _lastNearCollectItemId) return;
        _lastNearCollectItemId = vo.obj_id;
        const glm::vec3 local = nearest->transform().localPosition();
        // The leading 1 means an item is near, followed by its id, template id (0 without a
        // template) and local x and z. Moving from one item straight to another sends this event
        // again with no 0 event between.
        script::CSHelper::BrocastEvent2Lua(
            "NearCollectItem",
            script::ScriptArgs{int64_t{1}, vo.long_id,
                               static_cast<int64_t>(vo.tplMonster ? vo.tplMonster->id : 0),
                               static_cast<double>(local.x), static_cast<double>(local.z)});
        return;
    }
    // A stored id of 0 means nothing is announced, so the leave event goes out once and not on
    // each later pass.
    if (_lastNearCollectItemId != 0) {
        _lastNearCollectItemId = 0;
        script::CSHelper::BrocastEvent2Lua("NearCollectItem", script::ScriptArgs{int64_t{0}});
    }
}

// --- the display settings ---

void AOIComponent::setMaxPlayerShow() {
    // The hide queue is emptied before the loop, so the show calls start without entries left from
    // the previous limit.
    Actor::ClearHidePlayerQueue();
    const std::vector<Actor*> players = getActorsByType(ActorVo::TYPE_PLAYER);
    for (Actor* player : players) player->show(false);
}

void AOIComponent::showKind(int32_t type, bool show, bool heroAlwaysShown) {
    const std::vector<Actor*> actors = getActorsByType(type);
    for (Actor* actor : actors) {
        const Actor* master = actor->master();
        // With heroAlwaysShown set, an actor whose master is the main actor is shown even when its
        // kind is switched off. An actor without a master simply follows the setting.
        if (show || (heroAlwaysShown && master != nullptr && master->isMain)) {
            actor->show(false);
        } else {
            actor->hide(0, true);
        }
    }
}

// Each kind follows its own setting, the same one the actors' own show applies.
void AOIComponent::setMonsterShow() {
    const std::vector<Actor*> monsters = getActorsByType(ActorVo::TYPE_MONSTER);
    for (Actor* monster : monsters) {
        // Asked for each monster with its own ActorVo, so two monsters may get different answers,
        // unlike the pets and companions below.
        if (Actor::settingShows(*monster->actorVo)) {
            monster->show(false);
        } else {
            monster->hide(0, true);
        }
    }
}

void AOIComponent::setPartnerShow() {
    // A blank ActorVo with just the type filled in serves to ask the setting for the whole kind.
    // The exception for the hero's own pet is made in showKind.
    ActorVo pet;
    pet.type = ActorVo::TYPE_PET;
    showKind(ActorVo::TYPE_PET, Actor::settingShows(pet), true);
}

void AOIComponent::setShenqiShow() {
    ActorVo companion;
    // Same query by type as for the pets, here for companions.
    companion.type = ActorVo::TYPE_COMPANION;
    showKind(ActorVo::TYPE_COMPANION, Actor::settingShows(companion), true);
}

void AOIComponent::hideAll(bool value, bool hideUI) {
    // Stored before the loop, so the flag already has its new value while the hide and show calls
    // run.
    _shouldHideAllActor = value;
    const std::vector<Actor*> actors = getActors();
    for (Actor* actor : actors) {
        if (value) {
            actor->hide(0, hideUI);
        } else {
            actor->show(hideUI);
        }
    }
}

// --- the scene messages ---

void AOIComponent::onSceneSwitch(foundation::QVActionEvent* event) {
    auto* message = dynamic_cast<net::G2C_Scene_Switch*>(event);
    scene::SceneBase* scene = ParentT();
    if (message == nullptr || scene == nullptr) return;
    // Comes before the id test, so the portal learns of the answer even when the scene id turns
    // out to be 0 and nothing else happens.
    scene::Portal::switchAnswered();
    const int32_t id = ActorVo::toInt(message->SceneRefId());
    if (id == 0) return;
    data::GlobalData& global = data::GlobalData::Instance();
    // The message's Y is the world's z; height is not sent and starts at 0.
    const glm::vec3 at(message->X(), 0.0f, message->Y());
    Actor* h = hero();
    // A different scene id, or the explicit switch flag for the same id, leads to a full load.
    // Otherwise the hero is just moved within the present scene.
    if (id != scene->sceneId || message->IsSwitchScene()) {
        // The position goes to the hero's own dictionary if there is one, else to the global hero
        // dictionary, so it is recorded even before a hero exists.
        foundation::QVPropertyDictionary& pd =
            h && h->PropertyDictionary() ? *h->PropertyDictionary() : data::GlobalData::getHeroPD();
        foundation::PropertyAccessor::SetPositionx(pd, message->X());
        foundation::PropertyAccessor::SetPositiony(pd, message->Y());
        // Kept in the global data because it is read back after the load, when this component can
        // no longer be relied on.
        global.playerVo.enterScenePos = at;
        // The switch disposes this scene and this component with it: nothing of either is
        // touched afterwards.
        if (scene::LevelManager::Instance().LoadScene(scene::SceneBase::SCENE_TYPE_TEST, id)) {
            // The hero is looked up again, as the pointer fetched before the load may no longer be
            // valid.
            if (Actor* still = hero()) {
                still->transform().setPosition(ground(global.playerVo.enterScenePos));
                cameraParamsImm();
            }
        }
        return;
    }
    global.playerVo.enterScenePos = at;
    if (h == nullptr) return;
    h->transform().setPosition(ground(at));
    // Rotation kind 3 turns the hero towards the point given by the scene data, whose y is again
    // the world's z.
    if (scene->sceneData && scene->sceneData->cam_rotation == 3) {
        const glm::vec3 point(static_cast<float>(scene->sceneData->x), 0.0f,
                              static_cast<float>(scene->sceneData->y));
        glm::vec3 toward = point - h->transform().position();
        // Height is removed so that the turn is purely about the vertical axis. A hero standing
        // exactly on the point has no direction to face and keeps its rotation.
        toward.y = 0;
        if (toward != glm::vec3(0.0f)) {
            const float yaw = foundation::TransformHelper::getAngleFromToAxixsY(toward);
            h->transform().setEulerAngles(glm::vec3(0.0f, yaw, 0.0f));
        }
        if (fx::ICameraCtrl* cam = camera()) {
            // Read back from the transform, so the camera lines up with the hero even when no turn
            // was made.
            const float facing = h->transform().eulerAngles().y;
            cam->horAngle(facing);
            cam->cam_hor_angle(facing);
        }
    }
    // Last on purpose: the camera parameters are applied at once, after the position and any new
    // angles are set.
    cameraParamsImm();
}

void AOIComponent::onLocalSwitch(foundation::QVActionEvent* event) {
    auto* request = dynamic_cast<scene::SwitchSceneEvent*>(event);
    if (request == nullptr) return;
    // In mode 1 nothing is loaded here. The request goes to the server, and onSceneSwitch handles
    // the G2C_Scene_Switch message.
    if (ActorInterpreter::mode() == 1) {
        net::C2G_Scene_Switch message;
        message.SwitchID = request->SwitchID;
        net::QVGameContext::Instance()->C2G(message);
        return;
    }
    // Copied out of the event before the load. A failed load leaves the entry position and the
    // hero untouched.
    const int32_t target = request->TargetSceneID;
    if (!scene::LevelManager::Instance().LoadScene(scene::SceneBase::SCENE_TYPE_TEST, target))
        return;
    // From here on this component may be gone with its scene.
    data::GlobalData& global = data::GlobalData::Instance();
    // Without a rebirth point that has data, the entry position keeps its earlier value and the
    // hero is placed there.
    if (scene::SceneObject* birth =
            scene::SceneObjectManager::GetObject(scene::SceneObjectData::TYPE_REBIRTH_POINT, 0);
        birth && birth->data) {
        global.playerVo.enterScenePos =
            glm::vec3(birth->data->pos.x, kBirthHeight, birth->data->pos.z);
    }
    Actor* h = hero();
    if (h == nullptr || !h->actorVo) return;
    // The number and its text form are written together so both name the same actor: 42 and "42".
    h->actorVo->obj_id = global.playerVo.obj_id;
    h->actorVo->instId = std::to_string(global.playerVo.obj_id);
    h->transform().setPosition(
        control::PathFindingHelper::getRealPos(global.playerVo.enterScenePos, kUp));
}

void AOIComponent::onStateChange(foundation::QVActionEvent* event) {
    auto* message = dynamic_cast<net::G2C_Scene_State_Change*>(event);
    if (message == nullptr || ActorInterpreter::mode() != 1) return;
    const std::string id = std::to_string(message->targetId);
    // An actor in the scene receives the states as an action.
    if (Actor* actor = getActor(id)) {
        combat::Update_Composit_State_List states;
        states.list = message->stateList;
        actor->RequestAction(states);
        return;
    }
    // An actor still waiting in the cache gets the list written directly. The new list replaces
    // the old one whole, so states missing from the message are gone.
    if (auto parked = ActorInterpreter::findActorInCache2(id))
        parked->stateList.assign(message->stateList.begin(), message->stateList.end());
}

void AOIComponent::onSkillProcess(foundation::QVActionEvent* event) {
    auto* message = dynamic_cast<net::G2C_Skill_Process*>(event);
    if (message == nullptr) return;
    applyProcess(message->ProcessList());
}

void AOIComponent::applyProcess(std::vector<net::SkillProcessInfo> hits) {
    // The list is moved into the routine, which runs on after the event handler has returned.
    // Without a scene there is nothing to run it, and the hits are dropped.
    if (scene::SceneBase* scene = ParentT()) scene->startRoutine(processHits(std::move(hits)));
}

// The parameter is taken by value so that the coroutine owns the hits; a reference to the caller's
// list would dangle after the first wait.
engine::Routine AOIComponent::processHits(std::vector<net::SkillProcessInfo> hits) {
    for (std::size_t i = 0; i < hits.size(); ++i) {
        ActorInterpreter::applyDamage(hits[i]);
        // Spreads a long list over several frames. If the limit were 10, the first frame would
        // take indices 0 to 10 and each later one up to ten more, since index 0 does not cause a
        // wait.
        if (i != 0 && i % MAX_PROCESS_IN_ONCE_ROUND == 0) co_await engine::nextFrame();
    }
    co_await engine::nextFrame();
}

void AOIComponent::onEffectResult(foundation::QVActionEvent* event) {
    auto* message = dynamic_cast<net::G2C_EffectResult*>(event);
    if (message == nullptr) return;
    Actor* target = getActor(std::to_string(message->ownerId));
    // A target is required, but the caster may be absent and is then passed on as null.
    if (target == nullptr) return;
    Actor* caster = getActor(std::to_string(message->casterId));
    combat::DamageData dd;
    switch (message->effectType) {
        case 1:
            dd.damage = message->hp;
            dd.attackType = message->source;
            combat::SkillDamageManager::applySkillDamageRemote(dd, message->currentHp, caster,
                                                               target, combat::SkillActionData());
            break;
        case 2:
            // The amount is negated, so an hp of 50 is applied as a damage of -50, with notAction
            // set.
            dd.damage = -message->hp;
            dd.notAction = true;
            combat::SkillDamageManager::applySkillDamageRemote(dd, message->currentHp, caster,
                                                               target, combat::SkillActionData());
            break;
        case 3:
            ActorInterpreter::applyDamage(message->skillInfo);
            break;
        case 4:
            // This kind takes both the damage and the resulting hit points from skillInfo, not
            // from the message's own hp fields.
            dd.damage = message->skillInfo.damage;
            dd.attackType = 4;
            combat::SkillDamageManager::applySkillDamageRemote(dd, message->skillInfo.hp, caster,
                                                               target, combat::SkillActionData());
            break;
        case 5:
            // The server position is taken over just when the controller's check accepts it.
            if (target->ActCtrl && target->ActCtrl->CheckSetSerPosition(message->x, message->y))
                target->ActCtrl->setSerPosition(message->x, message->y);
            break;
        default:
            break;
    }
    // The hit may have ended the target.
    if (Actor* still = getActor(std::to_string(message->ownerId)))
        if (QVActorProxy3DComponent* proxy = still->Proxy3DComponent()) proxy->refreshBloodBar();
}

void AOIComponent::onShowTeXiao(foundation::QVActionEvent* event) {
    auto* message = dynamic_cast<net::G2C_Scene_ShowTeXiao*>(event);
    if (message == nullptr) return;
    Actor* actor = getActor(message->targetId, true);
    if (actor == nullptr) return;
    const auto row = data::CTplEffect::GetTpl(message->effectId);
    // The effect's life comes from the row, so without one nothing can be started.
    if (!row) {
        engine::Log::warn("G2C_Scene_ShowTeXiao: no effect row {}", message->effectId);
        return;
    }
    const float life = static_cast<float>(row->cd);
    // The main actor's effects get full detail whatever the setting; those of other actors follow
    // it.
    const bool detail = actor->isMain || data::GameSetting::Instance().otherEffectDetail;
    fx::Effect* effect = fx::Effect::getEffect(message->effectId, life, 0, true, detail, false);
    if (effect == nullptr) return;
    engine::Transform& t = effect->transform();
    // The actor's local position is copied once, at the start. Scale and rotation are set to
    // neutral values, the quaternion being given with w first.
    t.setLocalPosition(actor->transform().localPosition());
    t.setLocalScale(glm::vec3(1.0f));
    t.setLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    effect->setLife(life);
}

void AOIComponent::onOwnerTransfer(foundation::QVActionEvent* event) {
    auto* message = dynamic_cast<net::G2C_Monster_owner_transfer*>(event);
    if (message == nullptr) return;
    // Arguments are passed by position, so their order is part of the agreement with the Lua
    // listener.
    script::CSHelper::BrocastEvent2Lua(
        "OwnerInfo",
        script::ScriptArgs{message->monsterId, message->ownerId, message->ownerName,
                           message->unionName, static_cast<int64_t>(message->professionId)});
}

void AOIComponent::onKillerInfo(foundation::QVActionEvent* event) {
    auto* message = dynamic_cast<net::G2C_Player_KillerInfo*>(event);
    if (message == nullptr) return;
    script::CSHelper::BrocastEvent2Lua(
        "killerInfo",
        script::ScriptArgs{message->killerName, static_cast<int64_t>(message->revivelTime)});
}

void AOIComponent::onPickUp(foundation::QVActionEvent* event) {
    auto* message = dynamic_cast<net::G2C_Scene_PickUp*>(event);
    if (message == nullptr || message->ErrorList() == nullptr) return;
    // The ids in the error list are removed from the scene; a message without the list was already
    // turned away above.
    for (int64_t id : *message->ErrorList()) scene::SceneObjectManager::RemoveObject(id);
}

void AOIComponent::onRevive(foundation::QVActionEvent* event) {
    auto* message = dynamic_cast<net::G2C_Player_Revive*>(event);
    Actor* h = hero();
    if (message == nullptr || h == nullptr) return;
    // Revived first, then placed on the ground, and the camera follows last so that it uses the
    // final position.
    h->revive(message->hp);
    h->transform().setPosition(ground(glm::vec3(message->x, 0.0f, message->y)));
    cameraParamsImm();
}

void AOIComponent::onNameColor(foundation::QVActionEvent* event) {
    auto* request = dynamic_cast<ActorUpdatePlayerNameColor*>(event);
    if (request == nullptr) return;
    const std::vector<Actor*> players = getActorsByType(ActorVo::TYPE_PLAYER);
    // Mode 3 clears the red names and recolours just the players that had one. Modes other than 3
    // and 5 change nothing.
    if (request->PKMode == 3) {
        for (Actor* player : players) {
            if (!player->actorVo->red_name) continue;
            player->actorVo->red_name = false;
            nameColour(*player);
        }
    } else if (request->PKMode == 5) {
        const std::string& own = data::GlobalData::Instance().playerVo.factionName;
        for (Actor* player : players) {
            // Mode 5 turns players of another faction red. Those of the same faction keep the flag
            // they had, yet all are recoloured.
            if (player->actorVo->factionName != own) player->actorVo->red_name = true;
            nameColour(*player);
        }
    }
}

void AOIComponent::onHpBarColor(foundation::QVActionEvent* event) {
    // The event is a pure trigger: its type is checked and no data is read from it.
    if (dynamic_cast<ActorUpdatePlayerHpBarColor*>(event) == nullptr) return;
    const std::vector<Actor*> players = getActorsByType(ActorVo::TYPE_PLAYER);
    for (Actor* player : players) hpBarColour(*player);
}

}  // namespace actor
