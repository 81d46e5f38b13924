#pragma once

#include <glm/vec3.hpp>
#include <vector>

#include "combat/MagicSkillProcesser.h"
#include "combat/SkillExecuteFunc.h"

namespace actor {
class Actor;
}
namespace engine {
class Transform;
}
namespace fx {
class Effect;
}

namespace combat {

class SkillEventDamage;
class SkillEventEffect;
class SkillResourcesManager;

// Where an event's position type puts it (effectPosType, damagePosType, posType).
struct SKILL_POS_TYPE {
    static constexpr int32_t FIXED_POINT = 0;
    static constexpr int32_t CASTER = 1;
    static constexpr int32_t TARGET = 2;
    static constexpr int32_t CASTER_TO_TARGET = 3;
    static constexpr int32_t SERVER = 4;
    static constexpr int32_t TARGET_TO_TARGET = 5;
};

// The executors of the timeline's event types. Each is one object for the whole run, filed
// under its type in the skill resources' registry; none keeps anything of a use.
template <int32_t Type>
class SkillExecuteOf : public SkillExecuteFunc {
public:
    int32_t getType() const override { return Type; }
};

class SkillExecuteBasic final : public SkillExecuteOf<0> {
public:
    void execute(SkillExecutor& ect, SkillVo& skillVo, const BaseSkillEvent& skillEvt,
                 const std::vector<SkillInputData>& inputDatas) override;
};
class SkillExecuteAct final : public SkillExecuteOf<1> {
public:
    void execute(SkillExecutor& ect, SkillVo& skillVo, const BaseSkillEvent& skillEvt,
                 const std::vector<SkillInputData>& inputDatas) override;
};
class SkillExecuteTX final : public SkillExecuteOf<2> {
public:
    void execute(SkillExecutor& ect, SkillVo& skillVo, const BaseSkillEvent& skillEvt,
                 const std::vector<SkillInputData>& inputDatas) override;
};
class SkillExecuteDamage final : public SkillExecuteOf<3> {
public:
    void execute(SkillExecutor& ect, SkillVo& skillVo, const BaseSkillEvent& skillEvt,
                 const std::vector<SkillInputData>& inputDatas) override;
};
class SkillExecuteMagic final : public SkillExecuteOf<4> {
public:
    void execute(SkillExecutor& ect, SkillVo& skillVo, const BaseSkillEvent& skillEvt,
                 const std::vector<SkillInputData>& inputDatas) override;
};
class SkillExecuteBuff final : public SkillExecuteOf<5> {
public:
    void execute(SkillExecutor& ect, SkillVo& skillVo, const BaseSkillEvent& skillEvt,
                 const std::vector<SkillInputData>& inputDatas) override;
};
class SkillExecuteMove final : public SkillExecuteOf<7> {
public:
    void execute(SkillExecutor& ect, SkillVo& skillVo, const BaseSkillEvent& skillEvt,
                 const std::vector<SkillInputData>& inputDatas) override;
};
class SkillExecuteMusic final : public SkillExecuteOf<8> {
public:
    void execute(SkillExecutor& ect, SkillVo& skillVo, const BaseSkillEvent& skillEvt,
                 const std::vector<SkillInputData>& inputDatas) override;
};
class SkillExecuteCamera final : public SkillExecuteOf<9> {
public:
    void execute(SkillExecutor& ect, SkillVo& skillVo, const BaseSkillEvent& skillEvt,
                 const std::vector<SkillInputData>& inputDatas) override;
};
class SkillExecuteChangeModel final : public SkillExecuteOf<10> {
public:
    void execute(SkillExecutor& ect, SkillVo& skillVo, const BaseSkillEvent& skillEvt,
                 const std::vector<SkillInputData>& inputDatas) override;
};
class SkillExecuteActorEffect final : public SkillExecuteOf<11> {
public:
    void execute(SkillExecutor& ect, SkillVo& skillVo, const BaseSkillEvent& skillEvt,
                 const std::vector<SkillInputData>& inputDatas) override;
};
class SkillExecuteFullScreen final : public SkillExecuteOf<12> {
public:
    void execute(SkillExecutor& ect, SkillVo& skillVo, const BaseSkillEvent& skillEvt,
                 const std::vector<SkillInputData>& inputDatas) override;
};
class SkillExecuteCreatePosition final : public SkillExecuteOf<13> {
public:
    void execute(SkillExecutor& ect, SkillVo& skillVo, const BaseSkillEvent& skillEvt,
                 const std::vector<SkillInputData>& inputDatas) override;
};
class SkillExecuteSummon final : public SkillExecuteOf<16> {
public:
    void execute(SkillExecutor& ect, SkillVo& skillVo, const BaseSkillEvent& skillEvt,
                 const std::vector<SkillInputData>& inputDatas) override;
};
class SkillExecuteForewarning final : public SkillExecuteOf<17> {
public:
    void execute(SkillExecutor& ect, SkillVo& skillVo, const BaseSkillEvent& skillEvt,
                 const std::vector<SkillInputData>& inputDatas) override;
};
class SkillExecuteRecovery final : public SkillExecuteOf<19> {
public:
    void execute(SkillExecutor& ect, SkillVo& skillVo, const BaseSkillEvent& skillEvt,
                 const std::vector<SkillInputData>& inputDatas) override;
};

// The damage event's hit test: its centre and direction by damagePosType, then the single,
// circle or box test with the event's hit reaction.
SkillHit applyDamage(SkillExecutor& ect, const SkillEventDamage& event, const SkillInputData& input,
                     SkillVo& skillVo);
// The effect event's effect, placed by effectPosType; none when the caster shows no effects.
fx::Effect* doEffect(SkillExecutor& ect, const SkillEventEffect& event,
                     const std::vector<SkillInputData>& inputDatas);
// Where the damage event centres its test and which way it faces.
struct DamagePlace {
    glm::vec3 center{0.0f};
    glm::vec3 dir{0.0f, 0.0f, 1.0f};
};
DamagePlace damagePlace(actor::Actor& caster, const SkillEventDamage& event,
                        const SkillInputData& input);

// Turns the transform to face the direction; nothing for a zero direction.
void faceToward(engine::Transform& transform, glm::vec3 dir);

// Files one of each executor in the registry, for the types that have none yet.
void registerSkillExecutors(SkillResourcesManager& resources);

}  // namespace combat
