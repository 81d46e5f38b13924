#include "SkillFileWriter.h"

#include <fmt/format.h>

#include <bit>
#include <limits>
#include <set>
#include <stdexcept>
#include <string>

namespace skillfile {

namespace {

using json = SkillFileWriter::json;

constexpr std::array<std::string_view, 23> kTypeNames{
    "Misc",        "Action",   "Effect",  "Damage",      "Magic",       "Buff",
    "State",       "Movement", "Sound",   "Camera",      "Model",       "ActorFX",
    "FSFX",        "Pos",      "Special", "Flow",        "Summon",      "Warning",
    "ClearEffect", "Recovery", "Gather",  "DirMovement", "EffectSprite"};

[[noreturn]] void fail(const std::string& where, const std::string& why) {
    throw std::runtime_error(where + ": " + why);
}

// The fields of one JSON object, each taken once with its default; keys never taken are an
// error (a misspelt field would otherwise be written as its default without a word).
class Fields {
public:
    Fields(const json& object, std::string where) : j_(object), where_(std::move(where)) {
        if (!j_.is_object()) fail(where_, "must be a JSON object");
    }

    bool has(const char* key) const { return j_.contains(key); }
    const std::string& where() const { return where_; }

    int32_t i(const char* key, int32_t fallback = 0) {
        const json* v = take(key);
        if (!v) return fallback;
        if (!v->is_number_integer()) fail(at(key), "must be a whole number");
        const auto n = v->get<int64_t>();
        if (n < std::numeric_limits<int32_t>::min() || n > std::numeric_limits<int32_t>::max())
            fail(at(key), "does not fit 32 bits");
        return static_cast<int32_t>(n);
    }
    float f(const char* key, float fallback = 0) {
        const json* v = take(key);
        if (!v) return fallback;
        if (!v->is_number()) fail(at(key), "must be a number");
        return v->get<float>();
    }
    bool b(const char* key, bool fallback = false) {
        const json* v = take(key);
        if (!v) return fallback;
        if (!v->is_boolean()) fail(at(key), "must be true or false");
        return v->get<bool>();
    }
    std::string s(const char* key, const char* fallback = "") {
        const json* v = take(key);
        if (!v) return fallback;
        if (!v->is_string()) fail(at(key), "must be a text");
        return v->get<std::string>();
    }
    std::array<float, 3> v(const char* key) {
        const json* v = take(key);
        if (!v) return {0, 0, 0};
        if (!v->is_array() || v->size() != 3) fail(at(key), "must be a list of 3 numbers");
        std::array<float, 3> out{};
        for (std::size_t k = 0; k < 3; ++k) {
            if (!(*v)[k].is_number()) fail(at(key), "must be a list of 3 numbers");
            out[k] = (*v)[k].get<float>();
        }
        return out;
    }
    std::array<uint8_t, 4> c(const char* key) {
        const json* v = take(key);
        if (!v) return {0, 0, 0, 0};
        if (!v->is_array() || v->size() != 4)
            fail(at(key), "must be a list of 4 bytes (r, g, b, a)");
        std::array<uint8_t, 4> out{};
        for (std::size_t k = 0; k < 4; ++k) {
            const json& e = (*v)[k];
            if (!e.is_number_integer() || e.get<int64_t>() < 0 || e.get<int64_t>() > 255)
                fail(at(key), "must be a list of 4 bytes (r, g, b, a)");
            out[k] = static_cast<uint8_t>(e.get<int64_t>());
        }
        return out;
    }
    std::vector<std::string> texts(const char* key) {
        const json* v = take(key);
        std::vector<std::string> out;
        if (!v) return out;
        if (!v->is_array()) fail(at(key), "must be a list of texts");
        for (const auto& e : *v) {
            if (!e.is_string()) fail(at(key), "must be a list of texts");
            out.push_back(e.get<std::string>());
        }
        return out;
    }
    const json* list(const char* key) {
        const json* v = take(key);
        if (v && !v->is_array()) fail(at(key), "must be a list");
        return v;
    }
    // Every key must have been taken.
    void done() const {
        for (const auto& [key, value] : j_.items())
            if (!taken_.count(key)) fail(where_, fmt::format("unknown field \"{}\"", key));
    }

private:
    const json* take(const char* key) {
        taken_.insert(key);
        auto it = j_.find(key);
        return it == j_.end() ? nullptr : &*it;
    }
    std::string at(const char* key) const { return where_ + "." + key; }

