#pragma once

#include <cstdint>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <string>
#include <vector>

#include "combat/SkillActionData.h"

namespace combat {

class SkillFileReader;
class SkillInfo;

// The event type numbers of the skill file; each decides the event's class and payload.
struct SkillEventType {
    static constexpr int32_t MISC = 0;
    static constexpr int32_t ACTION = 1;
    static constexpr int32_t EFFECT = 2;
    static constexpr int32_t DAMAGE = 3;
    static constexpr int32_t MAGIC = 4;
    static constexpr int32_t BUFF = 5;
    static constexpr int32_t STATE = 6;
    static constexpr int32_t MOVEMENT = 7;
    static constexpr int32_t SOUND = 8;
    static constexpr int32_t CAMERA = 9;
    static constexpr int32_t MODEL = 10;
    static constexpr int32_t ACTOR_FX = 11;
    static constexpr int32_t FSFX = 12;
    static constexpr int32_t POS = 13;
    static constexpr int32_t SPECIAL = 14;
    static constexpr int32_t FLOW = 15;
    static constexpr int32_t SUMMON = 16;
    static constexpr int32_t WARNING = 17;
    static constexpr int32_t CLEAR_EFFECT = 18;
    static constexpr int32_t RECOVERY = 19;
    static constexpr int32_t GATHER = 20;
    static constexpr int32_t DIR_MOVEMENT = 21;
    static constexpr int32_t EFFECT_SPRITE = 22;
    static constexpr int32_t COUNT = 23;
};

// One node of a skill's timeline: when it starts (from its parent's start), how often it
// fires, how it behaves at an interruption, and its children. The tree is read once from the
// skill file and shared, read-only, by every actor that plays the skill; the running state
// lives in SkillEffectProcess.
class BaseSkillEvent {
public:
    // Deeper trees are a malformed file (a bound on the reader's recursion).
    static constexpr int kMaxDepth = 64;
    // The fewest bytes an event can take in the file (an endless event with a one-byte name,
    // no payload and no children).
    static constexpr int32_t kMinBytes = 37;

    explicit BaseSkillEvent(int32_t eventType) : type(eventType) {}
    virtual ~BaseSkillEvent() = default;
    BaseSkillEvent(const BaseSkillEvent&) = delete;
    BaseSkillEvent& operator=(const BaseSkillEvent&) = delete;

    // Reads the type number and makes an event of its class with its defaults; none when the
    // number has no class (the reader then fails).
    static std::unique_ptr<BaseSkillEvent> readSkillEvent(SkillFileReader& reader);
    // The header, the payload and the children (depth counts from 1 at the root).
    void deserialize(SkillFileReader& reader, int depth);
    // The type's own fields; the base has none.
    virtual void deserializeType(SkillFileReader& reader) {}

