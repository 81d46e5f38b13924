#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "foundation/QVActionEvent.h"
#include "net/ZXStreamReader.h"

namespace net {

// The result of a request: the id of the request answered, its result code and the target.
class G2C_Event_Result : public foundation::QVActionEvent {
public:
    static constexpr int16_t MSG_ID = 99;
    G2C_Event_Result() : QVActionEvent(MSG_ID) {}

    int16_t msgId = 0;
    int32_t resultCode = 0;
    int64_t targetId = 0;
    std::string targetName;
    uint8_t targetProfession = 0;
    int32_t targetLevel = 0;

    void unpackFormBuffer(std::span<const uint8_t> buffer) override {
        Utils::ZXStreamReader reader(buffer);
        msgId = reader.readInt16();
        resultCode = reader.readInt32();
        targetId = reader.readInt64();
        targetName = reader.readStr();
        targetProfession = reader.readInt8();
        targetLevel = reader.readInt32();
    }
    void packToBuffer(MemoryStreamEx& buffer) override {}
};
}  // namespace net
