#include "script/HeroCalls.h"

#include "actor/QVActorBuffComponent.h"
#include "combat/BuffMgr.h"
#include "combat/FightStateMachineComponent.h"
#include "combat/ICombatUIManager.h"
#include "combat/QVUseSkillEvent.h"
#include "combat/SkillManager.h"
#include "control/IControlPanel.h"
#include "data/GlobalData.h"
#include "data/tpl/CTplMonster.h"
#include "engine/Log.h"
#include "foundation/PropertyAccessor.h"
#include "foundation/QVPropertySymbolContext.h"
#include "fx/Effect.h"
#include "net/QVGameContext.h"
#include "script/WorldCallSupport.h"
#include "script/lua/LuaBind.h"
#include "ui/AbstractControlFactory.h"

namespace script {

namespace {

using actor::Actor;
using data::GlobalData;

constexpr int32_t kTransportState = 110;
constexpr int32_t kStandState = 101;
constexpr int32_t kMountOnState = 301;
constexpr int32_t kMountOffState = 302;
constexpr int32_t kLevelUpEffect = 4010000;

combat::SkillManager* skillsOf(Actor* a) {
    return a ? dynamic_cast<combat::SkillManager*>(a->skillMgr) : nullptr;
}

// An actor of the game context's registry.
Actor* registered(const std::string& instId) {
    net::QVGameContext* context = net::QVGameContext::Instance();
    return context ? dynamic_cast<Actor*>(context->getActorManager().findActor(instId)) : nullptr;
}

combat::FightStateMachineComponent* statesOf(Actor* a) {
    return a ? dynamic_cast<combat::FightStateMachineComponent*>(a->StateMachineComponent())
             : nullptr;
}

Actor* lockedTarget() {
    control::ActorCtrl* c = world::ctrlOf(world::hero());
    return c ? c->getLockTarget() : nullptr;
}

// A script value as the dictionary takes it.
std::optional<foundation::PropertyValue> propertyValue(const ScriptValue& v) {
    if (const auto* d = std::get_if<double>(&v)) return *d;
    if (const auto* s = std::get_if<std::string>(&v)) return foundation::PropertyText(*s);
    if (const auto* b = std::get_if<bool>(&v)) return static_cast<double>(*b ? 1 : 0);
    return std::nullopt;
}

std::string shortText(const ScriptValue& v) {
    if (const auto* d = std::get_if<double>(&v)) return fmt::format("{}", *d);
    if (const auto* s = std::get_if<std::string>(&v)) return *s;
    return "?";
}

}  // namespace

void HeroCalls::ChangeHeroState(int32_t stateKey, float time) {
    if (combat::IFightStateMachine* s =
            world::hero() ? world::hero()->StateMachineComponent() : nullptr)
        s->ChangeState(stateKey, time);
}

void HeroCalls::CancelHeroState(int32_t stateKey) {
    if (combat::FightStateMachineComponent* s = statesOf(world::hero()))
        s->CancelState(stateKey, 0);
}

void HeroCalls::SetHeroBattleTitleLevel(int32_t level) {
    Actor* h = world::hero();
    if (h && h->CombatUIMgr) h->CombatUIMgr->setBattleTitleLevel(level);
}

void HeroCalls::SetPlayerOnMount(int32_t mountId) {
    Actor* h = world::hero();
    if (h == nullptr) return;
    if (const auto& pd = h->PropertyDictionary())
        foundation::PropertyAccessor::SetMountmodleid(*pd, std::to_string(mountId));
    combat::IFightStateMachine* states = h->StateMachineComponent();
    if (mountId == 0) {
        if (states) states->ChangeState(kMountOffState, 0);
    } else if (states && states->IsState(kMountOnState)) {
        if (h->actorVo) {
            const auto row = data::CTplMonster::GetTpl(mountId);
            h->actorVo->montResID = row ? row->res : 0;
        }
        h->updateMountByMountResID(true);
    } else if (states) {
        states->ChangeState(kMountOnState, 0);
    }
}

bool HeroCalls::SelectTargetById(const std::string& instId) {
    Actor* h = world::hero();
    Actor* target = actor::AOIComponent::getActor(instId);
    if (target == nullptr || target == h) return false;
    control::ActorCtrl* c = world::ctrlOf(h);
    if (c == nullptr) return false;
    c->setLockTarget(target);
    return true;
}

std::string HeroCalls::GetSelectTarget() {
    Actor* t = lockedTarget();
    return t && t->actorVo ? t->actorVo->instId : std::string();
}

int32_t HeroCalls::GetSelectTargetType() {
    Actor* t = lockedTarget();
    return t && t->actorVo ? t->actorVo->type : -1;
}

void HeroCalls::ClearTarget() {
    if (control::ActorCtrl* c = world::ctrlOf(world::hero())) c->setLockTarget(nullptr);
}

void HeroCalls::AddBuff(int32_t buffId, double durationMs) {
    const float seconds = static_cast<float>(durationMs / 1000.0);
    Actor* h = world::hero();
    if (h == nullptr) {
        GlobalData::cacheBuff(buffId, seconds);
        return;
    }
    if (actor::QVActorBuffComponent* buffs = h->buffComponent())
        buffs->addBuff(buffId, seconds, true);
}

void HeroCalls::ClearHeroBuff() {
    GlobalData::cacheBuff(nullptr);
    Actor* h = world::hero();
    if (h == nullptr) return;
    if (h->actorVo) h->actorVo->BuffList({});
    actor::QVActorBuffComponent* buffs = h->buffComponent();
    if (combat::BuffMgr* mgr = buffs ? buffs->BuffMgr() : nullptr) mgr->ClearBuffList();
}

void HeroCalls::initHeroData(const std::string& id, const LuaTableRef& table) {
    int64_t longId = 0;
    if (!foundation::StringUtils::parseInt64(id, longId))
        throw lua::ArgError("initHeroData: not a decimal 64-bit id: " + id);
    if (longId != 0) GlobalData::Instance().playerVo.long_id = longId;
    if (!table || !table->alive()) return;
    foundation::QVPropertyDictionary& pd = GlobalData::getHeroPD();
    for (const auto& [key, value] : table->pairs()) {
        const auto* name = std::get_if<std::string>(&key);
        auto symbol =
            name ? foundation::QVPropertySymbolContext::GetPropertySymbol(*name) : nullptr;
        const auto typed = propertyValue(value);
        if (symbol && typed) {
            pd.Update(*symbol, *typed);
        } else {
            engine::ScriptLog::error("error {0} {1}", shortText(key), shortText(value));
        }
    }
}

std::string HeroCalls::getHeroCurrentState() {
    combat::FightStateMachineComponent* s = statesOf(world::hero());
    return s ? s->getNotifyStateList() : std::string();
}

void HeroCalls::initPlayerData(const std::string& name, int32_t roleId, int32_t prof, int32_t sex,
                               int32_t, int32_t level, int64_t hp, int64_t hpMax, int32_t mp,
                               int32_t mpMax) {
    auto& player = GlobalData::Instance().playerVo;
    player.role_id = roleId;
    player.currentRoleName = name;
    player.currentRoleProf = prof;
    player.currentRoleSex = sex;
    player.currentRoleLevel = level;
    GlobalData::updatePlayerProperties(hp, hpMax, mp, mpMax, true);
}

void HeroCalls::updatePlayerData(int32_t, int32_t level, int64_t hp, int64_t hpMax, int32_t mp,
                                 int32_t mpMax) {
    GlobalData::Instance().playerVo.currentRoleLevel = level;
    GlobalData::updatePlayerProperties(hp, hpMax, mp, mpMax, true);
}

void HeroCalls::SetPlayerTargetType(int32_t value) {
    Actor* h = world::hero();
    if (h && h->actorVo) h->actorVo->targetType = value;
}

void HeroCalls::setTranport(bool value) {
    Actor* h = world::hero();
    if (combat::IFightStateMachine* s = h ? h->StateMachineComponent() : nullptr)
        s->ChangeState(value ? kTransportState : kStandState, 0);
}

bool HeroCalls::IsState(int32_t stateKey) {
    Actor* h = world::hero();
    combat::IFightStateMachine* s = h ? h->StateMachineComponent() : nullptr;
    return s != nullptr && s->IsState(stateKey);
}

bool HeroCalls::isInCombat() {
    Actor* h = world::hero();
    return h != nullptr && h->isInCombat();
}

void HeroCalls::setPVPMode(int32_t mode) {
    GlobalData::Instance().playerVo.pvpMode = mode;
    if (Actor* h = world::hero()) {
        h->setPVPMode(mode);
        return;
    }
    foundation::PropertyAccessor::SetPkmodel(GlobalData::getHeroPD(), static_cast<uint8_t>(mode));
}

int32_t HeroCalls::GetPVPMode() {
    Actor* h = world::hero();
    return h ? h->getPVPMode() : -1;
}

void HeroCalls::heroSkillList(const std::string& ids) {
    GlobalData::updatePlayerSkill(
        foundation::StringUtils::splitToInt(ids, foundation::StringUtils::SEP_semicolon));
}

void HeroCalls::setHeroTeam(int64_t teamId, bool isLeader) {
    GlobalData::updatePlayerTeam(teamId, isLeader);
}

void HeroCalls::setHeroTeamStringId(const std::string& teamId, bool isLeader) {
    setHeroTeam(world::int64Or0(teamId), isLeader);
}

void HeroCalls::SetAISightRange(float range) {
    // Through the manager's setter, which ignores 0: a sight of 0 would blind automatic play.
    if (control::AiManager* ai = world::aiOf(world::hero())) ai->Set_AI_SIGHT_RANGE(range);
}

void HeroCalls::SetLockHero(bool lock) {
    control::ActorCtrl* c = world::ctrlOf(world::hero());
    if (c == nullptr) return;
    if (lock) {
        c->clearAllAction(3, false, "");
        c->lockRoleActionImm();
    } else {
        c->unlockRoleAction();
    }
}

void HeroCalls::heroLevelUp(int32_t level) {
    Actor* h = world::hero();
    if (h == nullptr || !h->actorVo || h->actorVo->level == level) return;
    h->actorVo->level = level;
    if (fx::Effect* effect = fx::Effect::getEffect(kLevelUpEffect, 3, 0, true, true, false))
        effect->mountEffect(h, true, true, glm::vec3(0));
    h->setRimFade(3, glm::vec4(0.8f, 0.45f, 0.1f, 1.0f), 5);
}

void HeroCalls::SetHeroChange(int32_t changeId, int32_t, const std::string& ids) {
    if (Actor* h = world::hero())
        h->switchTempSkill(
            changeId, foundation::StringUtils::splitToInt(ids, foundation::StringUtils::SEP_comma));
}

void HeroCalls::setSkillList(const std::string& ids) {
    ui::AbstractControlFactory* factory = ui::AbstractControlFactory::Instance();
    control::IControlPanel* panel = factory ? factory->GetControlPanel() : nullptr;
    if (panel == nullptr) return;
    panel->setSkillList(
        foundation::StringUtils::splitToInt(ids, foundation::StringUtils::SEP_semicolon));
}

void HeroCalls::setHandupSkillList(const std::string& ids) {
    if (combat::SkillManager* skills = skillsOf(world::hero())) skills->SetHandupSkillList(ids);
}

std::string HeroCalls::getCanUseSkillId() {
    combat::SkillManager* skills = skillsOf(world::hero());
    combat::SkillVo* skill = skills ? skills->getCanUseSkill() : nullptr;
    return skill ? std::to_string(skill->skillId()) : std::string();
}

void HeroCalls::requestUseSkill(const std::string& skillId, const std::string& targetId) {
    Actor* h = world::hero();
    if (h == nullptr || h->skillMgr == nullptr) return;
    combat::ISkillVo* skill = h->skillMgr->getSkillBySkillId(world::int32Or0(skillId));
    if (skill == nullptr) return;
    Actor* target = actor::AOIComponent::getActor(targetId);
    if (target == nullptr) return;
    net::QVGameContext* context = net::QVGameContext::Instance();
    if (context == nullptr) return;
    combat::QVUseSkillEvent request;
    request.skilllInfo = skill;
    request.data = combat::SkillManager::initTargets(target, target->transform().position());
    context->lookupActionEvent(request);
}

void HeroCalls::PlaySkill(const std::string& casterId, const std::string& targetId,
                          const std::string& ids) {
    combat::SkillManager::playSkillQueue(
        foundation::StringUtils::splitToInt(ids, foundation::StringUtils::SEP_comma),
        registered(casterId), registered(targetId));
}

void HeroCalls::PlayAnimation(const std::string& actorId, int32_t state) {
    if (Actor* a = registered(actorId)) a->setAnimState(state);
}

void HeroCalls::ShowHero(bool show) {
    Actor* h = world::hero();
    if (h == nullptr) return;
    control::ActorCtrl* c = world::ctrlOf(h);
    if (show) {
        h->show(false);
        if (c) c->unlockRoleAction();
        h->setPartnerVisible(true);
        return;
    }
    h->hide(0, true);
    if (c) c->lockRoleActionImm();
    if (combat::FightStateMachineComponent* s = statesOf(h)) s->CancelState(kMountOnState, 0);
    h->setPartnerVisible(false);
    if (!h->actorVo || !h->actorVo->aiPetList) return;
    for (int32_t pet : *h->actorVo->aiPetList)
        if (Actor* follower = actor::AOIComponent::getActor(h->GetFollowerId(pet)))
            follower->hide(0, true);
}

void HeroCalls::Bind(lua_State* L) {
    using H = HeroCalls;
    lua::defineStatics(L, "LuaHelper",
                       {lua::fn<&H::ChangeHeroState>("ChangeHeroState"),
                        lua::fn<&H::CancelHeroState>("CancelHeroState"),
                        lua::fn<&H::SetHeroBattleTitleLevel>("SetHeroBattleTitleLevel"),
                        lua::fn<&H::SetPlayerOnMount>("SetPlayerOnMount"),
                        lua::fn<&H::SelectTargetById>("SelectTargetById"),
                        lua::fn<&H::GetSelectTarget>("GetSelectTarget"),
                        lua::fn<&H::GetSelectTargetType>("GetSelectTargetType"),
                        lua::fn<&H::ClearTarget>("ClearTarget"),
                        lua::fn<&H::AddBuff>("AddBuff"),
                        lua::fn<&H::ClearHeroBuff>("ClearHeroBuff"),
                        lua::fn<&H::initHeroData>("initHeroData"),
                        lua::fn<&H::getHeroCurrentState>("getHeroCurrentState"),
                        lua::fn<&H::initPlayerData>("initPlayerData"),
                        lua::fn<&H::updatePlayerData>("updatePlayerData"),
                        lua::fn<&H::SetPlayerTargetType>("SetPlayerTargetType"),
                        lua::fn<&H::setTranport>("setTranport"),
                        lua::fn<&H::IsState>("IsState"),
                        lua::fn<&H::isInCombat>("isInCombat"),
                        lua::fn<&H::setPVPMode>("setPVPMode"),
                        lua::fn<&H::GetPVPMode>("GetPVPMode"),
                        lua::fn<&H::heroSkillList>("heroSkillList"),
                        lua::fn<&H::setHeroTeam>("setHeroTeam"),
                        lua::fn<&H::setHeroTeamStringId>("setHeroTeamStringId"),
                        lua::fn<&H::SetAISightRange>("SetAISightRange"),
                        lua::fn<&H::SetLockHero>("SetLockHero"),
                        lua::fn<&H::setSkillList>("setSkillList"),
                        lua::fn<&H::setHandupSkillList>("setHandupSkillList"),
                        lua::fn<&H::getCanUseSkillId>("getCanUseSkillId"),
                        lua::fn<&H::requestUseSkill>("requestUseSkill"),
                        lua::fn<&H::PlaySkill>("PlaySkill"),
                        lua::fn<&H::PlayAnimation>("PlayAnimation"),
                        lua::fn<&H::ShowHero>("ShowHero"),
                        lua::fn<&H::heroLevelUp>("heroLevelUp"),
                        lua::fn<&H::SetHeroChange>("SetHeroChange")});
}

}  // namespace script