    SkillInfo* skillInfo = nullptr;
    BaseSkillEvent* parent = nullptr;
    // The node's name in the authoring graph; not used by the game.
    std::string name = "Node";
    float time = 0;
    int32_t type = 0;
    float interval = 0;
    int32_t times = 1;
    bool executeWhenInter = false;
    bool passTimeLine = false;
    bool endLess = false;
    bool lagCompensation = false;
    std::vector<std::unique_ptr<BaseSkillEvent>> childrenEvents;
};

// 0: hit recovery, a screen shake and a time-scale change.
class SkillEventMisc : public BaseSkillEvent {
public:
    SkillEventMisc() : BaseSkillEvent(SkillEventType::MISC) {}
    void deserializeType(SkillFileReader& reader) override;
    float hitRecoveryTime = 0;
    int32_t shakeType = 0;
    float shakeTime = 0;
    float shakePower = 0;
    float shakeFreq = 0;
    float timeScale = 1;
    float timeScaleTime = 0;
};

// 1: an animation of the caster, with its recovery, cancel and combo windows.
class SkillEventAction : public BaseSkillEvent {
public:
    SkillEventAction() : BaseSkillEvent(SkillEventType::ACTION) {}
    void deserializeType(SkillFileReader& reader) override;
    int32_t actState = 11;
    std::string actName = "Base Layer.attack1";
    bool forceAnim = false;
    bool turnToTarget = false;
    float turnToTargetTime = 1;
    float hitRecoveryTime = 0;
    float skillCancelTime = 0;
    float comboWaitTime = 0;
};

// 2: a visual effect.
class SkillEventEffect : public BaseSkillEvent {
public:
    SkillEventEffect() : BaseSkillEvent(SkillEventType::EFFECT) {}
    void deserializeType(SkillFileReader& reader) override;
    int32_t effectSrcId = 101;
    int32_t effectPosType = 0;
    bool isBind = false;
    glm::vec3 fxPos{0.0f};
    float effectTime = 1;
    std::string mountAnchor;
};

// 3: a hit test with its damage phase and the hit reaction it gives.
class SkillEventDamage : public BaseSkillEvent {
public:
    SkillEventDamage() : BaseSkillEvent(SkillEventType::DAMAGE) {}
    void deserializeType(SkillFileReader& reader) override;
    int32_t damageType = 0;
    int32_t damagePosType = 0;
    glm::vec3 damagePosOffset{0.0f};
    int32_t dmgPhase = 0;
    int32_t flag = 1;
    float dmgDelay = 0;
    float actDelay = 0;
    float hitbackDis = 0;
    int32_t hitRespons = 0;
    float timeScale = 1;
    float timeScaleTime = 0;
    float timeScaleDelay = 0;
    bool isSelfCenter = false;
    float width = 0;
    float length = 0;
    float height = 0;
    int32_t hitEffectId = 0;
    glm::vec3 hitEffectOffset{0.0f};
    float hitEffectDelay = 0;
    int32_t shakeType = 0;
    float shakeTime = 0;
    float shakePower = 0;
    float shakeFreq = 0;
    float shakeDelay = 0;
    float soundDelay = 0;
    std::vector<std::string> soundId;
};

// The special behaviour of a projectile of magic type 4 (SPECIAL).
class BaseFXFunc {
public:
    BaseFXFunc(int32_t funcType, std::string funcName)
        : type(funcType), name(std::move(funcName)) {}
    virtual ~BaseFXFunc() = default;
    virtual void deserializeType(SkillFileReader& reader) {}
    int32_t type = 0;
    std::string name;
};

// The chain lightning: each further link starts this much later.
class ChainLightingFunc : public BaseFXFunc {
public:
    static constexpr int32_t TYPE = 2;
    ChainLightingFunc() : BaseFXFunc(TYPE, "ChainLighting") {}
    void deserializeType(SkillFileReader& reader) override;
    float clightningChainPlayDelay = 0;
};

// The trap: no fields of its own.
class TrapFunc : public BaseFXFunc {
public:
    static constexpr int32_t TYPE = 1;
    TrapFunc() : BaseFXFunc(TYPE, "Trap") {}
};

// 4: a projectile.
class SkillEventMagic : public BaseSkillEvent {
public:
    // Magic types, and the special kinds of type 4.
    static constexpr int32_t IN_PLACE = 0;
    static constexpr int32_t TRACKING = 1;
    static constexpr int32_t STRAIGHT = 2;
    static constexpr int32_t PARABOLA = 3;
    static constexpr int32_t SPECIAL = 4;
    static constexpr int32_t TRAP = 1;
    static constexpr int32_t CHAIN_LIGHTNING = 2;

