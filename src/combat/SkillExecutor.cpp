#include "combat/SkillExecutor.h"

#include <algorithm>
#include <limits>

#include "actor/Actor.h"
#include "combat/SkillEffectProcess.h"
#include "combat/SkillEvents.h"
#include "combat/SkillResourcesManager.h"
#include "combat/SkillVo.h"
#include "control/IActorCtrl.h"
#include "engine/Random.h"
#include "engine/Transform.h"
#include "fx/Effect.h"

namespace combat {

void SkillExecutor::init(actor::Actor* owner) {
    actor = owner;
    resources_ = &SkillResourcesManager::getInstance();
}

void SkillExecutor::start(const std::shared_ptr<SkillVo>& skill,
                          std::vector<SkillInputData>& inputs, bool withCoolDown) {
    // A skill still in progress is interrupted and starts again: one entry per skill.
    if (isInProgress(*skill)) cancelSkill(*skill, true);
    const int32_t cd = inputs.empty() ? 0 : inputs[0].cd;
    skill->passInputData(std::move(inputs));
    if (withCoolDown) skill->setCD(cd, 1000);
    currentSkillList.push_back(skill);
}

void SkillExecutor::useSkill(const std::shared_ptr<SkillVo>& skill,
                             std::vector<SkillInputData> inputs, bool forceAnimation) {
    if (!skill) return;
    forceFirstAnim = forceAnimation;
    start(skill, inputs, true);
}

void SkillExecutor::useSkillTest(const std::shared_ptr<SkillVo>& skill,
                                 std::vector<SkillInputData> inputs) {
    if (!skill) return;
    start(skill, inputs, false);
}

void SkillExecutor::execute(SkillVo& skill, const BaseSkillEvent& event,
                            const std::vector<SkillInputData>& inputs) {
    if (!resources_) resources_ = &SkillResourcesManager::getInstance();
    if (SkillExecuteFunc* function = resources_->getFunction(event.type))
        function->execute(*this, skill, event, inputs);
}

void SkillExecutor::update(float deltaTime) {
    for (std::size_t i = currentSkillList.size(); i-- > 0;) {
        if (i >= currentSkillList.size()) continue;  // an event's executor shortened the list
        // Held for the step: an event's executor may take the skill out of the list.
        const std::shared_ptr<SkillVo> skill = currentSkillList[i];
        bool done = true;
        for (const auto& root : skill->skillProcessList) done = root->update(deltaTime) && done;
        if (!done || !isInProgress(*skill)) continue;
        fireInterruptEvents(*skill, true);
        resetTrees(*skill);
        removeFromList(*skill);
        if (currentSkillList.empty()) effects.clear();
    }
}

void SkillExecutor::fireInterruptEvents(SkillVo& skill, bool atEnd) {
    // By index: an event's executor may change the list.
    for (std::size_t i = 0; i < skill.excuteWhenInterrupt.size(); ++i) {
        SkillEffectProcess* process = skill.excuteWhenInterrupt[i];
        if (atEnd && !process->skillEvt->passTimeLine) continue;
        static const std::vector<SkillInputData> kNoInput;
        execute(skill, *process->skillEvt, process->inputDatas ? *process->inputDatas : kNoInput);
    }
}

void SkillExecutor::resetTrees(SkillVo& skill) {
    for (const auto& root : skill.skillProcessList) root->reset();
}

void SkillExecutor::removeFromList(const SkillVo& skill) {
    auto it = std::find_if(currentSkillList.begin(), currentSkillList.end(),
                           [&](const auto& entry) { return entry.get() == &skill; });
    if (it != currentSkillList.end()) currentSkillList.erase(it);
}

bool SkillExecutor::isInProgress(const SkillVo& skill) const {
    return std::any_of(currentSkillList.begin(), currentSkillList.end(),
                       [&](const auto& entry) { return entry.get() == &skill; });
}

void SkillExecutor::cancelSkill(SkillVo& skill, bool remove) {
    fireInterruptEvents(skill, false);
    resetTrees(skill);
    if (remove) removeFromList(skill);
}

std::vector<std::shared_ptr<SkillVo>> SkillExecutor::cancelAllCurrentSkill() {
    std::vector<std::shared_ptr<SkillVo>> cancelled = currentSkillList;
    for (auto it = cancelled.rbegin(); it != cancelled.rend(); ++it) cancelSkill(**it, false);
    currentSkillList.clear();
    effects.clear();
    return cancelled;
}

void SkillExecutor::forgetSkill(const SkillVo& skill) {
    removeFromList(skill);
}

void SkillExecutor::addFX(fx::Effect* effect) {
    if (effect) effects.emplace_back(effect);
}

void SkillExecutor::destroyFX(int32_t effectId) {
    for (std::size_t i = effects.size(); i-- > 0;) {
        fx::Effect* effect = effects[i].get();
        // An ended instance may already serve another use from the pool: not ours any more.
        if (effect == nullptr || effect->disposed || effect->isIdle()) {
            effects.erase(effects.begin() + static_cast<std::ptrdiff_t>(i));
        } else if (effect->effectID == effectId) {
            effects.erase(effects.begin() + static_cast<std::ptrdiff_t>(i));
            effect->dispose();
        }
    }
}

void SkillExecutor::setHitRecovery(float time, const SkillVo* skill) {
    if (time > 0) {
        setHR(time, skill, false);
    } else if (time == -1) {
        setHR(std::numeric_limits<float>::infinity(), skill, false);
    }
}

void SkillExecutor::setHR(float time, const SkillVo* locker, bool force) {
    if (skillMode != SkillCommonData::SKILL_MODE_NORMAL || actor == nullptr ||
        actor->ActCtrl == nullptr)
        return;
    actor->ActCtrl->setHitRecover(time, control::IActorCtrl::Locker::skill(locker), force, true);
}

void SkillExecutor::setAnimState(int state, bool isForce, const std::string& stateName) {
    if (actor == nullptr) return;
    actor->setAnimState(state);
    if (control::IActorCtrl* ctrl = actor->ActCtrl) {
        if (state == 70) {
            ctrl->setMoveAnimIndex(0);
            ctrl->setMoveAnimation(0, 0.2f);
        } else if (state == 0) {
            ctrl->setMoveAnimIndex(1);
            ctrl->setMoveAnimation(1, 0.2f);
        }
    }
    if (isForce && stateName != "none") actor->playAnim(stateName);
}

glm::vec3 SkillExecutor::getCasterPos() const {
    return actor ? actor->transform().position() : glm::vec3(0.0f);
}

SkillActionData SkillExecutor::genSkillActionData(const SkillEventDamage& event) const {
    SkillActionData data;
    data.hitBackPower = event.hitbackDis;
    data.hitRespon = event.hitRespons;
    if (!event.soundId.empty()) {
        const float pick =
            engine::Random::shared().range(0.0f, static_cast<float>(event.soundId.size()) - 0.001f);
        const auto index =
            std::min(static_cast<std::size_t>(std::max(pick, 0.0f)), event.soundId.size() - 1);
        data.soundId = event.soundId[index];
    }
    data.actDelay = event.actDelay;
    data.bloodDelay = event.dmgDelay;
    data.soundDelay = event.soundDelay;
    data.hitEffectDelay = event.hitEffectDelay;
    data.hitEffectId = event.hitEffectId;
    data.hitEffectPos = event.hitEffectOffset;
    data.shakeType = event.shakeType;
    data.shakeDelay = event.shakeDelay;
    data.shakeTime = event.shakeTime;
    data.shakePower = event.shakePower;
    data.shakeFreq = event.shakeFreq;
    data.timeScale = event.timeScale;
    data.timeScaleTime = event.timeScaleTime;
    data.timeScaleDelay = event.timeScaleDelay;
    return data;
}

}  // namespace combat
