#include "combat/SkillEvents.h"

#include "combat/SkillFileReader.h"
#include "combat/SkillInfo.h"

namespace combat {

namespace {

// A count, then that many strings (each at least its one length byte).
void readStrings(SkillFileReader& r, std::vector<std::string>& out, std::string_view what) {
    const int32_t n = r.readCount(1, what);
    out.clear();
    out.reserve(static_cast<std::size_t>(n));
    for (int32_t i = 0; i < n && !r.failed(); ++i) out.push_back(r.readString());
}

}  // namespace

std::unique_ptr<BaseSkillEvent> BaseSkillEvent::readSkillEvent(SkillFileReader& reader) {
    const int32_t type = reader.readInt32();
    if (reader.failed()) return nullptr;
    auto event = SkillInfo::getEventInstance(type);
    if (!event) reader.fail("unknown event type " + std::to_string(type));
    return event;
}

void BaseSkillEvent::deserialize(SkillFileReader& reader, int depth) {
    if (depth > kMaxDepth) {
        reader.fail("events nested deeper than " + std::to_string(kMaxDepth));
        return;
    }
    name = reader.readString();
    time = reader.readFloat();
    for (int i = 0; i < 4; ++i) reader.readFloat();  // the authoring graph's node rectangle
    lagCompensation = reader.readBool();
    endLess = reader.readBool();
    if (!endLess) times = reader.readInt32();
    interval = reader.readFloat();
    executeWhenInter = reader.readBool();
    passTimeLine = reader.readBool();
    deserializeType(reader);
    const int32_t count = reader.readCount(kMinBytes, "child event");
    childrenEvents.reserve(static_cast<std::size_t>(count));
    for (int32_t i = 0; i < count && !reader.failed(); ++i) {
        auto child = readSkillEvent(reader);
        if (!child) return;
        child->skillInfo = skillInfo;
        child->parent = this;
        child->deserialize(reader, depth + 1);
        BaseSkillEvent& added = *child;
        childrenEvents.push_back(std::move(child));
        if (skillInfo) skillInfo->registerNested(added);
    }
}

void SkillEventMisc::deserializeType(SkillFileReader& r) {
    hitRecoveryTime = r.readFloat();
    shakeType = r.readInt32();
    shakeTime = r.readFloat();
    shakePower = r.readFloat();
    shakeFreq = r.readFloat();
    timeScale = r.readFloat();
    timeScaleTime = r.readFloat();
}

void SkillEventAction::deserializeType(SkillFileReader& r) {
    actState = r.readInt32();
    actName = r.readString();
    forceAnim = r.readBool();
    turnToTarget = r.readBool();
    turnToTargetTime = r.readFloat();
    hitRecoveryTime = r.readFloat();
    skillCancelTime = r.readFloat();
    comboWaitTime = r.readFloat();
}

void SkillEventEffect::deserializeType(SkillFileReader& r) {
    effectSrcId = r.readInt32();
    effectPosType = r.readInt32();
    isBind = r.readBool();
    fxPos = r.readVector();
    effectTime = r.readFloat();
    mountAnchor = r.readString();
}

void SkillEventDamage::deserializeType(SkillFileReader& r) {
    damageType = r.readInt32();
    if (damageType != 0) {
        damagePosType = r.readInt32();
        damagePosOffset = r.readVector();
    }
    dmgPhase = r.readInt32();
    flag = r.readInt32();
    dmgDelay = r.readFloat();
    actDelay = r.readFloat();
    hitbackDis = r.readFloat();
    hitRespons = r.readInt32();
    timeScale = r.readFloat();
    timeScaleTime = r.readFloat();
    timeScaleDelay = r.readFloat();
    isSelfCenter = r.readBool();
    width = r.readFloat();
    length = r.readFloat();
    height = r.readFloat();
    hitEffectId = r.readInt32();
    if (hitEffectId > 0) hitEffectOffset = r.readVector();
    hitEffectDelay = r.readFloat();
    shakeType = r.readInt32();
    shakeTime = r.readFloat();
    shakePower = r.readFloat();
    shakeFreq = r.readFloat();
    shakeDelay = r.readFloat();
    soundDelay = r.readFloat();
    readStrings(r, soundId, "damage sound");
}

void ChainLightingFunc::deserializeType(SkillFileReader& r) {
    clightningChainPlayDelay = r.readFloat();
}

void SkillEventMagic::deserializeType(SkillFileReader& r) {
    dmgPhase = r.readInt32();
    effectPosType = r.readInt32();
    bind = r.readBool();
    deltaTime = r.readFloat();
    magicType = r.readInt32();
    effectResId = r.readInt32();
    hitFxResId = r.readInt32();
    endFxResId = r.readInt32();
    startLocalPos = r.readVector();
    startLocalAngle = r.readFloat();
    randomPos = r.readFloat();
    speed = r.readFloat();
    acceleration = r.readFloat();
    preHitDis = r.readFloat();
    destoryOnHit = r.readBool();
    turnRate = r.readFloat();
    twistDir = r.readVector();
    twistDirRand = r.readVector();
    SkillActionData& a = skillActionData;
    a.shakeType = r.readInt32();
    shakeOnHit = r.readBool();
    a.shakeDelay = r.readFloat();
    a.shakeTime = r.readFloat();
    a.shakePower = r.readFloat();
    a.shakeFreq = r.readFloat();
    a.hitBackPower = r.readFloat();
    a.hitBackDirType = r.readInt32();
    a.timeScale = r.readFloat();
    a.timeScaleTime = r.readFloat();
    a.timeScaleDelay = r.readFloat();
    delayTime = r.readFloat();
    skillDelayDamage = r.readBool();
    damageDelay = r.readFloat();
    damageTimes = r.readInt32();
    damageInterval = r.readFloat();
    skillHitDamage = r.readBool();
    skillRunDamage = r.readBool();
    runDamageInterval = r.readFloat();
    dmgRange = r.readFloat();
    trailRange = r.readFloat();
    trailHeight = r.readFloat();
    aoe = r.readBool();
    if (magicType == SPECIAL) {
        spType = r.readInt32();
        if (spType == CHAIN_LIGHTNING) {
            if (!bf || bf->type != ChainLightingFunc::TYPE)
                bf = std::make_unique<ChainLightingFunc>();
            bf->deserializeType(r);
        }
    }
    readStrings(r, soundId, "projectile sound");
    soundTime = r.readFloat();
    readStrings(r, hitSoundId, "projectile hit sound");
}

void SkillEventBuff::deserializeType(SkillFileReader& r) {
    const int32_t marker = r.readInt32();
    if (marker == VERSION_MARKER) {
        buffId = r.readInt32();
        damageType = r.readInt32();
        if (damageType != 0) {
            width = r.readFloat();
            length = r.readFloat();
            height = r.readFloat();
        }
        damagePosType = r.readInt32();
        isSelf = r.readInt32() == 1;
        return;
    }
    // The older layout: the marker was the buff, and three fields are no longer used.
    buffId = marker;
    if (r.readBool()) {
        r.readInt32();
    } else {
        r.readBool();
    }
    r.readFloat();
    damagePosType = r.readInt32();
    r.readVector();
}

void SkillEventState::deserializeType(SkillFileReader& r) {
    const int32_t n = r.readCount(5, "state");
    states.clear();
    isOn.clear();
    states.reserve(static_cast<std::size_t>(n));
    isOn.reserve(static_cast<std::size_t>(n));
    for (int32_t i = 0; i < n && !r.failed(); ++i) {
        states.push_back(r.readInt32());
        isOn.push_back(r.readBool());
    }
}

void SkillEventMovement::deserializeType(SkillFileReader& r) {
    useTpl = r.readBool();
    driftDis = r.readFloat();
    driftTime = r.readFloat();
    driftPow = r.readFloat();
    dirType = r.readInt32();
    driftDir = r.readVector();
}

void SkillEventSound::deserializeType(SkillFileReader& r) {
    soundChance = r.readFloat();
    readStrings(r, soundId, "sound");
}

void SkillEventCamera::deserializeType(SkillFileReader& r) {
    cameraType = r.readInt32();
    switch (cameraType) {
        case 0:
            fov = r.readFloat();
            break;
        case 1:
            dis = r.readFloat();
            break;
        case 2:
            damping = r.readFloat();
            break;
        default:
            break;
    }
}

void SkillEventModel::deserializeType(SkillFileReader& r) {
    modelId = r.readInt32();
    targetType = r.readInt32();
}

void SkillEventActorFX::deserializeType(SkillFileReader& r) {
    targetType = r.readInt32();
    rfxType = r.readInt32();
    switch (rfxType) {
        case 0:
            fxColor = r.readColor();
            fxTime = r.readFloat();
            fxPower = r.readFloat();
            break;
        case 2:
            fxTime = r.readFloat();
            fxPower = r.readFloat();
            break;
        case 1:
            fxTimes = r.readInt32();
            break;
        default:
            break;
    }
}

void SkillEventFSFX::deserializeType(SkillFileReader& r) {
    fsType = r.readInt32();
    switch (fsType) {
        case 0:
        case 1:
            sceneColor = r.readColor();
            sceneTime = r.readFloat();
            amount = r.readFloat();
            break;
        case 2:
            sceneColor = r.readColor();
            sceneTime = r.readFloat();
            frequency = r.readFloat();
            amount = r.readFloat();
            break;
        case 3:
            sceneColor = r.readColor();
            sceneTime = r.readFloat();
            sceneMidTime = r.readFloat();
            frequency = r.readFloat();
            amount = r.readFloat();
            break;
        case 4:
            sceneTime = r.readFloat();
            frequency = r.readFloat();
            amount = r.readFloat();
            centerOffset = r.readFloat();
            break;
        default:
            break;
    }
}

void SkillEventPos::deserializeType(SkillFileReader& r) {
    randPosType = r.readInt32();
    posNum = r.readInt32();
    range = r.readFloat();
    warning = r.readBool();
    if (warning) waringType = r.readInt32();
}

void SkillEventSpecial::deserializeType(SkillFileReader& r) {
    codeId = r.readInt32();
}

void SkillEventSummon::deserializeType(SkillFileReader& r) {
    monsterID = r.readInt32();
    posType = r.readInt32();
    posOffset = r.readVector();
}

void SkillEventWarning::deserializeType(SkillFileReader& r) {
    wnType = r.readInt32();
    effectPosType = r.readInt32();
    wnPos = r.readVector();
    wnDir = r.readVector();
    wnSize = r.readVector();
    wnTime = r.readFloat();
    wnP = r.readFloat();
}

void SkillEventClearEffect::deserializeType(SkillFileReader& r) {
    clearType = r.readInt32();
    args = r.readString();
}

void SkillEventRecovery::deserializeType(SkillFileReader& r) {
    buffId = r.readInt32();
    isAoe = r.readBool();
    if (isAoe) {
        flagType = r.readInt32();
    } else {
        isSelf = r.readBool();
    }
    range = r.readFloat();
    posType = r.readInt32();
    posOffset = r.readVector();
}

void SkillEventGather::deserializeType(SkillFileReader& r) {
    damageType = r.readInt32();
    if (damageType != 0) damagePosType = r.readInt32();
    width = r.readFloat();
    length = r.readFloat();
}

void SkillEventDirMovement::deserializeType(SkillFileReader& r) {
    damageType = r.readInt32();
    if (damageType != 0) {
        width = r.readFloat();
        length = r.readFloat();
        height = r.readFloat();
    }
    damagePosType = r.readInt32();
    moveDis = r.readFloat();
}

void SkillEventEffectSprite::deserializeType(SkillFileReader& r) {
    effectSpriteId = r.readInt32();
    posType = r.readInt32();
}

}  // namespace combat
