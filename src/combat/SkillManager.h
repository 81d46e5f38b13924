#pragma once

#include <cstdint>
#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <vector>

#include "combat/ISkillManager.h"
#include "combat/SkillExecutor.h"
#include "combat/SkillVo.h"

namespace actor {
class AbstractActor;
}

namespace combat {

// An actor's skill set: its skills by the template's slot, the button slots in use, the
// cool-downs, the combo chain state and the cancel window, and the decision how a use request
// is carried out: at once without a server, or sent to the server and played when the server
// echoes it. It owns the actor's timeline runner. Main thread only.
class SkillManager : public ISkillManager {
public:
    // The template of a bare timeline's skill (loadSkillTmp).
    static constexpr int32_t TMP_SKILL_TPL = 10101;

    SkillManager() = default;
    ~SkillManager() override;
    SkillManager(const SkillManager&) = delete;
    SkillManager& operator=(const SkillManager&) = delete;

    void init(actor::Actor* owner) override;
    // The executor's mode: 1 normal, 2 remote (players whose hits come from the server).
    void setMode(int32_t mode) override { executor.skillMode = mode; }

    // A new skill of the template, not placed in the list.
    std::shared_ptr<SkillVo> loadSkill(std::shared_ptr<const data::TplSkill> row,
                                       bool useCachedProcess, bool useCachedInfo,
                                       bool initRefSkill);
    // A skill of template TMP_SKILL_TPL that plays the configuration configId.
    std::shared_ptr<SkillVo> loadSkillTmp(int32_t configId);
    // Places the skill at its template's slot (slot_num - 1): an entry there is marked trash
    // and replaced; beyond the end empty entries fill the gap; without a slot it is appended.
    SkillVo* addSkill(std::shared_ptr<const data::TplSkill> row, bool enable) override;
    SkillVo* replaceSkill(std::shared_ptr<const data::TplSkill> row, int32_t index) override;
    SkillVo* getDefaultSkill();
    SkillVo* getSkillAt(int32_t index) override;
    SkillVo* getSkillByIndex(int32_t slot) override;
    int32_t getSkillLength() const override { return static_cast<int32_t>(skillList.size()); }
    void setInUseIndex(std::vector<int32_t> indices) override { inUseSkill = std::move(indices); }
    // An entry of that id, else the first chain member of that id, else none.
    SkillVo* getSkillBySkillId(int32_t skillId) override;
    SkillVo* getAppendSkillBySkillId(int32_t skillId) override;
    // The usable entry of the smallest slot_idx (below 99999); none when none is usable.
    SkillVo* getCanUseSkill();
    // The first usable skill that is no combo and not excepted: from the hand-up list when it
    // has ids (only from it then), else from the skill list.
    SkillVo* getCanUseSkillExcept(const std::vector<const SkillVo*>& exceptions);
    // The ids automatic play prefers, ";"-separated.
    void SetHandupSkillList(const std::string& text);
    void clearSkillList() override;
    void dispose() override { clearSkillList(); }

    void attemptUseSkill(ISkillVo* skill, const std::vector<SkillInputData>& inputData) override;
    void useSkill(ISkillVo* skill, const std::vector<SkillInputData>& inputData,
                  bool isForcedAnim) override;
    // Plays the skill with a one-entry input, without cool-down, notices or messages.
    void useSkillTest(SkillVo& skill, actor::AbstractActor* target, glm::vec3 position);
    // A one-entry input: the target and the aimed point.
    static std::vector<SkillInputData> initTargets(actor::AbstractActor* target,
                                                   glm::vec3 position);
    // Plays the skills (or bare configurations) of the ids one after another on the caster,
    // aimed at the target, each after the previous one's cancel time; a routine on the clock
    // that stops when the caster is gone.
    static void playSkillQueue(std::vector<int32_t> ids, actor::Actor* caster,
                               actor::AbstractActor* target);
    // Cancels everything in progress (the run-on-interrupt events fire), stops the drift and
    // frees a hit recovery held by a skill.
    void forceInterrupt() override;
    // Cancel window, cool-downs, the timelines, then the combo window.
    void update(float deltaTime) override;

    actor::Actor* actor() const { return _actor; }

    // What every frame's update reads comes first, with the executor's list of skills in
    // progress right after: one or two cache lines of the manager instead of three.
    // A queued skill may cut into the current one only when this is 0 or less.
    float skillCancelTime = 0;
    float comboTimer = 0;
    int32_t comboIndex = 0;

private:
    // Whether a skill of the list may be cooling down: set when one has its cool-down set,
    // cleared by the frame that finds none counting down. While it is clear the frame reads
    // none of the skills.
    bool coolDownsMayRun_ = false;

public:
    SkillExecutor executor;
    // Shared, so that whoever keeps a skill (automatic play) keeps it past its replacement.
    // Changed through the functions above only: they tell each skill whether it is listed.
    std::vector<std::shared_ptr<SkillVo>> skillList;
    std::vector<int32_t> inUseSkill{defaultIndex.begin(), defaultIndex.end()};
    std::vector<int32_t> handUpSkillList;

private:
    friend class SkillVo;

    // The skill takes or leaves a place in the list (null is ignored).
    void list(SkillVo* skill);
    static void unlist(SkillVo* skill);
    // The skill the press plays, moving the combo state on.
    SkillVo* chooseComboStep(SkillVo& pressed, float lag);
    // The combo window that opens while chain step `step` plays.
    static float comboWindow(const SkillVo& pressed, std::size_t step, float lag);

    actor::Actor* _actor = nullptr;
};

}  // namespace combat
