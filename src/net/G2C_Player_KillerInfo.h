#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "foundation/QVActionEvent.h"
#include "net/ZXStreamReader.h"

namespace net {

// Who killed the hero, and how long until it may revive.
class G2C_Player_KillerInfo : public foundation::QVActionEvent {
public:
    static constexpr int16_t MSG_ID = 516;
    G2C_Player_KillerInfo() : QVActionEvent(MSG_ID) {}

    std::string killerId;
    std::string killerName;
    uint8_t killerType = 0;
    int32_t killerLevel = 0;
    uint8_t killerProfessionId = 0;
    int32_t killerPowerValue = 0;
    int32_t revivelTime = 0;  // second time - first time, its low 32 bits

    void unpackFormBuffer(std::span<const uint8_t> buffer) override {
        Utils::ZXStreamReader reader(buffer);
        killerId = reader.readInt64String();
        killerName = reader.readStr();
        killerType = reader.readInt8();
        killerLevel = reader.readInt32();
        killerProfessionId = reader.readInt8();
        killerPowerValue = reader.readInt32();
        const uint64_t first = static_cast<uint64_t>(reader.readInt64());
        const uint64_t second = static_cast<uint64_t>(reader.readInt64());
        revivelTime = static_cast<int32_t>(static_cast<uint32_t>(second - first));
    }
    void packToBuffer(MemoryStreamEx& buffer) override {}
};
}  // namespace net
