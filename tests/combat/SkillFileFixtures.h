/*
 * Turns JSON skill sources into skill file bytes, and parsed events back into JSON, so that a test
 * can compare what a reader produced with the source it came from. On the way in, skill() makes
 * one entry, file() gathers entries into a source and build() passes that to the writer. On the
 * way back, dump() writes an event's fields under their source keys and uses vec, colour and texts
 * to give values the shape the source has. The functions share no state, and they are inline so
 * that several test files can include the header.
 */
#pragma once

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "combat/SkillEvents.h"
#include "skill_builder/SkillFileWriter.h"

namespace skilltest {

using json = skillfile::SkillFileWriter::json;

// The sample skill set of content/ in its source form.
inline json sampleSource() {
    // A file that cannot be opened reads as an empty text, which is not valid JSON, so the parse
    // fails instead of giving an empty skill set. The stream buffer iterators copy the characters
    // as they are, without skipping white space.
    std::ifstream in(std::string(GC_SOURCE_DIR) + "/content/config/skill_cfg.json");
    return json::parse(std::string(std::istreambuf_iterator<char>(in), {}));
}

inline std::vector<uint8_t> build(const json& source) {
    return skillfile::SkillFileWriter::build(source);
}

// One skill of that id whose timeline is the events (JSON text of a list).
inline json skill(int32_t id, const std::string& events) {
    // The text is parsed here, so a typing error in the events fails in this call and not later in
    // the writer. For example, skill(5, "[]") gives an object with id 5 and an empty list of
    // events.
    return json{{"id", id}, {"events", json::parse(events)}};
}
// The list is taken by value so that its entries can be moved into the source. The skills key
// starts as an explicit array, so a call with no skills still gives the writer an empty list and
// not a null.
inline std::vector<uint8_t> file(std::vector<json> skills) {
    json source{{"skills", json::array()}};
    for (auto& s : skills) source["skills"].push_back(std::move(s));
    return build(source);
}

// A vector is a list of three numbers in the order x, y, z, with no keys.
inline json vec(glm::vec3 v) {
    return json::array({v.x, v.y, v.z});
}
inline json colour(glm::vec4 c) {
    json out = json::array();
    // Each channel goes from the range 0 to 1 to a whole number from 0 to 255. Adding 0.5 before
    // the cast rounds to the nearest: 0.5 gives 127.5 + 0.5 = 128, and a channel stored as
    // slightly less than 51 / 255 still gives 51, where plain truncation would give 50. Values
    // outside the range are not clamped, so 2.0 would give 510.
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<int>(c[i] * 255.0f + 0.5f));
    return out;
}
// Starting from an explicit array makes an empty list come out as [] and not as null, which would
// not compare equal to an empty list in the source.
inline json texts(const std::vector<std::string>& list) {
    json out = json::array();
    for (const auto& t : list) out.push_back(t);
    return out;
}

