#pragma once

#include <cstdint>
#include <span>

#include "foundation/QVActionEvent.h"
#include "net/ZXStreamWriter.h"

namespace net {

// Asks the server to switch the scene through a switch point.
class C2G_Scene_Switch : public foundation::QVActionEvent {
public:
    static constexpr bool kClientToServer = true;
    static constexpr int16_t MSG_ID = 351;
    C2G_Scene_Switch() : QVActionEvent(MSG_ID) {}

    int32_t SwitchID = 0;

    void unpackFormBuffer(std::span<const uint8_t> buffer) override {}
    void packToBuffer(MemoryStreamEx& buffer) override {
        Utils::ZXStreamWriter::writeInt32(buffer, SwitchID);
    }
};
}  // namespace net
