#include "net/G2C_EffectResult.h"

#include <fmt/format.h>

#include "net/WireReadError.h"

namespace net {

void G2C_EffectResult::unpackFormBuffer(std::span<const uint8_t> buffer) {
    Utils::ZXStreamReader reader(buffer);
    effectType = reader.readInt8();
    switch (effectType) {
        case 3:
        case 4:
            skillInfo.unpack(reader);
            if (!skillInfo.hasFinitePlace()) [[unlikely]] {
                throw WireReadError(
                    fmt::format("effect hit on {} at a position that is not a "
                                "finite number",
                                skillInfo.targetId));
            }
            casterId = skillInfo.casterId;
            ownerId = skillInfo.targetId;
            break;
        case 5:
            casterId = ownerId = reader.readInt64();
            x = reader.readFiniteFloat();
            y = reader.readFiniteFloat();
            break;
        default:
            hp = reader.readInt64();
            currentHp = reader.readInt64();
            casterId = reader.readInt64();
            ownerId = reader.readInt64();
            source = reader.readInt8() + 100;
            break;
    }
}

std::string G2C_EffectResult::ToString() const {
    return fmt::format("{0} {1} {2} {3} {4}", effectType, hp, casterId, ownerId, source);
}

}  // namespace net
