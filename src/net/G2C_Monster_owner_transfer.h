#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "foundation/QVActionEvent.h"
#include "net/ZXStreamReader.h"

namespace net {

// A monster changed owner.
class G2C_Monster_owner_transfer : public foundation::QVActionEvent {
public:
    static constexpr int16_t MSG_ID = 1702;
    G2C_Monster_owner_transfer() : QVActionEvent(MSG_ID) {}

    std::string monsterId;
    std::string ownerId;
    std::string ownerName;
    std::string unionName;
    uint8_t professionId = 0;

    void unpackFormBuffer(std::span<const uint8_t> buffer) override {
        Utils::ZXStreamReader reader(buffer);
        monsterId = reader.readInt64String();
        ownerId = reader.readInt64String();
        ownerName = reader.readStr();
        unionName = reader.readStr();
        professionId = reader.readInt8();
    }
    void packToBuffer(MemoryStreamEx& buffer) override {}
};
}  // namespace net
