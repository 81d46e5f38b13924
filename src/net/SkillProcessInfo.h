#pragma once

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>

#include "net/ZXStreamReader.h"

namespace net {

// One hit result: 59 bytes on the wire.
struct SkillProcessInfo {
    static constexpr int32_t WIRE_SIZE = 59;

    int64_t targetId = 0;
    int64_t casterId = 0;
    int64_t hp = 0;  // the target's hit points after the hit
    int64_t damage = 0;
    int32_t skillId = 0;
    int32_t skillId2 = 0;
    int32_t dmgPhase = 0;
    bool isMiss = false;  // the byte is 1
    bool isCrit = false;  // the byte is 1
    int32_t bufferId = 0;
    uint8_t damageType = 0;  // not on the wire
    float posX = 0.0f;
    float posY = 0.0f;

    std::string TargetId() const { return std::to_string(targetId); }
    std::string CasterId() const { return std::to_string(casterId); }

    // Reads one record at the reader's position.
    void unpack(Utils::ZXStreamReader& reader) {
        targetId = reader.readInt64();
        casterId = reader.readInt64();
        hp = reader.readInt64();
        damage = reader.readInt64();
        skillId = reader.readInt32();
        skillId2 = reader.readInt32();
        dmgPhase = reader.readInt32();
        isMiss = reader.readInt8() == 1;
        isCrit = reader.readInt8() == 1;
        bufferId = reader.readInt32();
        reader.readInt8();  // not kept
        damageType = 0;
        posX = reader.readFloat();
        posY = reader.readFloat();
    }

    bool hasFinitePlace() const { return std::isfinite(posX) && std::isfinite(posY); }

    std::string ToString() const;
};

// One target of a chain skill; made only by G2C_Use_ChainLightingSkill. The message's two
// skill-id texts are held once and shared by all of its targets: a body of thousands of
// targets must not copy them thousands of times.
struct ChainLightingSkillInfo {
    struct SkillIds {
        std::string skillid;
        std::string skillid2;
    };
    std::shared_ptr<const SkillIds> skillIds;
    int64_t targetId = 0;

    // The texts ("" when the record carries none).
    const std::string& skillid() const;
    const std::string& skillid2() const;
    int32_t SkillId() const;
    int32_t SkillId2() const;
};

}  // namespace net