    SkillEventMagic() : BaseSkillEvent(SkillEventType::MAGIC) {}
    void deserializeType(SkillFileReader& reader) override;
    int32_t dmgPhase = 0;
    int32_t effectPosType = 0;
    bool bind = false;
    float deltaTime = 2;
    int32_t magicType = 0;
    int32_t spType = 1;
    int32_t effectResId = 0;
    int32_t hitFxResId = 0;
    int32_t endFxResId = 0;
    glm::vec3 startLocalPos{0.0f};
    float startLocalAngle = 0;
    float randomPos = 0;
    float speed = 0;
    float acceleration = 0;
    float preHitDis = 0;
    bool destoryOnHit = false;
    float turnRate = 0;
    glm::vec3 twistDir{0.0f};
    glm::vec3 twistDirRand{0.0f};
    SkillActionData skillActionData;
    bool shakeOnHit = false;
    float delayTime = 0;
    bool skillDelayDamage = false;
    float damageDelay = 0;
    int32_t damageTimes = 1;
    float damageInterval = 0;
    bool skillHitDamage = false;
    bool skillRunDamage = false;
    float runDamageInterval = 0.05f;
    float dmgRange = 0;
    float trailRange = 0;
    float trailHeight = 0;
    bool aoe = false;
    std::unique_ptr<BaseFXFunc> bf;
    std::vector<std::string> soundId;
    float soundTime = 0;
    std::vector<std::string> hitSoundId;
};

// 5: a buff given to the caster or to the targets in an area.
class SkillEventBuff : public BaseSkillEvent {
public:
    // The first int32 of the current layout; any other value is the buffId of the older one.
    static constexpr int32_t VERSION_MARKER = -100000;
    SkillEventBuff() : BaseSkillEvent(SkillEventType::BUFF) {}
    void deserializeType(SkillFileReader& reader) override;
    int32_t buffId = 0;
    int32_t damageType = 0;
    float width = 0;
    float length = 0;
    float height = 0;
    int32_t damagePosType = 0;
    bool isSelf = false;
};

// 6: fight states switched on or off.
class SkillEventState : public BaseSkillEvent {
public:
    SkillEventState() : BaseSkillEvent(SkillEventType::STATE) {}
    void deserializeType(SkillFileReader& reader) override;
    std::vector<int32_t> states;
    std::vector<bool> isOn;
};

// 7: a drift of the caster.
class SkillEventMovement : public BaseSkillEvent {
public:
    SkillEventMovement() : BaseSkillEvent(SkillEventType::MOVEMENT) {}
    void deserializeType(SkillFileReader& reader) override;
    bool useTpl = false;
    float driftDis = 0;
    float driftTime = 0;
    float driftPow = 1;
    int32_t dirType = 0;
    glm::vec3 driftDir{0.0f};
};

// 8: a sound, with the probability (0 to 1) that it plays.
class SkillEventSound : public BaseSkillEvent {
public:
    SkillEventSound() : BaseSkillEvent(SkillEventType::SOUND) {}
    void deserializeType(SkillFileReader& reader) override;
    float soundChance = 1;
    std::vector<std::string> soundId;
};

// 9: a camera change: 0 field of view, 1 distance, 2 damping.
class SkillEventCamera : public BaseSkillEvent {
public:
    SkillEventCamera() : BaseSkillEvent(SkillEventType::CAMERA) {}
    void deserializeType(SkillFileReader& reader) override;
    int32_t cameraType = 0;
    float fov = 0;
    float dis = 0;
    float damping = 0;
};

// 10: a model change.
class SkillEventModel : public BaseSkillEvent {
public:
    SkillEventModel() : BaseSkillEvent(SkillEventType::MODEL) {}
    void deserializeType(SkillFileReader& reader) override;
    int32_t modelId = 0;
    int32_t targetType = 0;
};

// 11: a material effect on an actor: 0 a flash, 1 a flow, 2 a rim.
class SkillEventActorFX : public BaseSkillEvent {
public:
    SkillEventActorFX() : BaseSkillEvent(SkillEventType::ACTOR_FX) {}
    void deserializeType(SkillFileReader& reader) override;
    int32_t targetType = 0;
    int32_t rfxType = 0;
    glm::vec4 fxColor{0.0f};
    float fxTime = 0;
    float fxPower = 0;
    int32_t fxTimes = 0;
    std::string fxTex = "Flow_light";
    float fxSpeed = 0;
    float fxInter = 0;
};

// 12: a full-screen effect.
class SkillEventFSFX : public BaseSkillEvent {
public:
    SkillEventFSFX() : BaseSkillEvent(SkillEventType::FSFX) {}
    void deserializeType(SkillFileReader& reader) override;
    int32_t fsType = 0;
    glm::vec4 sceneColor{0.0f};
    float sceneTime = 0;
    float sceneMidTime = 0;
    float frequency = 0;
    float amount = 1;
    float centerOffset = 0;
};

// 13: random positions, with an optional warning.
class SkillEventPos : public BaseSkillEvent {
public:
    SkillEventPos() : BaseSkillEvent(SkillEventType::POS) {}
    void deserializeType(SkillFileReader& reader) override;
    int32_t randPosType = 0;
    int32_t posNum = 0;
    float range = 0;
    bool warning = false;
    int32_t waringType = 0;
};

// 14: a hard-coded special behaviour.
class SkillEventSpecial : public BaseSkillEvent {
public:
    SkillEventSpecial() : BaseSkillEvent(SkillEventType::SPECIAL) {}
    void deserializeType(SkillFileReader& reader) override;
    int32_t codeId = 0;
};

// 15: a pure grouping node.
class SkillEventFlow : public BaseSkillEvent {
public:
    SkillEventFlow() : BaseSkillEvent(SkillEventType::FLOW) {}
};

// 16: a summoned monster.
class SkillEventSummon : public BaseSkillEvent {
public:
    SkillEventSummon() : BaseSkillEvent(SkillEventType::SUMMON) {}
    void deserializeType(SkillFileReader& reader) override;
    int32_t monsterID = 0;
    int32_t posType = 0;
    glm::vec3 posOffset{0.0f};
};

// 17: a ground warning.
class SkillEventWarning : public BaseSkillEvent {
public:
    SkillEventWarning() : BaseSkillEvent(SkillEventType::WARNING) {}
    void deserializeType(SkillFileReader& reader) override;
    int32_t wnType = 1;
    int32_t effectPosType = 0;
    glm::vec3 wnPos{0.0f};
    glm::vec3 wnDir{0.0f};
    glm::vec3 wnSize{0.0f};
    float wnTime = 0;
    float wnP = 0;
};

// 18: clears effects.
class SkillEventClearEffect : public BaseSkillEvent {
public:
    SkillEventClearEffect() : BaseSkillEvent(SkillEventType::CLEAR_EFFECT) {}
    void deserializeType(SkillFileReader& reader) override;
    int32_t clearType = 0;
    std::string args;
};

// 19: a healing buff, on one actor or in an area.
class SkillEventRecovery : public BaseSkillEvent {
public:
    SkillEventRecovery() : BaseSkillEvent(SkillEventType::RECOVERY) {}
    void deserializeType(SkillFileReader& reader) override;
    int32_t buffId = 0;
    bool isAoe = false;
    int32_t flagType = 1;
    bool isSelf = false;
    float range = 0;
    int32_t posType = 0;
    glm::vec3 posOffset{0.0f};
};

// 20: pulls targets together; of its damage-like fields only the area is in the file.
class SkillEventGather : public BaseSkillEvent {
public:
    SkillEventGather() : BaseSkillEvent(SkillEventType::GATHER) {}
    void deserializeType(SkillFileReader& reader) override;
    int32_t damageType = 0;
    int32_t damagePosType = 0;
    float width = 0;
    float length = 0;
    int32_t dmgPhase = 0;
    int32_t hitEffectId = 0;
    glm::vec3 hitEffectOffset{0.0f};
    float hitbackDis = 0;
    int32_t hitRespons = 0;
    float timeScale = 1;
    float timeScaleTime = 0;
    bool isSelfCenter = false;
};

// 21: a move of the caster in its facing direction, with an area.
class SkillEventDirMovement : public BaseSkillEvent {
public:
    SkillEventDirMovement() : BaseSkillEvent(SkillEventType::DIR_MOVEMENT) {}
    void deserializeType(SkillFileReader& reader) override;
    int32_t damageType = 0;
    float width = 0;
    float length = 0;
    float height = 0;
    int32_t damagePosType = 0;
    float moveDis = 0;
};

// 22: an effect sprite.
class SkillEventEffectSprite : public BaseSkillEvent {
public:
    SkillEventEffectSprite() : BaseSkillEvent(SkillEventType::EFFECT_SPRITE) {}
    void deserializeType(SkillFileReader& reader) override;
    int32_t effectSpriteId = 0;
    int32_t posType = 0;
};

}  // namespace combat
