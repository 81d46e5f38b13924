#include "combat/SkillManager.h"

#include <algorithm>
#include <limits>

#include "actor/Actor.h"
#include "actor/ActorInterpreter.h"
#include "combat/SkillInfo.h"
#include "control/IActorCtrl.h"
#include "engine/Log.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "foundation/StringUtils.h"
#include "foundation/TimeManager.h"

namespace combat {

namespace {

// Entries of this slot_idx or more are never chosen by getCanUseSkill.
constexpr int32_t kNoAutoSlot = 99999;

float measuredLag() {
    return actor::ActorInterpreter::mode() != 0 ? actor::ActorInterpreter::serverLagFix() : 0.0f;
}

}  // namespace

SkillManager::~SkillManager() {
    clearSkillList();
    executor.currentSkillList.clear();
}

void SkillManager::init(actor::Actor* owner) {
    _actor = owner;
    for (const auto& skill : skillList) unlist(skill.get());
    skillList.clear();
    executor.init(owner);
}

std::shared_ptr<SkillVo> SkillManager::loadSkill(std::shared_ptr<const data::TplSkill> row,
                                                 bool useCachedProcess, bool useCachedInfo,
                                                 bool initRefSkill) {
    auto skill = std::make_shared<SkillVo>();
    skill->initializeVO(std::move(row), &executor, useCachedProcess, useCachedInfo, initRefSkill);
    return skill;
}

std::shared_ptr<SkillVo> SkillManager::loadSkillTmp(int32_t configId) {
    auto skill = std::make_shared<SkillVo>();
    skill->initializeVO(data::CTplSkill::GetTpl(TMP_SKILL_TPL), nullptr, false, false, false);
    skill->initializeConfig(configId, &executor, false, false);
    return skill;
}

SkillVo* SkillManager::addSkill(std::shared_ptr<const data::TplSkill> row, bool enable) {
    if (!row) return nullptr;
    const int32_t index = row->slot_num - 1;
    std::shared_ptr<SkillVo> skill = loadSkill(std::move(row), true, true, true);
    skill->enabled(enable);
    SkillVo* placed = skill.get();
    const auto size = static_cast<int32_t>(skillList.size());
    list(placed);
    if (index >= 0 && index < size) {
        if (skillList[index]) skillList[index]->trash = true;
        unlist(skillList[index].get());
        skillList[index] = std::move(skill);
    } else if (index >= 0) {
        skillList.resize(static_cast<std::size_t>(index));
        skillList.push_back(std::move(skill));
    } else {
        skillList.push_back(std::move(skill));
    }
    return placed;
}

SkillVo* SkillManager::replaceSkill(std::shared_ptr<const data::TplSkill> row, int32_t index) {
    if (!row || index < 0) return nullptr;
    std::shared_ptr<SkillVo> skill = loadSkill(std::move(row), true, true, true);
    SkillVo* placed = skill.get();
    list(placed);
    if (index >= static_cast<int32_t>(skillList.size()))
        skillList.resize(static_cast<std::size_t>(index) + 1);
    unlist(skillList[index].get());
    skillList[index] = std::move(skill);
    return placed;
}

SkillVo* SkillManager::getDefaultSkill() {
    return skillList.empty() ? nullptr : skillList.front().get();
}

SkillVo* SkillManager::getSkillAt(int32_t index) {
    if (index < 0 || index >= static_cast<int32_t>(skillList.size())) return nullptr;
    return skillList[index].get();
}

SkillVo* SkillManager::getSkillByIndex(int32_t slot) {
    if (slot < 0 || slot >= static_cast<int32_t>(inUseSkill.size())) return nullptr;
    return getSkillAt(inUseSkill[slot]);
}

SkillVo* SkillManager::getSkillBySkillId(int32_t skillId) {
    for (const auto& skill : skillList) {
        if (!skill) continue;
        if (skill->skillId() == skillId) return skill.get();
        for (std::size_t i = 1; i < skill->refSkillList.size(); ++i)
            if (skill->refSkillList[i]->skillId() == skillId) return skill->refSkillList[i];
    }
    return nullptr;
}

SkillVo* SkillManager::getAppendSkillBySkillId(int32_t skillId) {
    if (SkillVo* skill = getSkillBySkillId(skillId)) return skill;
    return addSkill(data::CTplSkill::GetTpl(skillId), true);
}

SkillVo* SkillManager::getCanUseSkill() {
    SkillVo* best = nullptr;
    for (const auto& skill : skillList) {
        if (!skill || !skill->tpl || skill->tpl->slot_idx >= kNoAutoSlot) continue;
        if (!skill->getCanUse(_actor)) continue;
        if (!best || skill->tpl->slot_idx < best->tpl->slot_idx) best = skill.get();
    }
    return best;
}

SkillVo* SkillManager::getCanUseSkillExcept(const std::vector<const SkillVo*>& exceptions) {
    auto fits = [&](const SkillVo* skill) {
        return skill && skill->skillId() != 0 && !skill->combo &&
               std::find(exceptions.begin(), exceptions.end(), skill) == exceptions.end() &&
               skill->getCanUse(_actor);
    };
    if (!handUpSkillList.empty()) {
        for (int32_t id : handUpSkillList)
            if (SkillVo* skill = getSkillBySkillId(id); fits(skill)) return skill;
        return nullptr;
    }
    for (const auto& skill : skillList)
        if (fits(skill.get())) return skill.get();
    return nullptr;
}

void SkillManager::SetHandupSkillList(const std::string& text) {
    handUpSkillList =
        foundation::StringUtils::splitToInt(text, foundation::StringUtils::SEP_semicolon);
}

void SkillManager::clearSkillList() {
    // Moved out first: a disposal must not meet a half-cleared list.
    std::vector<std::shared_ptr<SkillVo>> skills = std::move(skillList);
    skillList.clear();
    for (const auto& skill : skills) unlist(skill.get());
    for (const auto& skill : skills)
        if (skill) skill->dispose();
}

void SkillManager::list(SkillVo* skill) {
    // A skill is listed as it is made, with no cool-down running: nothing to count yet.
    if (skill != nullptr) skill->lister_ = this;
}

void SkillManager::unlist(SkillVo* skill) {
    if (skill != nullptr) skill->lister_ = nullptr;
}

float SkillManager::comboWindow(const SkillVo& pressed, std::size_t step, float lag) {
    const SkillVo* entry =
        step < pressed.refSkillList.size() ? pressed.refSkillList[step] : nullptr;
    return lag + (entry && entry->skillInfo ? entry->skillInfo->comboMaxWaitTime : 0.0f);
}

SkillVo* SkillManager::chooseComboStep(SkillVo& pressed, float lag) {
    // A member pressed on its own carries no chain: it plays as a plain skill.
    if (!pressed.combo || pressed.refSkillList.empty()) return &pressed;
    const auto n = static_cast<int32_t>(pressed.refSkillList.size());
    // No open window, or one opened by another chain whose step lies beyond this one: the
    // chain starts at its head.
    if (comboTimer <= 0 || comboIndex < 0 || comboIndex >= n) {
        comboIndex = comboTimer <= 0 ? comboIndex + 1 : 1;
        comboTimer = comboWindow(pressed, 1, lag);
        return pressed.refSkillList[0];
    }
    SkillVo* step = pressed.refSkillList[static_cast<std::size_t>(comboIndex)];
    if (comboIndex < n - 1) {
        comboTimer = comboWindow(pressed, static_cast<std::size_t>(comboIndex) + 1, lag);
        comboIndex += 1;
    } else {
        comboIndex = 0;
        comboTimer = 0;
    }
    return step;
}

void SkillManager::attemptUseSkill(ISkillVo* skill, const std::vector<SkillInputData>& inputData) {
    auto* vo = dynamic_cast<SkillVo*>(skill);
    if (vo == nullptr || !vo->enabled() || (_actor && _actor->isDead)) return;
    const int32_t mode = actor::ActorInterpreter::mode();
    if (mode == 1 && inputData.empty()) {
        engine::Log::warn("skill {}: an online use needs an input entry", vo->skillId());
        return;
    }
    SkillVo* play = chooseComboStep(*vo, measuredLag());
    SKILL_ATTEMPT_USE.fire(vo);
    if (mode == 0) {
        useSkill(play, inputData, false);
    } else if (mode == 1) {
        play->skillObjId += 1;
        // The entry carries the use's count to the server.
        SkillInputData input = inputData.front();
        input.skillObjId = play->skillObjId;
        actor::ActorInterpreter::sendSkillBhv2(*play, _actor, input);
    }
}

void SkillManager::useSkill(ISkillVo* skill, const std::vector<SkillInputData>& inputData,
                            bool isForcedAnim) {
    auto* vo = dynamic_cast<SkillVo*>(skill);
    if (vo == nullptr) return;
    control::IActorCtrl* ctrl = _actor ? _actor->ActCtrl : nullptr;
    if (ctrl) ctrl->setHitRecover(0, control::IActorCtrl::HR_NET);
    if (executor.skillMode == SKILL_MODE_NORMAL) {
        const float total = vo->skillInfo ? vo->skillInfo->totleSkillCancelTime : 0;
        if (total > 0) skillCancelTime = total - measuredLag();
    } else if (executor.skillMode == SKILL_MODE_REMOTE) {
        if (_actor && _actor->isDead) return;
        forceInterrupt();
    }
    SKILL_USED.fire(vo);
    executor.useSkill(vo->shared_from_this(), inputData, isForcedAnim);
}

void SkillManager::useSkillTest(SkillVo& skill, actor::AbstractActor* target, glm::vec3 position) {
    executor.useSkillTest(skill.shared_from_this(), initTargets(target, position));
}

std::vector<SkillInputData> SkillManager::initTargets(actor::AbstractActor* target,
                                                      glm::vec3 position) {
    std::vector<SkillInputData> inputs(1);
    inputs[0].target = target;
    inputs[0].skillPos = position;
    return inputs;
}

namespace {

engine::Routine skillQueue(std::vector<int32_t> ids, engine::Ref<actor::Actor> caster,
                           engine::Ref<actor::AbstractActor> target) {
    float delay = 0;
    for (std::size_t i = 0; i < ids.size(); ++i) {
        co_await engine::waitSeconds(delay);
        actor::Actor* owner = caster.get();
        auto* skills = owner ? dynamic_cast<SkillManager*>(owner->skillMgr) : nullptr;
        if (skills == nullptr) co_return;
        const int32_t id = ids[i];
        std::shared_ptr<const data::TplSkill> row = id != 0 ? data::CTplSkill::GetTpl(id) : nullptr;
        std::shared_ptr<SkillVo> skill =
            row ? skills->loadSkill(std::move(row), false, false, false) : skills->loadSkillTmp(id);
        actor::AbstractActor* aim = target.get();
        skills->useSkillTest(*skill, aim, aim ? aim->transform().position() : glm::vec3(0.0f));
        delay = skill->skillInfo ? skill->skillInfo->totleSkillCancelTime : 0.0f;
    }
}

}  // namespace

void SkillManager::playSkillQueue(std::vector<int32_t> ids, actor::Actor* caster,
                                  actor::AbstractActor* target) {
    if (ids.empty() || caster == nullptr) return;
    foundation::TimeManager::startRoutine(skillQueue(std::move(ids), caster, target));
}

void SkillManager::forceInterrupt() {
    executor.cancelAllCurrentSkill();
    control::IActorCtrl* ctrl = _actor ? _actor->ActCtrl : nullptr;
    if (ctrl == nullptr) return;
    ctrl->cancelDrift();
    if (ctrl->getHitRecoverLocker().isSkill()) ctrl->setHitRecover(0, {}, true);
}

void SkillManager::update(float deltaTime) {
    skillCancelTime -= deltaTime;
    if (coolDownsMayRun_) {
        // Cleared before the walk: a cool-down set by a refresh handler sets it again.
        coolDownsMayRun_ = false;
        bool running = false;
        for (const auto& skill : skillList) {
            if (!skill || skill->coolDown <= 0) continue;
            skill->coolDown -= deltaTime;
            if (skill->coolDown <= 0) {
                skill->coolDown = 0;
                skill->CD_REFRESH.fire(*skill);
            } else {
                running = true;
            }
        }
        if (running) coolDownsMayRun_ = true;
    }
    executor.update(deltaTime);
    if (comboTimer > 0) {
        comboTimer -= deltaTime;
        if (comboTimer <= 0) comboIndex = 0;
    }
}

}  // namespace combat
