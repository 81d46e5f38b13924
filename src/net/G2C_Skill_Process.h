#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/Log.h"
#include "foundation/QVActionEvent.h"
#include "net/SkillProcessInfo.h"
#include "net/ZXStreamReader.h"

namespace net {

// Hit results: a byte count, then that many hit records. A hit placed at a position that is
// not a finite number is dropped with a log line.
class G2C_Skill_Process : public foundation::QVActionEvent {
public:
    static constexpr int16_t MSG_ID = 403;
    G2C_Skill_Process() : QVActionEvent(MSG_ID) {}

    const std::vector<SkillProcessInfo>& ProcessList() const { return processList; }

    void unpackFormBuffer(std::span<const uint8_t> buffer) override {
        Utils::ZXStreamReader reader(buffer);
        const uint8_t count = reader.readInt8();
        reader.checkCount(count, SkillProcessInfo::WIRE_SIZE, "hit");
        processList.reserve(count);
        for (int32_t i = 0; i < count; ++i) {
            SkillProcessInfo& hit = processList.emplace_back();
            hit.unpack(reader);
            if (!hit.hasFinitePlace()) [[unlikely]] {
                engine::Log::warn("hit on {} dropped: its position is not a finite number",
                                  hit.targetId);
                processList.pop_back();
            }
        }
    }
    void packToBuffer(MemoryStreamEx& buffer) override {}

private:
    std::vector<SkillProcessInfo> processList;
};
}  // namespace net
