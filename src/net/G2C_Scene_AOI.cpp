#include "net/G2C_Scene_AOI.h"

#include <fmt/format.h>

#include <algorithm>
#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "engine/Log.h"
#include "foundation/Define.h"
#include "foundation/PropertyAccessor.h"
#include "foundation/PropertyDefine.h"
#include "foundation/PropertyReader.h"
#include "foundation/StringUtils.h"
#include "foundation/TransformHelper.h"
#include "net/QVNetworkBitConverter.h"
#include "net/WireReadError.h"

namespace net {

namespace {

using foundation::PropertyAccessor;
using foundation::PropertyDefine;
using foundation::QVPropertyDictionary;
using BodyReader = Utils::ZXStreamReader;

// The fewest bytes an entry of each layout takes (strings empty, lists empty).
constexpr std::int32_t kSpriteBytes = 8 + 1;
constexpr std::int64_t kPlayerBytes = 70;
constexpr std::int64_t kMonsterBytes = 63;
constexpr std::int64_t kLootBytes = 24;
constexpr std::int64_t kPluckBytes = 8 + 2 + 2 + 2 + 2;
constexpr std::int32_t kMoveBytes = 8 + 1 + 8 + 5 * 4;
constexpr std::int32_t kStopBytes = 8 + 1 + 3 * 4;
constexpr std::int64_t kOtherBytes = 8 + 1 + 2 * 4 + 2 + 1;
constexpr std::int64_t kChangeBytes = 8 + 1 + 2;
constexpr std::int64_t kBuffBytes = 2 + 2 + 8 + 2 + 2;
constexpr std::int32_t kStateBytes = 2;
// The runs of fixed fields inside a player entry (profession .. move speed) and a monster
// entry (position .. level), each read behind one range check.
constexpr std::int32_t kPlayerFixedBytes = 1 + 2 + 1 + 8 + 8 + 4 + 4 + 3 * 4 + 2;
constexpr std::int32_t kMonsterFixedBytes = 4 * 4 + 8 + 8 + 4;
// Room for a player's eighteen fixed properties and a few new ids of the trailing list, in a
// block that the allocator still serves from its small sizes.
constexpr std::int32_t kPlayerCells = 20;

// A property list that cannot be read to its end: nothing behind it can be read, but the
// lists read before it are whole and stand.
class UnreadableProperties : public WireReadError {
public:
    using WireReadError::WireReadError;
};

// Reads a property list; one that cannot be read to its end ends the body. A count that the
// bytes left cannot hold (the reader stops right behind its two leading int16) is a short
// body like any other, which fails the whole message.
void readProperties(QVPropertyDictionary& pd, BodyReader& reader) {
    const auto start = reader.position();
    if (!foundation::PropertyReader::readPropertyDictionary(pd, reader)) {
        const std::string why =
            fmt::format("property list unreadable behind offset {}", reader.position());
        if (reader.position() - start <= 4) throw WireReadError(why);
        throw UnreadableProperties(why);
    }
}

// An int16 and, when it is at least 1, a property list.
void readFlaggedProperties(QVPropertyDictionary& pd, BodyReader& reader) {
    if (reader.readInt16() >= 1) readProperties(pd, reader);
}

// A byte count and that many int16 state ids; the set is made only for a count above 0.
void readStateList(SpriteDetailInfo& entry, BodyReader& reader) {
    const std::uint8_t count = reader.readInt8();
    if (count == 0) return;
    reader.checkCount(count, kStateBytes, "state");
    auto& states = entry.stateList.emplace();
    BodyReader::FixedFields ids = reader.fixedFields(count * kStateBytes);
    for (int i = 0; i < count; ++i) states.insert(ids.readInt16());
}

// A string holding a decimal number, 0 when it holds none. Plain ASCII is read in place;
// other bytes are decoded first, as the text would be.
std::int32_t numberOr0(BodyReader& reader) {
    const std::string_view bytes = reader.readStrBytes();
    std::int32_t value = 0;
    const bool ascii = std::all_of(bytes.begin(), bytes.end(),
                                   [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    if (ascii) return foundation::StringUtils::parseInt32(bytes, value) ? value : 0;
    const std::string text = QVNetworkBitConverter::decodeUtf8(
        reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    return foundation::StringUtils::parseInt32(text, value) ? value : 0;
}

// A byte count and that many buffs; the list is made only for a count above 0.
void readBuffList(SpriteDetailInfo& entry, BodyReader& reader) {
    const std::uint8_t count = reader.readInt8();
    if (count == 0) return;
    reader.checkCount(count, kBuffBytes, "buff");
    auto& buffs = entry.buffList.emplace();
    buffs.reserve(count);
    for (int i = 0; i < count; ++i) {
        SpriteDetailInfo::BuffInfo& buff = buffs.emplace_back();
        buff.buffId = numberOr0(reader);
        buff.modelId = numberOr0(reader);
        buff.expirationTime = reader.readInt64();
        buff.specialpd = std::make_shared<QVPropertyDictionary>();
        readProperties(*buff.specialpd, reader);
    }
}

// Reads a byte count and, for a count above 0, makes the list and reads its entries (after
// `prepare` with the checked count). An entry placed at a position or facing that is not a
// finite number is read past and dropped with a log line; a list left without entries stays
// absent.
template <class T, class ReadEntry, class Prepare = void (*)(int)>
void readList(
    std::optional<std::vector<T>>& list, BodyReader& reader, std::int64_t minBytes,
    const char* what, ReadEntry readEntry, Prepare prepare = [](int) {}) {
    const std::uint8_t count = reader.readInt8();
    if (count == 0) return;
    reader.checkCount(count, minBytes, what);
    prepare(count);
    auto& entries = list.emplace();
    entries.reserve(count);
    try {
        for (int i = 0; i < count; ++i) {
            readEntry(entries.emplace_back());
            if constexpr (std::is_base_of_v<PositionInfo, T>) {
                if (!entries.back().hasFinitePlace()) [[unlikely]] {
                    engine::Log::warn(
                        "AOI {} entry {} dropped: its position is not a finite number", what,
                        entries.back().info.spriteId);
                    entries.pop_back();
                }
            }
        }
    } catch (const UnreadableProperties&) {
        list.reset();  // a list read in part is not offered
        throw;
    }
    if (entries.empty()) list.reset();
}

void readStopOrJump(PositionInfo& e, BodyReader& reader) {
    BodyReader::FixedFields f = reader.fixedFields(kStopBytes);
    e.info.spriteId = f.readInt64();
    e.info.spriteType = f.readInt8();
    e.FX = f.readFloat();
    e.FY = f.readFloat();
    e.Dir = f.readFloat();
}

void readSprite(SpriteInfo& e, BodyReader& reader) {
    BodyReader::FixedFields f = reader.fixedFields(kSpriteBytes);
    e.spriteId = f.readInt64();
    e.spriteType = f.readInt8();
}

}  // namespace

void G2C_Scene_AOI::unpackFormBuffer(std::span<const std::uint8_t> buffer) {
    BodyReader reader(buffer, 0);
    synTime = reader.readInt32();
    try {
        readRemove(reader);
        readDeath(reader);
        readPlayer(reader);
        readMonster(reader);
        readLoot(reader);
        readPluck(reader);
        readMove(reader);
        readMoveStop(reader);
        readJump(reader);
        readOtherSprite(reader);
        readPropertyChange(reader);
    } catch (const UnreadableProperties& e) {
        // Removals and deaths read before it must still reach the scene, or their actors
        // would stay on as ghosts until a later message.
        engine::Log::error("AOI message read in part: {}; the lists from there on are dropped",
                           e.what());
    }
}

void G2C_Scene_AOI::readRemove(BodyReader& reader) {
    readList(m_removeList, reader, kSpriteBytes, "remove",
             [&](SpriteInfo& e) { readSprite(e, reader); });
}

void G2C_Scene_AOI::readDeath(BodyReader& reader) {
    readList(m_deathList, reader, kSpriteBytes, "death",
             [&](SpriteInfo& e) { readSprite(e, reader); });
}

void G2C_Scene_AOI::readPlayer(BodyReader& reader) {
    readList(m_playerList, reader, kPlayerBytes, "player", [&](SpriteDetailInfo& e) {
        e.info.spriteType = static_cast<std::uint8_t>(foundation::Define::ACTOR_TYPE_PLAYER);
        e.pd = std::make_shared<QVPropertyDictionary>(kPlayerCells);
        QVPropertyDictionary& pd = *e.pd;
        e.info.spriteId = reader.readInt64();
        e.info.spriteName = reader.readText();
        pd.SetText(PropertyDefine::Name, e.info.spriteName);
        BodyReader::FixedFields f = reader.fixedFields(kPlayerFixedBytes);
        PropertyAccessor::SetProfessionid(pd, f.readInt8());
        PropertyAccessor::SetLevel(pd, f.readInt16());
        PropertyAccessor::SetGender(pd, f.readInt8());
        PropertyAccessor::SetHp_crt(pd, f.readInt64());
        PropertyAccessor::SetHp(pd, f.readInt64());
        f.skip(4 + 4);  // two int32 not kept
        e.FX = f.readFloat();
        e.FY = f.readFloat();
        e.Dir = f.readFloat();
        PropertyAccessor::SetMove_speed(pd, f.readInt16());
        pd.SetText(PropertyDefine::Weaponmodleid, reader.readText());
        pd.SetText(PropertyDefine::Armormodleid, reader.readText());
        pd.SetText(PropertyDefine::Wingmodleid, reader.readText());
        pd.SetText(PropertyDefine::Mountmodleid, reader.readText());
        pd.SetText(PropertyDefine::Petmodleid, reader.readText());
        PropertyAccessor::SetKnight(pd, reader.readInt8());
        pd.SetText(PropertyDefine::Unionname, reader.readText());
        PropertyAccessor::SetIskingcity(pd, reader.readInt8());
        readStateList(e, reader);
        readBuffList(e, reader);
        // Read after the fixed values, so an entry of it replaces a fixed value of its id.
        readFlaggedProperties(pd, reader);
    });
}

void G2C_Scene_AOI::readMonster(BodyReader& reader) {
    readList(m_monsterList, reader, kMonsterBytes, "monster", [&](SpriteDetailInfo& e) {
        e.info.spriteType = static_cast<std::uint8_t>(foundation::Define::ACTOR_TYPE_MONSTER);
        e.pd = std::make_shared<QVPropertyDictionary>();
        QVPropertyDictionary& pd = *e.pd;
        e.info.spriteId = reader.readInt64();
        e.info.refId = reader.readText();
        pd.SetText(PropertyDefine::Name, reader.readText());
        BodyReader::FixedFields f = reader.fixedFields(kMonsterFixedBytes);
        e.FX = f.readFloat();
        e.FY = f.readFloat();
        e.dirX = f.readFloat();
        e.dirY = f.readFloat();
        PropertyAccessor::SetHp_crt(pd, f.readInt64());
        PropertyAccessor::SetHp(pd, f.readInt64());
        e.info.level = f.readInt32();
        pd.SetText(PropertyDefine::Unionname, reader.readText());
        PropertyAccessor::SetMove_speed(pd, reader.readInt16());
        readStateList(e, reader);
        readBuffList(e, reader);
        BodyReader::FixedFields tail = reader.fixedFields(8 + 1);
        PropertyAccessor::SetOwnerid(pd, tail.readInt64());
        e.SetNewBorn(tail.readInt8());
        e.Dir = foundation::TransformHelper::getAngleFromToAxixsY(glm::vec3(e.dirX, 0.0f, e.dirY));
    });
}

void G2C_Scene_AOI::readLoot(BodyReader& reader) {
    readList(m_lootList, reader, kLootBytes, "loot", [&](LootInfo& e) {
        e.info.spriteId = reader.readInt64();
        e.info.refId = reader.readText();
        e.Name = reader.readText();
        e.ResId = reader.readText();
        BodyReader::FixedFields f = reader.fixedFields(1 + 2 + 2 + 1 + 2);
        e.Quality = f.readInt8();
        e.x = f.readInt16();
        e.y = f.readInt16();
        e.setIsMine(f.readInt8());
        e.leftTime = f.readInt16();
        e.LootSource = reader.readText();
        e.FX = e.x;
        e.FY = e.y;
    });
}

void G2C_Scene_AOI::readPluck(BodyReader& reader) {
    readList(m_pluckList, reader, kPluckBytes, "collection point", [&](PositionInfo& e) {
        e.info.spriteId = reader.readInt64();
        e.info.refId = reader.readText();
        BodyReader::FixedFields f = reader.fixedFields(2 + 2);
        e.x = f.readInt16();
        e.y = f.readInt16();
        e.info.spriteName = reader.readText();
        e.FX = e.x;
        e.FY = e.y;
    });
}

void G2C_Scene_AOI::readMove(BodyReader& reader) {
    readList(m_moveList, reader, kMoveBytes, "move", [&](PositionInfo& e) {
        BodyReader::FixedFields f = reader.fixedFields(kMoveBytes);
        e.info.spriteId = f.readInt64();
        e.info.spriteType = f.readInt8();
        e.TimeStamp = f.readInt64();
        f.skip(4 + 4);  // two floats not kept
        e.FX = f.readFloat();
        e.FY = f.readFloat();
        e.Dir = f.readFloat();
    });
}

void G2C_Scene_AOI::readMoveStop(BodyReader& reader) {
    readList(m_moveStopList, reader, kStopBytes, "move stop",
             [&](PositionInfo& e) { readStopOrJump(e, reader); });
}

void G2C_Scene_AOI::readJump(BodyReader& reader) {
    readList(m_jumpList, reader, kStopBytes, "jump",
             [&](PositionInfo& e) { readStopOrJump(e, reader); });
}

void G2C_Scene_AOI::readOtherSprite(BodyReader& reader) {
    readList(m_otherSpriteList, reader, kOtherBytes, "other sprite", [&](SpriteDetailInfo& e) {
        BodyReader::FixedFields f = reader.fixedFields(8 + 1 + 4 + 4);
        e.info.spriteId = f.readInt64();
        e.info.spriteType = f.readInt8();
        e.FX = f.readFloat();
        e.FY = f.readFloat();
        e.pd = std::make_shared<QVPropertyDictionary>();
        readFlaggedProperties(*e.pd, reader);
        readStateList(e, reader);
    });
}

void G2C_Scene_AOI::readPropertyChange(BodyReader& reader) {
    // The changes are merged into the actors' own dictionaries and go with the message, so
    // their dictionaries share one block: one allocation for the list, not one per entry.
    std::shared_ptr<QVPropertyDictionary[]> block;
    int next = 0;
    readList(
        m_propertyChangeList, reader, kChangeBytes, "property change",
        [&](SpriteDetailInfo& e) {
            BodyReader::FixedFields f = reader.fixedFields(8 + 1);
            e.info.spriteId = f.readInt64();
            e.info.spriteType = f.readInt8();
            e.pd = std::shared_ptr<QVPropertyDictionary>(block, &block[next++]);
            readFlaggedProperties(*e.pd, reader);
        },
        [&](int count) { block = std::make_shared<QVPropertyDictionary[]>(count); });
}

}  // namespace net
