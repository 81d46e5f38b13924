#include "combat/SkillEffectProcess.h"

#include "actor/ActorInterpreter.h"
#include "combat/SkillEvents.h"
#include "combat/SkillExecutor.h"
#include "combat/SkillVo.h"

namespace combat {

namespace {
const std::vector<SkillInputData> kNoInput;
}

void SkillEffectProcess::bind(SkillVo* skill, SkillExecutor* executor) {
    skillVo = skill;
    skillExecutor = executor;
}

void SkillEffectProcess::initEvt(SkillVo* skill, const BaseSkillEvent* event,
                                 SkillExecutor* executor) {
    bind(skill, executor);
    skillEvt = event;
    delayTime = event->time;
    exTimes = event->times;
    childSpList.reserve(event->childrenEvents.size());
    for (const auto& child : event->childrenEvents) {
        auto process = std::make_unique<SkillEffectProcess>();
        process->initEvt(skill, child.get(), executor);
        childSpList.push_back(std::move(process));
    }
    if (event->executeWhenInter && skill) skill->excuteWhenInterrupt.push_back(this);
}

void SkillEffectProcess::resetSkillVo(SkillVo* skill, SkillExecutor* executor) {
    bind(skill, executor);
    for (auto& child : childSpList) child->resetSkillVo(skill, executor);
    if (skillEvt->executeWhenInter && skill) skill->excuteWhenInterrupt.push_back(this);
}

void SkillEffectProcess::passInputData(const std::vector<SkillInputData>* datas) {
    inputDatas = datas;
    for (auto& child : childSpList) child->passInputData(datas);
}

bool SkillEffectProcess::update(float deltaTime) {
    const BaseSkillEvent& event = *skillEvt;
    if (event.passTimeLine) return true;
    timer += deltaTime;
    timesTimer -= deltaTime;
    float lag = 0;
    if (event.lagCompensation && actor::ActorInterpreter::mode() != 0)
        lag = actor::ActorInterpreter::serverLagFix();
    if (timer <= delayTime - lag) return false;
    if (timesTimer <= 0 && (exTimes > 0 || event.endLess)) {
        exTimes -= 1;
        timesTimer = event.interval;
        if (skillExecutor && skillVo)
            skillExecutor->execute(*skillVo, event, inputDatas ? *inputDatas : kNoInput);
    }
    bool finished = exTimes < 1;
    for (auto& child : childSpList) finished = child->update(deltaTime) && finished;
    return finished && !event.endLess;
}

void SkillEffectProcess::reset() {
    timer = 0;
    timesTimer = 0;
    exTimes = skillEvt ? skillEvt->times : 0;
    for (auto& child : childSpList) child->reset();
}

void SkillEffectProcess::dispose() {
    for (auto& child : childSpList) child->dispose();
    timer = 0;
    timesTimer = 0;
    exTimes = skillEvt ? skillEvt->times : 0;
    skillVo = nullptr;
    skillExecutor = nullptr;
    inputDatas = nullptr;
}

}  // namespace combat
