#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "foundation/QVActionEvent.h"
#include "net/ZXStreamWriter.h"

namespace net {

// Picks up scene objects: int16 count, then each 64-bit object id. The count carries at
// most 32,767 ids.
class C2G_Scene_PickUp : public foundation::QVActionEvent {
public:
    static constexpr bool kClientToServer = true;
    static constexpr int16_t MSG_ID = 381;
    C2G_Scene_PickUp() : QVActionEvent(MSG_ID) {}

    void add(int64_t id) { list.push_back(id); }
    const std::vector<int64_t>& List() const { return list; }

    void unpackFormBuffer(std::span<const uint8_t> buffer) override {}
    void packToBuffer(MemoryStreamEx& buffer) override {
        Utils::ZXStreamWriter::writeInt16(buffer, static_cast<int32_t>(list.size()));
        for (const int64_t id : list) Utils::ZXStreamWriter::writeInt64(buffer, id);
    }

private:
    std::vector<int64_t> list;
};
}  // namespace net