// Every field of a parsed event under its source name, for comparison with the source.
inline json dump(const combat::BaseSkillEvent& e) {
    using namespace combat;
    // These fields belong to the base class, so they are written for every event. The type number
    // itself is not among them: a comparison that needs it has to check e.type separately.
    json j{{"name", e.name},
           {"time", e.time},
           {"lagCompensation", e.lagCompensation},
           {"endLess", e.endLess},
           {"times", e.times},
           {"interval", e.interval},
           {"executeWhenInter", e.executeWhenInter},
           {"passTimeLine", e.passTimeLine}};
    // The tag alone decides which class the event is cast to. The static_casts below do no check,
    // so an event whose type does not match its real class would be read as the wrong object. A
    // new event type needs its own case here, or its special fields stay out of the comparison.
    switch (e.type) {
        case SkillEventType::MISC: {
            const auto& x = static_cast<const SkillEventMisc&>(e);
            // update merges the new keys into the object and keeps the common fields already
            // there; assigning to j would drop them.
            j.update({{"hitRecoveryTime", x.hitRecoveryTime},
                      {"shakeType", x.shakeType},
                      {"shakeTime", x.shakeTime},
                      {"shakePower", x.shakePower},
                      {"shakeFreq", x.shakeFreq},
                      {"timeScale", x.timeScale},
                      {"timeScaleTime", x.timeScaleTime}});
            break;
        }
        case SkillEventType::ACTION: {
            const auto& x = static_cast<const SkillEventAction&>(e);
            j.update({{"actState", x.actState},
                      {"actName", x.actName},
                      {"forceAnim", x.forceAnim},
                      {"turnToTarget", x.turnToTarget},
                      {"turnToTargetTime", x.turnToTargetTime},
                      {"hitRecoveryTime", x.hitRecoveryTime},
                      {"skillCancelTime", x.skillCancelTime},
                      {"comboWaitTime", x.comboWaitTime}});
            break;
        }
        case SkillEventType::EFFECT: {
            const auto& x = static_cast<const SkillEventEffect&>(e);
            j.update({{"effectSrcId", x.effectSrcId},
                      {"effectPosType", x.effectPosType},
                      {"isBind", x.isBind},
                      {"fxPos", vec(x.fxPos)},
                      {"effectTime", x.effectTime},
                      {"mountAnchor", x.mountAnchor}});
            break;
        }
        case SkillEventType::DAMAGE: {
            const auto& x = static_cast<const SkillEventDamage&>(e);
            // The keys must match the source letter for letter, including spellings such as
            // hitRespons here and destoryOnHit, waringType and clightningChainPlayDelay further
            // down. Correcting one on this side alone would make the comparison fail.
            j.update({{"damageType", x.damageType},
                      {"damagePosType", x.damagePosType},
                      {"damagePosOffset", vec(x.damagePosOffset)},
                      {"dmgPhase", x.dmgPhase},
                      {"flag", x.flag},
                      {"dmgDelay", x.dmgDelay},
                      {"actDelay", x.actDelay},
                      {"hitbackDis", x.hitbackDis},
                      {"hitRespons", x.hitRespons},
                      {"timeScale", x.timeScale},
                      {"timeScaleTime", x.timeScaleTime},
                      {"timeScaleDelay", x.timeScaleDelay},
                      {"isSelfCenter", x.isSelfCenter},
                      {"width", x.width},
                      {"length", x.length},
                      {"height", x.height},
                      {"hitEffectId", x.hitEffectId},
                      {"hitEffectOffset", vec(x.hitEffectOffset)},
                      {"hitEffectDelay", x.hitEffectDelay},
                      {"shakeType", x.shakeType},
                      {"shakeTime", x.shakeTime},
                      {"shakePower", x.shakePower},
                      {"shakeFreq", x.shakeFreq},
                      {"shakeDelay", x.shakeDelay},
                      {"soundDelay", x.soundDelay},
                      {"soundId", texts(x.soundId)}});
            break;
        }
        case SkillEventType::MAGIC: {
            const auto& x = static_cast<const SkillEventMagic&>(e);
            // The shake, hit-back and time-scale values sit in a nested struct of the event but at
            // the top level in the source, so they are flattened here. shakeOnHit is the exception
            // in that group: it is read from the event itself.
            const SkillActionData& a = x.skillActionData;
            j.update({{"dmgPhase", x.dmgPhase},
                      {"effectPosType", x.effectPosType},
                      {"bind", x.bind},
                      {"deltaTime", x.deltaTime},
                      {"magicType", x.magicType},
                      {"spType", x.spType},
                      {"effectResId", x.effectResId},
                      {"hitFxResId", x.hitFxResId},
                      {"endFxResId", x.endFxResId},
                      {"startLocalPos", vec(x.startLocalPos)},
                      {"startLocalAngle", x.startLocalAngle},
                      {"randomPos", x.randomPos},
                      {"speed", x.speed},
                      {"acceleration", x.acceleration},
                      {"preHitDis", x.preHitDis},
                      {"destoryOnHit", x.destoryOnHit},
                      {"turnRate", x.turnRate},
                      {"twistDir", vec(x.twistDir)},
                      {"twistDirRand", vec(x.twistDirRand)},
                      {"shakeType", a.shakeType},
                      {"shakeOnHit", x.shakeOnHit},
                      {"shakeDelay", a.shakeDelay},
                      {"shakeTime", a.shakeTime},
                      {"shakePower", a.shakePower},
                      {"shakeFreq", a.shakeFreq},
                      {"hitBackPower", a.hitBackPower},
                      {"hitBackDirType", a.hitBackDirType},
                      {"timeScale", a.timeScale},
                      {"timeScaleTime", a.timeScaleTime},
                      {"timeScaleDelay", a.timeScaleDelay},
                      {"delayTime", x.delayTime},
                      {"skillDelayDamage", x.skillDelayDamage},
                      {"damageDelay", x.damageDelay},
                      {"damageTimes", x.damageTimes},
                      {"damageInterval", x.damageInterval},
                      {"skillHitDamage", x.skillHitDamage},
                      {"skillRunDamage", x.skillRunDamage},
                      {"runDamageInterval", x.runDamageInterval},
                      {"dmgRange", x.dmgRange},
                      {"trailRange", x.trailRange},
                      {"trailHeight", x.trailHeight},
                      {"aoe", x.aoe},
                      {"soundId", texts(x.soundId)},
                      {"soundTime", x.soundTime},
                      {"hitSoundId", texts(x.hitSoundId)}});
            // The attached function object may be absent or of another kind. dynamic_cast gives
            // null in both cases, and the key is then left out altogether instead of being written
            // as 0, so the expected JSON must lack it too.
            if (const auto* chain = dynamic_cast<const ChainLightingFunc*>(x.bf.get()))
                j["clightningChainPlayDelay"] = chain->clightningChainPlayDelay;
            break;
        }
        case SkillEventType::BUFF: {
            const auto& x = static_cast<const SkillEventBuff&>(e);
            j.update({{"buffId", x.buffId},
                      {"damageType", x.damageType},
                      {"width", x.width},
                      {"length", x.length},
                      {"height", x.height},
                      {"damagePosType", x.damagePosType},
                      {"isSelf", x.isSelf}});
            break;
        }
        case SkillEventType::STATE: {
            const auto& x = static_cast<const SkillEventState&>(e);
            json states = json::array();
            // The event holds two parallel lists, while the source has one list of pairs. For
            // example, states 3 and 5 with isOn 1 and 0 become state 3 on true and state 5 on
            // false. isOn must be at least as long as states, because it is indexed without a
            // check. The cast makes the value a JSON true or false, which would not compare equal
            // to a number.
            for (std::size_t i = 0; i < x.states.size(); ++i)
                states.push_back({{"state", x.states[i]}, {"on", static_cast<bool>(x.isOn[i])}});
            // The key is written even when there are no states, as an empty list.
            j["states"] = states;
            break;
        }
        case SkillEventType::MOVEMENT: {
            const auto& x = static_cast<const SkillEventMovement&>(e);
            j.update({{"useTpl", x.useTpl},
                      {"driftDis", x.driftDis},
                      {"driftTime", x.driftTime},
                      {"driftPow", x.driftPow},
                      {"dirType", x.dirType},
                      {"driftDir", vec(x.driftDir)}});
            break;
        }
        case SkillEventType::SOUND: {
            const auto& x = static_cast<const SkillEventSound&>(e);
            j.update({{"soundChance", x.soundChance}, {"soundId", texts(x.soundId)}});
            break;
        }
        case SkillEventType::CAMERA: {
            const auto& x = static_cast<const SkillEventCamera&>(e);
            j.update({{"cameraType", x.cameraType},
                      {"fov", x.fov},
                      {"dis", x.dis},
                      {"damping", x.damping}});
            break;
        }
        case SkillEventType::MODEL: {
            const auto& x = static_cast<const SkillEventModel&>(e);
            j.update({{"modelId", x.modelId}, {"targetType", x.targetType}});
            break;
        }
        case SkillEventType::ACTOR_FX: {
            const auto& x = static_cast<const SkillEventActorFX&>(e);
            // The colour comes back as four whole numbers, alpha last, so opaque white is [255,
            // 255, 255, 255]. Rounding in colour() is what lets it equal the source exactly after
            // having been held as floats.
            j.update({{"targetType", x.targetType},
                      {"rfxType", x.rfxType},
                      {"fxColor", colour(x.fxColor)},
                      {"fxTime", x.fxTime},
                      {"fxPower", x.fxPower},
                      {"fxTimes", x.fxTimes}});
            break;
        }
        case SkillEventType::FSFX: {
            const auto& x = static_cast<const SkillEventFSFX&>(e);
            // sceneColor needs the same conversion as fxColor above, while centerOffset is stored
            // directly and not through vec, unlike the position offsets of the other events.
            j.update({{"fsType", x.fsType},
                      {"sceneColor", colour(x.sceneColor)},
                      {"sceneTime", x.sceneTime},
                      {"sceneMidTime", x.sceneMidTime},
                      {"frequency", x.frequency},
                      {"amount", x.amount},
                      {"centerOffset", x.centerOffset}});
            break;
        }
        case SkillEventType::POS: {
            const auto& x = static_cast<const SkillEventPos&>(e);
            j.update({{"randPosType", x.randPosType},
                      {"posNum", x.posNum},
                      {"range", x.range},
                      {"warning", x.warning},
                      {"waringType", x.waringType}});
            break;
        }
        case SkillEventType::SPECIAL:
            // There is a single key and no local reference, so this case needs neither update nor
            // braces of its own.
            j["codeId"] = static_cast<const SkillEventSpecial&>(e).codeId;
            break;
        case SkillEventType::SUMMON: {
            const auto& x = static_cast<const SkillEventSummon&>(e);
            j.update({{"monsterID", x.monsterID},
                      {"posType", x.posType},
                      {"posOffset", vec(x.posOffset)}});
            break;
        }
        case SkillEventType::WARNING: {
            const auto& x = static_cast<const SkillEventWarning&>(e);
            // Position, direction and size are all three-number lists, so a height of 0 in the
            // size is still written and compared.
            j.update({{"wnType", x.wnType},
                      {"effectPosType", x.effectPosType},
                      {"wnPos", vec(x.wnPos)},
                      {"wnDir", vec(x.wnDir)},
                      {"wnSize", vec(x.wnSize)},
                      {"wnTime", x.wnTime},
                      {"wnP", x.wnP}});
            break;
        }
        case SkillEventType::CLEAR_EFFECT: {
            const auto& x = static_cast<const SkillEventClearEffect&>(e);
            j.update({{"clearType", x.clearType}, {"args", x.args}});
            break;
        }
        case SkillEventType::RECOVERY: {
            const auto& x = static_cast<const SkillEventRecovery&>(e);
            // Several of these names also occur in other events, such as buffId, isSelf and
            // posType. Each case reads them from its own class, so a change to one event's field
            // does not carry over to another's.
            j.update({{"buffId", x.buffId},
                      {"isAoe", x.isAoe},
                      {"flagType", x.flagType},
                      {"isSelf", x.isSelf},
                      {"range", x.range},
                      {"posType", x.posType},
                      {"posOffset", vec(x.posOffset)}});
            break;
        }
        case SkillEventType::GATHER: {
            const auto& x = static_cast<const SkillEventGather&>(e);
            // Unlike the damage and directional movement events, this one writes no height, so a
            // source that gives one would not match the dump.
            j.update({{"damageType", x.damageType},
                      {"damagePosType", x.damagePosType},
                      {"width", x.width},
                      {"length", x.length}});
            break;
        }
        case SkillEventType::DIR_MOVEMENT: {
            const auto& x = static_cast<const SkillEventDirMovement&>(e);
            j.update({{"damageType", x.damageType},
                      {"width", x.width},
                      {"length", x.length},
                      {"height", x.height},
                      {"damagePosType", x.damagePosType},
                      {"moveDis", x.moveDis}});
            break;
        }
        case SkillEventType::EFFECT_SPRITE: {
            const auto& x = static_cast<const SkillEventEffectSprite&>(e);
            j.update({{"effectSpriteId", x.effectSpriteId}, {"posType", x.posType}});
            break;
        }
        // A type without a case keeps just the common fields. A comparison with a source that has
        // more then fails on the missing keys, which points to a case that has to be added above.
        default:
            break;
    }
    return j;
}

}  // namespace skilltest
