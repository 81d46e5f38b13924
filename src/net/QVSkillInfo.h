#pragma once

#include <cstdint>
#include <string>

#include "foundation/StringUtils.h"
#include "net/MemoryStreamEx.h"
#include "net/ZXStreamReader.h"
#include "net/ZXStreamWriter.h"

namespace net {

// The number a skill id text stands for: a plain signed 32-bit decimal, 0 for anything else.
inline int32_t parseSkillId(const std::string& text) {
    int32_t value = 0;
    return foundation::StringUtils::parseInt32(text, value) ? value : 0;
}

// One skill use on the wire: the skill and skill object ids as decimal text, the target
// (-1 for none), the aim point and the caster's position on the ground plane (x, z).
struct QVSkillInfo {
    std::string skillid;
    std::string skillid2;
    int64_t targetId = 0;
    float skillposX = 0.0f;
    float skillposY = 0.0f;
    float posX = 0.0f;
    float posY = 0.0f;

    int32_t SkillId() const { return parseSkillId(skillid); }
    int32_t SkillId2() const { return parseSkillId(skillid2); }

    void pack(MemoryStreamEx& stream) const {
        using W = Utils::ZXStreamWriter;
        W::writeStr(stream, skillid);
        W::writeStr(stream, skillid2);
        W::writeInt64(stream, targetId);
        W::writeFloat(stream, skillposX);
        W::writeFloat(stream, skillposY);
        W::writeFloat(stream, posX);
        W::writeFloat(stream, posY);
    }
    void unpack(Utils::ZXStreamReader& reader) {
        skillid = reader.readStr();
        skillid2 = reader.readStr();
        targetId = reader.readInt64();
        skillposX = reader.readFiniteFloat();
        skillposY = reader.readFiniteFloat();
        posX = reader.readFiniteFloat();
        posY = reader.readFiniteFloat();
    }
};

}  // namespace net
