#pragma once

#include <cstdint>
#include <set>
#include <span>

#include "foundation/QVActionEvent.h"
#include "net/ZXStreamReader.h"

namespace net {

// The fight states of an actor: a byte (not kept), the target, an int16 count and that many
// int16 state ids.
class G2C_Scene_State_Change : public foundation::QVActionEvent {
public:
    static constexpr int16_t MSG_ID = 390;
    G2C_Scene_State_Change() : QVActionEvent(MSG_ID) {}

    int64_t targetId = 0;
    std::set<int32_t> stateList;

    void unpackFormBuffer(std::span<const uint8_t> buffer) override {
        Utils::ZXStreamReader reader(buffer);
        reader.readInt8();
        targetId = reader.readInt64();
        const int16_t count = reader.readInt16();
        reader.checkCount(count, 2, "state");
        for (int32_t i = 0; i < count; ++i) stateList.insert(reader.readInt16());
    }
    void packToBuffer(MemoryStreamEx& buffer) override {}
};
}  // namespace net
