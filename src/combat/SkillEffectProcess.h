#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "combat/SkillInputData.h"

namespace combat {

class BaseSkillEvent;
class SkillExecutor;
class SkillVo;

// The running state of one event node of one skill: a tree that mirrors the event tree. Each
// step it counts the event's start delay down (less the measured lag when the event is lag
// compensated and the game is online), fires the event `times` times, `interval` seconds
// apart (without end when the event is endless), and steps its children once its own start
// has passed. The events are shared and never changed; the trees are built when a skill binds
// its timeline and kept in a pool for the next skill of the same configuration.
class SkillEffectProcess {
public:
    // Hit-effect multipliers of a hit and of a critical hit.
    static constexpr float HIT_MUL = 1;
    static constexpr float CRIT_MUL = 2;

    // Binds a fresh tree to the event and builds one child per child event. Processes of
    // events fired at an interruption are listed in the skill's excuteWhenInterrupt,
    // descendants before their ancestor.
    void initEvt(SkillVo* skill, const BaseSkillEvent* event, SkillExecutor* executor);
    // Binds a pooled tree to another skill, listing the interruption processes in the same
    // order as initEvt does.
    void resetSkillVo(SkillVo* skill, SkillExecutor* executor);
    // The input of the current use, for the whole tree.
    void passInputData(const std::vector<SkillInputData>* datas);
    // One step; true when the event and all its children are done.
    bool update(float deltaTime);
    // Back to the start, for the whole tree.
    void reset();
    // Children first, then as reset, and unbound.
    void dispose();

    float timer = 0;
    float timesTimer = 0;
    int32_t exTimes = 0;
    float delayTime = 0;
    const BaseSkillEvent* skillEvt = nullptr;
    SkillVo* skillVo = nullptr;
    SkillExecutor* skillExecutor = nullptr;
    std::vector<std::unique_ptr<SkillEffectProcess>> childSpList;
    // The skill's input array of the current use; none before the first use.
    const std::vector<SkillInputData>* inputDatas = nullptr;

private:
    void bind(SkillVo* skill, SkillExecutor* executor);
};

}  // namespace combat
