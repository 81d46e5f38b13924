#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "foundation/QVActionEvent.h"
#include "net/ZXStreamReader.h"

namespace net {

// The answer to a pick-up: int16 count, then (int64 object id, byte status) entries. The
// ids with status 3 could not be picked up; ErrorList holds them, and is absent when none.
class G2C_Scene_PickUp : public foundation::QVActionEvent {
public:
    static constexpr int16_t MSG_ID = 383;
    static constexpr uint8_t STATUS_ERROR = 3;
    G2C_Scene_PickUp() : QVActionEvent(MSG_ID) {}

    const std::vector<int64_t>* ErrorList() const { return errorList ? &*errorList : nullptr; }

    void unpackFormBuffer(std::span<const uint8_t> buffer) override {
        Utils::ZXStreamReader reader(buffer);
        const int16_t count = reader.readInt16();
        reader.checkCount(count, 8 + 1, "pick-up");
        for (int32_t i = 0; i < count; ++i) {
            const int64_t id = reader.readInt64();
            if (reader.readInt8() != STATUS_ERROR) continue;
            if (!errorList) errorList.emplace();
            errorList->push_back(id);
        }
    }
    void packToBuffer(MemoryStreamEx& buffer) override {}

private:
    std::optional<std::vector<int64_t>> errorList;
};
}  // namespace net
