#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "combat/SkillInputData.h"
#include "engine/PerRun.h"
#include "foundation/HandlerList.h"

namespace actor {
class Actor;
}
namespace data {
struct TplSkill;
}

namespace combat {

// Constants shared by the skill subsystem: the executor modes (normal, and remote players
// whose hits come from the server) and the flag types of area events.
struct SkillCommonData {
    static constexpr int32_t SKILL_MODE_NORMAL = 1;
    static constexpr int32_t SKILL_MODE_REMOTE = 2;
    static constexpr int32_t FLAG_TYPE_ENEMY = 1;
    static constexpr int32_t FLAG_TYPE_FRIEND = 2;
};

// One skill of an actor as the actors and the game data reach it.
class ISkillVo {
public:
    virtual ~ISkillVo() = default;
    // The template id; 0 marks an empty skill.
    virtual int32_t skillId() const { return 0; }
    virtual bool enabled() const { return true; }
    virtual void enabled(bool value) {}
    // The seconds of cool-down left.
    virtual float getCD() const { return 0; }
    // The cool-down: ms / divisor seconds.
    virtual void setCD(int32_t ms, int32_t divisor) {}
    // Stores the remaining cool-down in seconds and notifies the skill's cool-down listener.
    virtual void setCDTime(float seconds) {}
    // The template's cast type: 0 stops the caster's movement when a server-echoed use
    // plays; 1 and 2 do not break a collection and keep an invisible caster hidden; 2 is
    // never usable by request.
    virtual int32_t getCastType() const { return 0; }
};

// An actor's skills as the actors and the game data reach them. The actor makes its manager
// through create; the skills subsystem installs the maker at start-up. Without a maker (or
// without a runtime) an actor has no skills.
class ISkillManager {
public:
    using Slot = engine::InstalledMaker<ISkillManager, std::unique_ptr<ISkillManager>()>;
    using Maker = Slot::Maker;

    // The button slots' list indices of an actor without a temporary skill set.
    static constexpr std::array<int32_t, 7> defaultIndex{0, 1, 2, 3, 4, 5, 6};
    // Executor modes.
    static constexpr int32_t SKILL_MODE_NORMAL = SkillCommonData::SKILL_MODE_NORMAL;
    static constexpr int32_t SKILL_MODE_REMOTE = SkillCommonData::SKILL_MODE_REMOTE;

    static std::unique_ptr<ISkillManager> create() { return Slot::make(); }
    static void Implement(Maker maker) { Slot::set(std::move(maker)); }

    virtual ~ISkillManager() = default;

    // The defaults hold no skill.
    virtual void init(actor::Actor* actor) {}
    virtual void setMode(int32_t mode) {}
    virtual void clearSkillList() {}
    // Places the skill of the template at its slot; none for no template.
    virtual ISkillVo* addSkill(std::shared_ptr<const data::TplSkill> tpl, bool enable) {
        return nullptr;
    }
    // Puts the skill of the template at list index `index`; none for no template.
    virtual ISkillVo* replaceSkill(std::shared_ptr<const data::TplSkill> tpl, int32_t index) {
        return nullptr;
    }
    // The list entry at `index`; none for an empty entry or outside the list.
    virtual ISkillVo* getSkillAt(int32_t index) { return nullptr; }
    // The skill of a button slot (through the in-use slots), or none.
    virtual ISkillVo* getSkillByIndex(int32_t slot) { return nullptr; }
    virtual int32_t getSkillLength() const { return 0; }
    virtual void setInUseIndex(std::vector<int32_t> indices) {}
    virtual ISkillVo* getSkillBySkillId(int32_t skillId) { return nullptr; }
    // The skill, or a new enabled one of that template when the actor has none.
    virtual ISkillVo* getAppendSkillBySkillId(int32_t skillId) { return nullptr; }
    // A request to use the skill with its input: played at once offline, sent to the server
    // online.
    virtual void attemptUseSkill(ISkillVo* skill, const std::vector<SkillInputData>& inputData) {}
    // Plays the skill with its inputs at once (a server-echoed use, or an offline request);
    // isForcedAnim forces the first animation.
    virtual void useSkill(ISkillVo* skill, const std::vector<SkillInputData>& inputData,
                          bool isForcedAnim) {}
    // Breaks off the skills in progress at once (a lock, a hit that interrupts).
    virtual void forceInterrupt() {}
    virtual void update(float deltaTime) {}
    virtual void dispose() {}

    // Raised with the pressed skill of every request that goes on, and with the skill of
    // every use that starts playing.
    foundation::HandlerList<void(ISkillVo*)> SKILL_ATTEMPT_USE;
    foundation::HandlerList<void(ISkillVo*)> SKILL_USED;
};

}  // namespace combat
