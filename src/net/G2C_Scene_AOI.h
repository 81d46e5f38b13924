#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "foundation/QVActionEvent.h"
#include "net/LootInfo.h"
#include "net/PositionInfo.h"
#include "net/SpriteDetailInfo.h"
#include "net/SpriteInfo.h"
#include "net/ZXStreamReader.h"

namespace net {

// The server's update of the area of interest: a sync time and eleven lists of sprites that
// left, died, appeared, moved, stopped, jumped or changed properties. Received only; packing
// does nothing.
//
// Body: int32 synTime, then the lists remove, death, player, monster, loot, collection point,
// move-to, move-stop, jump, other sprite and property change, each a byte count and that many
// entries. A list whose count is 0 stays absent (its getter gives none) and costs nothing.
//
// A body that cannot be read to its end fails the unpacking with WireReadError (the lists
// read before stay; the message is not offered), and so does any count larger than the bytes
// left could hold. A property list with an id whose width is unknown ends the reading
// instead: nothing behind it can be read, so the list it stands in and the lists after it
// stay absent, the whole lists before it stand, it is logged, and the message is offered. An
// entry whose position or facing is not a finite number is read past and left out with a log
// line (a list left without entries stays absent).
class G2C_Scene_AOI : public foundation::QVActionEvent {
public:
    static constexpr std::int16_t MSG_ID = 372;

    G2C_Scene_AOI() : QVActionEvent(MSG_ID) {}

    void unpackFormBuffer(std::span<const std::uint8_t> buffer) override;
    void packToBuffer(MemoryStreamEx& buffer) override {}

    std::int32_t synTime = 0;

    const std::vector<SpriteInfo>* RemoveList() const { return get(m_removeList); }
    const std::vector<SpriteInfo>* DeathList() const { return get(m_deathList); }
    const std::vector<SpriteDetailInfo>* PlayerList() const { return get(m_playerList); }
    const std::vector<SpriteDetailInfo>* MonsterList() const { return get(m_monsterList); }
    const std::vector<SpriteDetailInfo>* OtherSpriteList() const { return get(m_otherSpriteList); }
    const std::vector<LootInfo>* LootList() const { return get(m_lootList); }
    const std::vector<PositionInfo>* PluckList() const { return get(m_pluckList); }
    const std::vector<PositionInfo>* MoveToList() const { return get(m_moveList); }
    const std::vector<PositionInfo>* MoveStopList() const { return get(m_moveStopList); }
    const std::vector<PositionInfo>* JumpList() const { return get(m_jumpList); }
    const std::vector<SpriteDetailInfo>* PropertyChangeList() const {
        return get(m_propertyChangeList);
    }

private:
    template <class T>
    static const std::vector<T>* get(const std::optional<std::vector<T>>& list) {
        return list ? &*list : nullptr;
    }

    void readRemove(Utils::ZXStreamReader& reader);
    void readDeath(Utils::ZXStreamReader& reader);
    void readPlayer(Utils::ZXStreamReader& reader);
    void readMonster(Utils::ZXStreamReader& reader);
    void readLoot(Utils::ZXStreamReader& reader);
    void readPluck(Utils::ZXStreamReader& reader);
    void readMove(Utils::ZXStreamReader& reader);
    void readMoveStop(Utils::ZXStreamReader& reader);
    void readJump(Utils::ZXStreamReader& reader);
    void readOtherSprite(Utils::ZXStreamReader& reader);
    void readPropertyChange(Utils::ZXStreamReader& reader);

    std::optional<std::vector<SpriteInfo>> m_removeList;
    std::optional<std::vector<SpriteInfo>> m_deathList;
    std::optional<std::vector<SpriteDetailInfo>> m_playerList;
    std::optional<std::vector<SpriteDetailInfo>> m_monsterList;
    std::optional<std::vector<SpriteDetailInfo>> m_otherSpriteList;
    std::optional<std::vector<LootInfo>> m_lootList;
    std::optional<std::vector<PositionInfo>> m_pluckList;  // collection points
    std::optional<std::vector<PositionInfo>> m_moveList;
    std::optional<std::vector<PositionInfo>> m_moveStopList;
    std::optional<std::vector<PositionInfo>> m_jumpList;
    std::optional<std::vector<SpriteDetailInfo>> m_propertyChangeList;
};

}  // namespace net
