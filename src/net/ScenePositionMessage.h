#pragma once

#include <cstdint>
#include <span>

#include "foundation/QVActionEvent.h"
#include "foundation/TimeManager.h"
#include "net/ZXStreamWriter.h"

namespace net {

// What the hero's movement messages share: a point (X, Y) on the ground plane and the
// heading in degrees, written as three floats; the messages that carry a time follow them
// with the device clock in milliseconds, read when the body is packed. Only ever sent.
class ScenePositionMessage : public foundation::QVActionEvent {
public:
    float X = 0.0f;
    float Y = 0.0f;
    float Dir = 0.0f;

    void unpackFormBuffer(std::span<const uint8_t> buffer) override {}

protected:
    explicit ScenePositionMessage(int16_t id) : QVActionEvent(id) {}

    void writePosition(MemoryStreamEx& buffer) const {
        using W = Utils::ZXStreamWriter;
        W::writeFloat(buffer, X);
        W::writeFloat(buffer, Y);
        W::writeFloat(buffer, Dir);
    }
    static void writeClock(MemoryStreamEx& buffer) {
        Utils::ZXStreamWriter::writeInt64(buffer, foundation::TimeManager::Now());
    }
};

}  // namespace net
