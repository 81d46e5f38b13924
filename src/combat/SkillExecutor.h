#pragma once

#include <cstdint>
#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <vector>

#include "combat/ISkillManager.h"
#include "combat/SkillActionData.h"
#include "combat/SkillInputData.h"
#include "engine/Ref.h"

namespace actor {
class Actor;
}
namespace fx {
class Effect;
}

namespace combat {

class BaseSkillEvent;
class SkillEventDamage;
class SkillResourcesManager;
class SkillVo;

// The timeline runner of one actor, owned by its skill manager. Each frame it steps the
// timelines of the skills in progress, hands every fired event to the executor registered for
// the event's type, ends the skills whose timelines are done (firing their run-at-end events)
// and, at an interruption, cancels them, firing their run-on-interrupt events. It also offers
// the type executors the hit recovery, the animation state, the list of spawned effects and
// the hit-reaction record of a damage event.
//
// A skill is in progress at most once: using it again while it runs interrupts it first (its
// run-on-interrupt events fire, its timelines restart), so one entry steps its timelines once
// a frame. Main thread only.
class SkillExecutor {
public:
    void init(actor::Actor* owner);

    // Starts a use: the first action event plays its animation anew when forceAnimation; the
    // cool-down becomes the first input entry's cd in seconds (CD_REFRESH fires).
    void useSkill(const std::shared_ptr<SkillVo>& skill, std::vector<SkillInputData> inputs,
                  bool forceAnimation);
    // Starts a scripted or preview use: no cool-down, no notice.
    void useSkillTest(const std::shared_ptr<SkillVo>& skill, std::vector<SkillInputData> inputs);
    // Hands a fired event to the executor of its type; nothing for a type without one.
    void execute(SkillVo& skill, const BaseSkillEvent& event,
                 const std::vector<SkillInputData>& inputs);
    // One frame, from the skill manager.
    void update(float deltaTime);
    // Fires the skill's run-on-interrupt events and restarts its timelines; `remove` also
    // takes it out of the skills in progress.
    void cancelSkill(SkillVo& skill, bool remove);
    // Cancels every skill in progress, the last started first, and empties the lists of
    // skills and effects; the cancelled skills are returned.
    std::vector<std::shared_ptr<SkillVo>> cancelAllCurrentSkill();
    // Takes the skill out of the skills in progress without firing anything (it is disposed).
    void forgetSkill(const SkillVo& skill);
    bool isInProgress(const SkillVo& skill) const;

    // Spawned effects of the current skills; not owned.
    void addFX(fx::Effect* effect);
    // Removes and disposes the listed effect of that id, and drops entries whose effect has
    // ended or gone.
    void destroyFX(int32_t effectId);

    // time > 0: the hit recovery held by the skill; exactly -1: held without end; else nothing.
    void setHitRecovery(float time, const SkillVo* skill);
    // Only in the normal mode: the actor's movement controller's hit recovery.
    void setHR(float time, const SkillVo* locker, bool force);
    // The actor's animation state; 70 (idle) and 0 also set the movement animation; with
    // isForce the named animation state plays at once (unless it is "none").
    void setAnimState(int state, bool isForce, const std::string& stateName);
    glm::vec3 getCasterPos() const;
    SkillActionData genSkillActionData(const SkillEventDamage& event) const;

    actor::Actor* actor = nullptr;
    // SkillCommonData::SKILL_MODE_NORMAL or SKILL_MODE_REMOTE.
    int32_t skillMode = SkillCommonData::SKILL_MODE_NORMAL;
    // Set by each use; the first action event of the use consumes it.
    bool forceFirstAnim = false;
    // In start order.
    std::vector<std::shared_ptr<SkillVo>> currentSkillList;
    std::vector<engine::Ref<fx::Effect>> effects;

private:
    void start(const std::shared_ptr<SkillVo>& skill, std::vector<SkillInputData>& inputs,
               bool withCoolDown);
    // Fires the skill's processes listed for an interruption (only the run-at-end ones when
    // atEnd), in list order.
    void fireInterruptEvents(SkillVo& skill, bool atEnd);
    void resetTrees(SkillVo& skill);
    void removeFromList(const SkillVo& skill);

    SkillResourcesManager* resources_ = nullptr;
};

}  // namespace combat
