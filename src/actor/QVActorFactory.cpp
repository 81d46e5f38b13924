#include "actor/QVActorFactory.h"

#include "actor/Actor.h"
#include "actor/ActorHelper.h"
#include "actor/QVActorBuffComponent.h"
#include "actor/QVActorProxy3DComponent.h"
#include "actor/ShowRangeComponent.h"
#include "combat/ICombatUIManager.h"
#include "combat/IFightStateMachine.h"
#include "combat/ISkillManager.h"
#include "combat/PvPInfoManager.h"
#include "combat/TitleInfo.h"
#include "control/AIFightBrain.h"
#include "control/IActorCtrl.h"
#include "control/IAiManager.h"
#include "control/IManualCtrl.h"
#include "control/PathFindingHelper.h"
#include "data/GameSetting.h"
#include "data/tpl/CTplChaRes.h"
#include "engine/Log.h"
#include "engine/PerRun.h"
#include "engine/Transform.h"
#include "foundation/LayerTypeDefine.h"
#include "foundation/StringUtils.h"
#include "fx/Effect.h"
#include "fx/SoundFxManager.h"

namespace actor {

namespace {

using foundation::LayerTypeDefine;
using foundation::StringUtils;

constexpr glm::vec3 kDown{0, -1, 0};
constexpr glm::vec3 kUp{0, 1, 0};

struct FactoryCounter {
    int64_t dramaLocalId = 0;
};

int roleLayer() {
    return LayerTypeDefine::get().ROLE;
}

void charCtrl(Actor& actor) {
    if (actor.ActCtrl) actor.ActCtrl->setCharCtrl(0.27f, 1.4f);
}

void nameColour(Actor& actor) {
    if (QVActorProxy3DComponent* proxy = actor.Proxy3DComponent()) proxy->updateNameColor();
}

// Adds the component under the tag and readies it, when the tag was free.
void addReady(Actor& actor, std::shared_ptr<foundation::QVComponent> component, const char* tag) {
    if (!component) return;
    foundation::QVComponent* added = component.get();
    actor.addComponentWithTag(std::move(component), tag);
    if (actor.getComponent(tag) == added) added->ready();
}

void addFightStateMachine(Actor& actor) {
    addReady(actor, combat::IFightStateMachine::Create(), Actor::TAG_FIGHT_STATE);
    actor.attachStateMachine();
}

void addAI(Actor& actor, int type) {
    if (control::IAiManager* ai = actor.AiMgr()) ai->addAI(type);
}

void placeOnGround(Actor& actor, glm::vec3 pos) {
    actor.transform().setPosition(control::PathFindingHelper::getRealPos(pos, kDown));
}

Actor* newActor(QVActorFactory::LoadComplete callback) {
    Actor* actor = Actor::getInstance(false);
    actor->complete = std::move(callback);
    return actor;
}

std::string resName(const ActorVo& vo) {
    return vo.tplRes ? vo.tplRes->name : std::string();
}

std::string resModel(const ActorVo& vo) {
    return vo.tplRes ? vo.tplRes->cha_mod : std::string();
}

}  // namespace

int QVActorFactory::getLightModel() {
    return data::GameSetting::Instance().actor_shader_level == 0 ? 3 : 0;
}

std::string QVActorFactory::getDramaLocalId() {
    return "drama" + std::to_string(++engine::perRun<FactoryCounter>().dramaLocalId);
}

Actor* QVActorFactory::instPlayer(std::shared_ptr<ActorVo> vo, bool isMain, bool combatUI,
                                  LoadComplete callback, int lightModel) {
    if (!vo) return nullptr;
    vo->instId = std::to_string(vo->long_id);
    Actor* actor = newActor(std::move(callback));
    const std::string name = resName(*vo);
    const int layer = isMain ? LayerTypeDefine::get().HERO : roleLayer();
    const int aiType = vo->aiType;
    actor->init(vo, name, control::IActorCtrl::CTRL_LOCAL, combatUI, layer, Actor::DEFAULT_SHADER,
                lightModel, false, false);
    actor->transform().setPosition(glm::vec3(0));
    actor->isMain = isMain;
    actor->aiActive = true;
    charCtrl(*actor);
    if (actor->ActCtrl) {
        actor->ActCtrl->isSeekPath = true;
        actor->ActCtrl->initManual();
    }
    addAI(*actor, aiType);
    if (actor->ActCtrl && actor->ActCtrl->manual) actor->ActCtrl->manual->setMainAI();
    if (combatUI) {
        nameColour(*actor);
        if (actor->CombatUIMgr)
            actor->CombatUIMgr->setHpBarSprite(combat::PvPInfoManager::getSelfHpBarSprite());
    }
    addFightStateMachine(*actor);
    if (isMain) {
        addReady(*actor, std::make_shared<ShowRangeComponent>(), Actor::TAG_SHOW_RANGE);
        addReady(*actor, control::AIFightBrain::Create(), Actor::TAG_FIGHT_BRAIN);
    }
    return actor;
}

Actor* QVActorFactory::instRemoteRole(std::shared_ptr<ActorVo> vo, float x, float y, float z,
                                      bool showBloodBar, LoadComplete callback) {
    if (!vo) return nullptr;
    if (vo->instId.empty()) vo->instId = std::to_string(vo->long_id);
    Actor* actor = newActor(std::move(callback));
    const bool combatUI = vo->type == ActorVo::TYPE_PLAYER || vo->type == ActorVo::TYPE_PET ||
                          vo->type == ActorVo::TYPE_COMPANION;
    actor->init(vo, resModel(*vo) + "_REMOTE_" + vo->instId, control::IActorCtrl::CTRL_REMOTE,
                combatUI, roleLayer(), Actor::DEFAULT_SHADER, getLightModel(), false, false);
    actor->transform().setPosition({x, y, z});
    actor->aiActive = false;
    if (actor->skillMgr) actor->skillMgr->setMode(combat::ISkillManager::SKILL_MODE_REMOTE);
    actor->isSkillImportant = vo->isBoss;
    charCtrl(*actor);
    addFightStateMachine(*actor);
    actor->addBoxCollider(1.5f, 1.6f);
    if (QVActorProxy3DComponent* proxy = actor->Proxy3DComponent()) {
        proxy->showBloodBar(false);
        proxy->showNamePad(combatUI);
    }
    if (QVActorBuffComponent* buffs = actor->buffComponent()) {
        for (const auto& buff : vo->BuffList())
            buffs->addBuff(buff.modelId, static_cast<float>(buff.expirationTime / 1000), false);
    }
    nameColour(*actor);
    if (vo->pd) actor->setPropertyDictionary(vo->pd);
    if (vo->type == ActorVo::TYPE_PLAYER && actor->CombatUIMgr)
        actor->CombatUIMgr->setHpBarSprite(combat::PvPInfoManager::getOtherHpBarSprite(*vo));
    if (QVActorBuffComponent* buffs = actor->buffComponent()) buffs->startBuffInVo();
    return actor;
}

Actor* QVActorFactory::instMonster(std::shared_ptr<ActorVo> vo, LoadComplete callback) {
    if (!vo) return nullptr;
    vo->instId = std::to_string(vo->obj_id) + "_MONSTER";
    Actor* actor = newActor(std::move(callback));
    const int aiType = vo->aiType;
    actor->init(vo, resName(*vo) + "_MONSTER", control::IActorCtrl::CTRL_LOCAL, true, roleLayer(),
                Actor::DEFAULT_SHADER, getLightModel(), false, false);
    actor->transform().setPosition(glm::vec3(0));
    actor->isMain = false;
    actor->aiActive = true;
    charCtrl(*actor);
    addAI(*actor, aiType);
    nameColour(*actor);
    return actor;
}

Actor* QVActorFactory::instNpc(std::shared_ptr<ActorVo> vo) {
    if (!vo || !vo->tplMonster) return nullptr;
    const data::TplMonster& row = *vo->tplMonster;
    if (vo->instId.empty()) vo->instId = std::to_string(row.id) + "_NPC";
    const int type = row.ai_type == -1 ? 3002 : row.ai_type;
    const bool walking = type == 3004 || type == 3005;
    if (walking) vo->speed = row.move_speed;
    Actor* actor = Actor::getInstance(false);
    actor->init(vo, resName(*vo) + "_NPC", control::IActorCtrl::CTRL_NPC, true, roleLayer(),
                Actor::DEFAULT_SHADER, getLightModel(), false, true);
    actor->transform().setPosition(glm::vec3(0));
    actor->isMain = false;
    if (walking) {
        charCtrl(*actor);
        actor->aiActive = true;
    }
    addAI(*actor, type);
    if (control::IAiManager* ai = actor->AiMgr())
        if (control::IAiBase* current = ai->getCurrentAi()) current->setData(row.ai_data);
    if (actor->CombatUIMgr) actor->CombatUIMgr->setAlwaysNotShowBloodBar(true);
    if (QVActorProxy3DComponent* proxy = actor->Proxy3DComponent()) {
        proxy->showBloodBar(false);
        proxy->showNamePad(true);
    }
    nameColour(*actor);
    actor->addBoxCollider(1.5f, 1.6f);
    if (!row.NPC_name.empty() && actor->CombatUIMgr) {
        combat::TitleInfo title;
        title.index = 100;
        title.name = "[2AB4DF]" + row.NPC_name;
        title.type = combat::TitleInfo::TYPE_LAB;
        actor->CombatUIMgr->setTitleList({title}, false);
    }
    return actor;
}

Actor* QVActorFactory::buildNpc(const scene::SceneObjectData& npcRefData) {
    auto vo = std::make_shared<ActorVo>();
    vo->type = ActorVo::TYPE_NPC;
    if (!vo->fillNativeDataNPC(npcRefData.id)) return nullptr;
    Actor* actor = instNpc(vo);
    if (actor == nullptr) return nullptr;
    placeOnGround(*actor, npcRefData.pos);
    actor->transform().setEulerAngles(npcRefData.ratate);
    if (actor->CombatUIMgr) actor->CombatUIMgr->setFlag(0);
    return actor;
}

Actor* QVActorFactory::instStatueRole(std::shared_ptr<ActorVo> actorVo, float px, float py,
                                      float pz, float rx, float ry, float rz) {
    if (!actorVo) return nullptr;
    actorVo->instId = std::to_string(actorVo->obj_id);
    Actor* actor = Actor::getInstance(false);
    actor->init(actorVo, resModel(*actorVo) + "_STATUE_" + actorVo->instId,
                control::IActorCtrl::CTRL_SHOW, true, roleLayer(), Actor::DEFAULT_SHADER,
                getLightModel(), false, false);
    placeOnGround(*actor, {px, py, pz});
    actor->transform().setEulerAngles({rx, ry, rz});
    actor->aiActive = false;
    charCtrl(*actor);
    actor->addBoxCollider(1.5f, 1.6f);
    if (actor->CombatUIMgr) actor->CombatUIMgr->setAlwaysNotShowBloodBar(true);
    if (QVActorProxy3DComponent* proxy = actor->Proxy3DComponent()) {
        proxy->showBloodBar(false);
        proxy->showNamePad(true);
    }
    nameColour(*actor);
    return actor;
}

Actor* QVActorFactory::instDramaRole(int32_t resTpl, int32_t speed, LoadComplete callback,
                                     const std::string& weaponStr) {
    auto vo = std::make_shared<ActorVo>();
    vo->type = ActorVo::TYPE_NPC;
    vo->speed = speed;
    vo->tplRes = data::CTplChaRes::GetTpl(resTpl);
    vo->weaponStr =
        !weaponStr.empty() ? weaponStr : (vo->tplRes ? vo->tplRes->weapon : std::string());
    vo->wingResID = vo->tplRes ? ActorVo::toInt(vo->tplRes->wing) : 0;
    vo->instId = getDramaLocalId();
    Actor* actor = newActor(std::move(callback));
    actor->init(vo, resModel(*vo), control::IActorCtrl::CTRL_LOCAL, true, roleLayer(),
                Actor::DEFAULT_SHADER, getLightModel(), false, false);
    actor->applyAlwaysAnimate(true);
    actor->isMain = false;
    actor->isSkillImportant = true;
    if (actor->CombatUIMgr) actor->CombatUIMgr->switchLayerType(1);
    charCtrl(*actor);
    if (actor->ActCtrl) actor->ActCtrl->gravity = 0;
    return actor;
}

Actor* QVActorFactory::instShowCharacter(int32_t tplId, int32_t weaponId, int32_t wingResId,
                                         int32_t mountId, int32_t fxId, int32_t footEffectId,
                                         int32_t LightModel, const std::string& shader,
                                         LoadComplete callback, int32_t looos_ID, bool attachUI) {
    auto row = data::CTplChaRes::GetTpl(tplId);
    if (!row) {
        engine::ScriptLog::error("No found resName {} from CTplChaRes", tplId);
        return nullptr;
    }
    auto vo = std::make_shared<ActorVo>();
    vo->tplRes = row;
    vo->sex = row->sex;
    const auto parts = StringUtils::splitToStr(row->weapon, StringUtils::SEP_line);
    if (!parts.empty()) {
        vo->weaponStr = row->weapon;
        if (weaponId != 0) {
            const std::string from = parts[0];
            const std::string to = std::to_string(weaponId);
            for (std::size_t at = vo->weaponStr.find(from); at != std::string::npos;
                 at = vo->weaponStr.find(from, at + to.size()))
                vo->weaponStr.replace(at, from.size(), to);
        }
    }
    vo->wingResID = wingResId;
    vo->montResID = mountId;
    vo->looks_ID = looos_ID;
    vo->SetSpecilShowEquipId(footEffectId, "");
    vo->canCached = false;
    Actor* actor = newActor(std::move(callback));
    actor->aiActive = false;
    actor->init(vo, row->name, control::IActorCtrl::CTRL_SHOW, false, roleLayer(),
                "Custom/Character/" + shader, LightModel, attachUI, false);
    charCtrl(*actor);
    if (fxId > 0) {
        if (fx::Effect* effect = fx::Effect::getEffect(fxId, 0, 0, true, true, false)) {
            effect->mountEffect(actor, true, true, kUp * 0.1f);
            effect->canCached = vo->canCached;
        }
    }
    return actor;
}

Actor* QVActorFactory::instTestRole(int32_t resTpl, bool isMain, bool initCombatUI) {
    auto vo = std::make_shared<ActorVo>();
    vo->type = ActorVo::TYPE_HERO;
    vo->speed = 6000;
    vo->tplRes = data::CTplChaRes::GetTpl(resTpl);
    vo->weaponStr = vo->tplRes ? vo->tplRes->weapon : std::string();
    vo->wingResID = vo->tplRes ? ActorVo::toInt(vo->tplRes->wing) : 0;
    vo->instId = std::to_string(vo->obj_id) + "@";
    Actor* actor = Actor::getInstance(false);
    actor->init(vo, resModel(*vo), control::IActorCtrl::CTRL_LOCAL, initCombatUI, roleLayer(),
                Actor::DEFAULT_SHADER, getLightModel(), false, false);
    actor->isMain = isMain;
    actor->isSkillImportant = isMain;
    actor->setPVPMode(8);
    if (isMain) fx::SoundFxManager::followTarget(&actor->object());
    actor->aiActive = false;
    actor->transform().setPosition(glm::vec3(0));
    charCtrl(*actor);
    ActorHelper::addActor(actor);
    return actor;
}

}  // namespace actor