    const json& j_;
    std::string where_;
    std::set<std::string> taken_;
};

void writeTexts(SkillFileWriter& w, const std::vector<std::string>& texts) {
    w.int32(static_cast<int32_t>(texts.size()));
    for (const auto& t : texts) w.string(t);
}

// The payload of each type, in the order the client reads it (src/combat/SkillEvents.cpp).
void payload(SkillFileWriter& w, int32_t type, Fields& e) {
    switch (type) {
        case 0:  // Misc
            w.float32(e.f("hitRecoveryTime"));
            w.int32(e.i("shakeType"));
            w.float32(e.f("shakeTime"));
            w.float32(e.f("shakePower"));
            w.float32(e.f("shakeFreq"));
            w.float32(e.f("timeScale", 1));
            w.float32(e.f("timeScaleTime"));
            break;
        case 1:  // Action
            w.int32(e.i("actState", 11));
            w.string(e.s("actName", "Base Layer.attack1"));
            w.boolean(e.b("forceAnim"));
            w.boolean(e.b("turnToTarget"));
            w.float32(e.f("turnToTargetTime", 1));
            w.float32(e.f("hitRecoveryTime"));
            w.float32(e.f("skillCancelTime"));
            w.float32(e.f("comboWaitTime"));
            break;
        case 2:  // Effect
            w.int32(e.i("effectSrcId", 101));
            w.int32(e.i("effectPosType"));
            w.boolean(e.b("isBind"));
            w.vector3(e.v("fxPos"));
            w.float32(e.f("effectTime", 1));
            w.string(e.s("mountAnchor"));
            break;
        case 3: {  // Damage
            const int32_t damageType = e.i("damageType");
            w.int32(damageType);
            if (damageType != 0) {
                w.int32(e.i("damagePosType"));
                w.vector3(e.v("damagePosOffset"));
            }
            w.int32(e.i("dmgPhase"));
            w.int32(e.i("flag", 1));
            w.float32(e.f("dmgDelay"));
            w.float32(e.f("actDelay"));
            w.float32(e.f("hitbackDis"));
            w.int32(e.i("hitRespons"));
            w.float32(e.f("timeScale", 1));
            w.float32(e.f("timeScaleTime"));
            w.float32(e.f("timeScaleDelay"));
            w.boolean(e.b("isSelfCenter"));
            w.float32(e.f("width"));
            w.float32(e.f("length"));
            w.float32(e.f("height"));
            const int32_t hitEffectId = e.i("hitEffectId");
            w.int32(hitEffectId);
            if (hitEffectId > 0) w.vector3(e.v("hitEffectOffset"));
            w.float32(e.f("hitEffectDelay"));
            w.int32(e.i("shakeType"));
            w.float32(e.f("shakeTime"));
            w.float32(e.f("shakePower"));
            w.float32(e.f("shakeFreq"));
            w.float32(e.f("shakeDelay"));
            w.float32(e.f("soundDelay"));
            writeTexts(w, e.texts("soundId"));
            break;
        }
        case 4: {  // Magic
            w.int32(e.i("dmgPhase"));
            w.int32(e.i("effectPosType"));
            w.boolean(e.b("bind"));
            w.float32(e.f("deltaTime", 2));
            const int32_t magicType = e.i("magicType");
            w.int32(magicType);
            w.int32(e.i("effectResId"));
            w.int32(e.i("hitFxResId"));
            w.int32(e.i("endFxResId"));
            w.vector3(e.v("startLocalPos"));
            w.float32(e.f("startLocalAngle"));
            w.float32(e.f("randomPos"));
            w.float32(e.f("speed"));
            w.float32(e.f("acceleration"));
            w.float32(e.f("preHitDis"));
            w.boolean(e.b("destoryOnHit"));
            w.float32(e.f("turnRate"));
            w.vector3(e.v("twistDir"));
            w.vector3(e.v("twistDirRand"));
            w.int32(e.i("shakeType"));
            w.boolean(e.b("shakeOnHit"));
            w.float32(e.f("shakeDelay"));
            w.float32(e.f("shakeTime"));
            w.float32(e.f("shakePower"));
            w.float32(e.f("shakeFreq"));
            w.float32(e.f("hitBackPower"));
            w.int32(e.i("hitBackDirType"));
            w.float32(e.f("timeScale"));
            w.float32(e.f("timeScaleTime"));
            w.float32(e.f("timeScaleDelay"));
            w.float32(e.f("delayTime"));
            w.boolean(e.b("skillDelayDamage"));
            w.float32(e.f("damageDelay"));
            w.int32(e.i("damageTimes", 1));
            w.float32(e.f("damageInterval"));
            w.boolean(e.b("skillHitDamage"));
            w.boolean(e.b("skillRunDamage"));
            w.float32(e.f("runDamageInterval", 0.05f));
            w.float32(e.f("dmgRange"));
            w.float32(e.f("trailRange"));
            w.float32(e.f("trailHeight"));
            w.boolean(e.b("aoe"));
            if (magicType == 4) {
                const int32_t spType = e.i("spType", 1);
                w.int32(spType);
                if (spType == 2) w.float32(e.f("clightningChainPlayDelay"));
            }
            writeTexts(w, e.texts("soundId"));
            w.float32(e.f("soundTime"));
            writeTexts(w, e.texts("hitSoundId"));
            break;
        }
        case 5: {  // Buff
            const std::string layout = e.s("layout", "current");
            if (layout == "current") {
                w.int32(-100000);
                w.int32(e.i("buffId"));
                const int32_t damageType = e.i("damageType");
                w.int32(damageType);
                if (damageType != 0) {
                    w.float32(e.f("width"));
                    w.float32(e.f("length"));
                    w.float32(e.f("height"));
                }
                w.int32(e.i("damagePosType"));
                w.int32(e.b("isSelf") ? 1 : 0);
            } else if (layout == "old") {
                // The older layout: the buff first, then fields the client skips.
                const int32_t buffId = e.i("buffId");
                if (buffId == -100000) fail(e.where(), "the old layout cannot hold buff -100000");
                w.int32(buffId);
                const bool flag = e.b("oldFlag");
                w.boolean(flag);
                if (flag) {
                    w.int32(e.i("oldInt"));
                } else {
                    w.boolean(e.b("oldBool"));
                }
                w.float32(e.f("oldFloat"));
                w.int32(e.i("damagePosType"));
                w.vector3(e.v("oldVector"));
            } else {
                fail(e.where(), "layout must be \"current\" or \"old\"");
            }
            break;
        }
        case 6: {  // State
            const json* states = e.list("states");
            w.int32(states ? static_cast<int32_t>(states->size()) : 0);
            if (states) {
                for (std::size_t k = 0; k < states->size(); ++k) {
                    Fields st((*states)[k], fmt::format("{}.states[{}]", e.where(), k));
                    w.int32(st.i("state"));
                    w.boolean(st.b("on"));
                    st.done();
                }
            }
            break;
        }
        case 7:  // Movement
            w.boolean(e.b("useTpl"));
            w.float32(e.f("driftDis"));
            w.float32(e.f("driftTime"));
            w.float32(e.f("driftPow", 1));
            w.int32(e.i("dirType"));
            w.vector3(e.v("driftDir"));
            break;
        case 8: {  // Sound
            const float chance = e.f("soundChance", 1);
            // A probability: 1 always plays, 0.7 plays seven times in ten.
            if (!(chance >= 0 && chance <= 1))
                fail(e.where(), "soundChance must be a probability from 0 to 1");
            w.float32(chance);
            writeTexts(w, e.texts("soundId"));
            break;
        }
        case 9: {  // Camera
            const int32_t cameraType = e.i("cameraType");
            w.int32(cameraType);
            if (cameraType == 0) w.float32(e.f("fov"));
            if (cameraType == 1) w.float32(e.f("dis"));
            if (cameraType == 2) w.float32(e.f("damping"));
            break;
        }
        case 10:  // Model
            w.int32(e.i("modelId"));
            w.int32(e.i("targetType"));
            break;
        case 11: {  // ActorFX
            w.int32(e.i("targetType"));
            const int32_t rfxType = e.i("rfxType");
            w.int32(rfxType);
            if (rfxType == 0) {
                w.colour(e.c("fxColor"));
                w.float32(e.f("fxTime"));
                w.float32(e.f("fxPower"));
            } else if (rfxType == 2) {
                w.float32(e.f("fxTime"));
                w.float32(e.f("fxPower"));
            } else if (rfxType == 1) {
                w.int32(e.i("fxTimes"));
            }
            break;
        }
        case 12: {  // FSFX
            const int32_t fsType = e.i("fsType");
            w.int32(fsType);
            if (fsType >= 0 && fsType <= 3) {
                w.colour(e.c("sceneColor"));
                w.float32(e.f("sceneTime"));
                if (fsType == 3) w.float32(e.f("sceneMidTime"));
                if (fsType >= 2) w.float32(e.f("frequency"));
                w.float32(e.f("amount", 1));
            } else if (fsType == 4) {
                w.float32(e.f("sceneTime"));
                w.float32(e.f("frequency"));
                w.float32(e.f("amount", 1));
                w.float32(e.f("centerOffset"));
            }
            break;
        }
        case 13: {  // Pos
            w.int32(e.i("randPosType"));
            w.int32(e.i("posNum"));
            w.float32(e.f("range"));
            const bool warning = e.b("warning");
            w.boolean(warning);
            if (warning) w.int32(e.i("waringType"));
            break;
        }
        case 14:  // Special
            w.int32(e.i("codeId"));
            break;
        case 15:  // Flow
            break;
        case 16:  // Summon
            w.int32(e.i("monsterID"));
            w.int32(e.i("posType"));
            w.vector3(e.v("posOffset"));
            break;
        case 17:  // Warning
            w.int32(e.i("wnType", 1));
            w.int32(e.i("effectPosType"));
            w.vector3(e.v("wnPos"));
            w.vector3(e.v("wnDir"));
            w.vector3(e.v("wnSize"));
            w.float32(e.f("wnTime"));
            w.float32(e.f("wnP"));
            break;
        case 18:  // ClearEffect
            w.int32(e.i("clearType"));
            w.string(e.s("args"));
            break;
        case 19: {  // Recovery
            w.int32(e.i("buffId"));
            const bool isAoe = e.b("isAoe");
            w.boolean(isAoe);
            if (isAoe) {
                w.int32(e.i("flagType", 1));
            } else {
                w.boolean(e.b("isSelf"));
            }
            w.float32(e.f("range"));
            w.int32(e.i("posType"));
            w.vector3(e.v("posOffset"));
            break;
        }
        case 20: {  // Gather
            const int32_t damageType = e.i("damageType");
            w.int32(damageType);
            if (damageType != 0) w.int32(e.i("damagePosType"));
            w.float32(e.f("width"));
            w.float32(e.f("length"));
            break;
        }
        case 21: {  // DirMovement
            const int32_t damageType = e.i("damageType");
            w.int32(damageType);
            if (damageType != 0) {
                w.float32(e.f("width"));
                w.float32(e.f("length"));
                w.float32(e.f("height"));
            }
            w.int32(e.i("damagePosType"));
            w.float32(e.f("moveDis"));
            break;
        }
        case 22:  // EffectSprite
            w.int32(e.i("effectSpriteId"));
            w.int32(e.i("posType"));
            break;
        default:
            fail(e.where(), fmt::format("no event type {}", type));
    }
}

}  // namespace

int32_t eventTypeOf(std::string_view name) {
    for (std::size_t k = 0; k < kTypeNames.size(); ++k)
        if (kTypeNames[k] == name) return static_cast<int32_t>(k);
    return -1;
}

std::vector<uint8_t> SkillFileWriter::build(const json& source) {
    SkillFileWriter w;
    w.file(source);
    return w.take();
}

void SkillFileWriter::int32(int32_t value) {
    const auto u = static_cast<uint32_t>(value);
    for (int k = 0; k < 4; ++k) byte(static_cast<uint8_t>(u >> (8 * k)));
}

void SkillFileWriter::float32(float value) {
    int32(std::bit_cast<int32_t>(value));
}

void SkillFileWriter::string(std::string_view text) {
    auto length = static_cast<uint32_t>(text.size());
    do {
        uint8_t group = length & 0x7F;
        length >>= 7;
        if (length != 0) group |= 0x80;
        byte(group);
    } while (length != 0);
    bytes_.insert(bytes_.end(), text.begin(), text.end());
}

void SkillFileWriter::vector3(const std::array<float, 3>& v) {
    for (float x : v) float32(x);
}

void SkillFileWriter::colour(const std::array<uint8_t, 4>& rgba) {
    for (uint8_t x : rgba) byte(x);
}

void SkillFileWriter::file(const json& source) {
    Fields top(source, "skill source");
    const json* skills = top.list("skills");
    top.done();
    const std::size_t count = skills ? skills->size() : 0;
    if (count > 0xFFFF) fail("skill source", "more than 65535 skills");
    byte(static_cast<uint8_t>(count & 0xFF));
    byte(static_cast<uint8_t>(count >> 8));
    for (std::size_t k = 0; k < count; ++k) {
        where_ = fmt::format("skills[{}]", k);
        skill((*skills)[k]);
    }
}

void SkillFileWriter::skill(const json& skillSource) {
    Fields s(skillSource, where_.empty() ? "skill" : where_);
    int32(s.i("id"));
    s.s("comment");  // for the reader of the source only
    const json* events = s.list("events");
    s.done();
    int32(events ? static_cast<int32_t>(events->size()) : 0);
    const std::string base = s.where();
    if (events) {
        for (std::size_t k = 0; k < events->size(); ++k) {
            where_ = fmt::format("{}.events[{}]", base, k);
            event((*events)[k]);
        }
    }
}

void SkillFileWriter::event(const json& eventSource) {
    Fields e(eventSource, where_.empty() ? "event" : where_);
    int32_t type = -1;
    if (!e.has("type")) fail(e.where(), "needs a \"type\"");
    const json& typeValue = eventSource.at("type");
    if (typeValue.is_string()) {
        type = eventTypeOf(typeValue.get<std::string>());
        if (type < 0)
            fail(e.where(), fmt::format("unknown type \"{}\"", typeValue.get<std::string>()));
        e.s("type");
    } else {
        type = e.i("type", -1);
        if (type < 0 || type >= static_cast<int32_t>(kTypeNames.size()))
            fail(e.where(), fmt::format("no event type {}", type));
    }
    int32(type);
    string(e.s("name", "Node"));
    float32(e.f("time"));
    const json* rect = e.list("rect");
    if (rect && rect->size() != 4) fail(e.where(), "rect must be a list of 4 numbers");
    for (std::size_t k = 0; k < 4; ++k) float32(rect ? (*rect)[k].get<float>() : 0.0f);
    boolean(e.b("lagCompensation"));
    const bool endLess = e.b("endLess");
    boolean(endLess);
    if (endLess) {
        if (e.has("times")) fail(e.where(), "an endless event has no \"times\"");
    } else {
        int32(e.i("times", 1));
    }
    float32(e.f("interval"));
    boolean(e.b("executeWhenInter"));
    boolean(e.b("passTimeLine"));
    e.s("comment");
    payload(*this, type, e);
    const json* children = e.list("children");
    e.done();
    int32(children ? static_cast<int32_t>(children->size()) : 0);
    const std::string base = e.where();
    if (children) {
        for (std::size_t k = 0; k < children->size(); ++k) {
            where_ = fmt::format("{}.children[{}]", base, k);
            event((*children)[k]);
        }
    }
}

}  // namespace skillfile
