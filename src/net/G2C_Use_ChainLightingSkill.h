#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "foundation/QVActionEvent.h"
#include "net/QVSkillInfo.h"
#include "net/SkillProcessInfo.h"
#include "net/ZXStreamReader.h"

namespace net {

// A chain skill: the caster, the skill ids, the cool-down, an int32 count of target ids,
// then the position. One target record per id, sharing the message's skill ids. A count the
// bytes left cannot hold fails the body before any record is made.
class G2C_Use_ChainLightingSkill : public foundation::QVActionEvent {
public:
    static constexpr int16_t MSG_ID = 414;
    G2C_Use_ChainLightingSkill() : QVActionEvent(MSG_ID) {}

    int64_t casterId = 0;
    std::string skillid;
    std::string skillid2;
    int32_t cd = 0;
    int32_t count = 0;
    float posX = 0.0f;
    float posY = 0.0f;
    std::vector<ChainLightingSkillInfo> skilllInfo;

    int32_t SkillId() const { return parseSkillId(skillid); }
    int32_t SkillId2() const { return parseSkillId(skillid2); }

    void unpackFormBuffer(std::span<const uint8_t> buffer) override {
        Utils::ZXStreamReader reader(buffer);
        casterId = reader.readInt64();
        skillid = reader.readStr();
        skillid2 = reader.readStr();
        cd = reader.readInt32();
        count = reader.readInt32();
        reader.checkCount(count, 8, "target");
        if (count > 0) {
            auto ids = std::make_shared<const ChainLightingSkillInfo::SkillIds>(
                ChainLightingSkillInfo::SkillIds{skillid, skillid2});
            skilllInfo.reserve(static_cast<std::size_t>(count));
            for (int32_t i = 0; i < count; ++i) skilllInfo.push_back({ids, reader.readInt64()});
        }
        posX = reader.readFiniteFloat();
        posY = reader.readFiniteFloat();
    }
    void packToBuffer(MemoryStreamEx& buffer) override {}
};
}  // namespace net
