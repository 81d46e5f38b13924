#pragma once

namespace combat {

// One of an actor's skills, as far as the global game data reaches it.
class SkillVo {
public:
    virtual ~SkillVo() = default;
    // Stores the remaining cool-down in seconds and notifies the skill's cool-down listener.
    virtual void setCDTime(float seconds) = 0;
};

// An actor's skills.
class SkillManager {
public:
    virtual ~SkillManager() = default;
    // The skill, or none.
    virtual SkillVo* getSkillBySkillId(int skillId) = 0;
};

}  // namespace combat
