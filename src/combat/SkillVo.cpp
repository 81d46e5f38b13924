#include "combat/SkillVo.h"

#include <algorithm>
#include <deque>
#include <unordered_map>

#include "actor/AbstractActor.h"
#include "actor/ActorVo.h"
#include "combat/SkillEffectProcess.h"
#include "combat/SkillExecutor.h"
#include "combat/SkillInfo.h"
#include "combat/SkillManager.h"
#include "combat/SkillResourcesManager.h"
#include "engine/PerRun.h"
#include "foundation/StringUtils.h"
#include "scene/SceneDataManager.h"

namespace combat {

namespace {

// Process trees handed back by disposed skills, by configuration, for the next skill of the
// same configuration. Each list keeps the configuration it mirrors: after a reload has
// replaced that configuration, its old lists are dropped instead of reused.
struct SkillProcessPool {
    struct Entry {
        std::shared_ptr<const SkillInfo> info;
        std::vector<std::unique_ptr<SkillEffectProcess>> list;
    };
    std::unordered_map<int32_t, std::deque<Entry>> skillProcessPool;
};

SkillProcessPool& pool() {
    return engine::perRun<SkillProcessPool>();
}

}  // namespace

SkillVo::SkillVo() = default;
SkillVo::~SkillVo() = default;

void SkillVo::initializeVO(std::shared_ptr<const data::TplSkill> row, SkillExecutor* executor,
                           bool useCachedProcess, bool useCachedInfo, bool initRefSkill) {
    coolDown = 0;
    tpl = std::move(row);
    if (!tpl) return;
    _skillId = tpl->id;
    castType = tpl->cast_type;
    if (initRefSkill) {
        const std::vector<int32_t> ids =
            foundation::StringUtils::splitToInt(tpl->ref_skill, foundation::StringUtils::SEP_line);
        if (!ids.empty()) {
            refSkillList.assign(1, this);
            _refMembers.clear();
            for (int32_t id : ids) {
                auto member = std::make_shared<SkillVo>();
                member->initializeVO(data::CTplSkill::GetTpl(id), executor, useCachedProcess,
                                     useCachedInfo, false);
                member->combo = true;
                refSkillList.push_back(member.get());
                _refMembers.push_back(std::move(member));
            }
            combo = true;
        }
    }
    initializeConfig(tpl->config_id, executor, useCachedProcess, useCachedInfo);
}

void SkillVo::initializeConfig(int32_t configId, SkillExecutor* executor, bool useCachedProcess,
                               bool /*useCachedInfo*/) {
    if (configId == 0 || executor == nullptr) return;
    _executor = executor;
    if (useCachedProcess) {
        std::deque<SkillProcessPool::Entry>& queue = pool().skillProcessPool[configId];
        const std::shared_ptr<const SkillInfo> current =
            SkillResourcesManager::getInstance().getSkillConfigShared(configId);
        while (!queue.empty()) {
            SkillProcessPool::Entry entry = std::move(queue.front());
            queue.pop_front();
            if (!current || entry.info != current) continue;  // mirrors a replaced timeline
            skillInfo = current;
            skillProcessList = std::move(entry.list);
            excuteWhenInterrupt.clear();
            for (const auto& process : skillProcessList) process->resetSkillVo(this, executor);
            return;
        }
    }
    initializeSkillProcess(executor, configId);
}

void SkillVo::initializeSkillProcess(SkillExecutor* executor, int32_t configId) {
    _executor = executor;
    skillInfo = SkillResourcesManager::getInstance().getSkillConfigShared(configId);
    skillProcessList.clear();
    excuteWhenInterrupt.clear();
    if (!skillInfo) return;
    skillProcessList.reserve(skillInfo->rootEventList.size());
    for (const auto& root : skillInfo->rootEventList) {
        auto process = std::make_unique<SkillEffectProcess>();
        process->initEvt(this, root.get(), executor);
        skillProcessList.push_back(std::move(process));
    }
}

void SkillVo::passInputData(std::vector<SkillInputData> datas) {
    inputDatas = std::move(datas);
    for (const auto& process : skillProcessList) process->passInputData(&inputDatas);
}

bool SkillVo::getCanUse(const actor::AbstractActor* actor) const {
    if (castType == 2) return false;
    if (actor && actor->actorVo && tpl && actor->actorVo->mp < tpl->mp) return false;
    if (scene::SceneDataManager::Instance().forbidSkill(_skillId)) return false;
    return coolDown <= 0 && _enabled;
}

void SkillVo::setCD(int32_t ms, int32_t divisor) {
    SkillVo::setCDTime(divisor != 0 ? static_cast<float>(ms) / static_cast<float>(divisor) : 0);
}

void SkillVo::setCDTime(float seconds) {
    coolDown = seconds;
    if (lister_ != nullptr) lister_->coolDownsMayRun_ = true;
    CD_REFRESH.fire(*this);
}

float SkillVo::getCDPercent() const {
    if (!tpl || tpl->cd <= 0) return 0;
    return std::clamp(coolDown * 1000.0f / static_cast<float>(tpl->cd), 0.0f, 1.0f);
}

void SkillVo::dispose() {
    if (_executor) _executor->forgetSkill(*this);
    for (const auto& process : skillProcessList) process->dispose();
    excuteWhenInterrupt.clear();
    if (!skillProcessList.empty() && skillInfo) {
        pool().skillProcessPool[skillInfo->skillConfigId].push_back(
            {skillInfo, std::move(skillProcessList)});
    }
    skillProcessList.clear();
    // The chain's members are this skill's own.
    for (const auto& member : _refMembers) member->dispose();
    _refMembers.clear();
    refSkillList.clear();
    CD_REFRESH.clear();
}

}  // namespace combat
