/*
 * Turns plain structs into the bytes of one message body, and can build a filled sample to feed
 * that. A caller fills a Body, by hand or through filledBody, and encode walks its lists in a
 * fixed order, passing the nested parts to helpers that append to the same stream. Nothing on the
 * wire names a field or its width, so the order of the write calls is the format. Counts and flags
 * are not checked against the contents, so a body that disagrees with itself can be encoded too.
 */
#pragma once

// A test-side writer of area-of-interest message bodies: plain records of what goes on the
// wire, written field by field with the wire codec's writer, so decoding can be checked
// against what was encoded. Also used by the benchmark and to make fuzz seeds.

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "foundation/QVSimulationProperty.h"
#include "net/MemoryStreamEx.h"
#include "net/ZXStreamWriter.h"

namespace aoiwire {

using W = net::Utils::ZXStreamWriter;

// One property list entry; the alternative chooses the width written.
struct Prop {
    std::int16_t id = 0;
    // A default Prop holds the first alternative, a uint8_t of 0. The choice of alternative is not
    // written, so a decoder has to know the width from the id.
    std::variant<std::uint8_t, std::int16_t, std::int32_t, std::int64_t, float, std::string> value;
};

struct PropList {
    std::int16_t lead = 0;  // the int16 the reader does not interpret
    std::vector<Prop> entries;
    // Lets a list announce a length it does not have: two entries with count 5 put 5 on the wire,
    // then two entries. Being optional keeps a forced 0 apart from "not set".
    std::optional<std::int16_t> count;  // written instead of entries.size() when set
};

struct Buff {
    std::string buffId;
    std::string modelId;
    std::int64_t expirationTime = 0;
    // Written with no flag in front, so even an empty list puts its lead and a count of 0 on the
    // wire.
    PropList props;
};

struct Sprite {  // remove and death entries
    std::int64_t id = 0;
    std::uint8_t type = 0;
};

struct Player {
    std::int64_t id = 0;
    std::string name;
    std::uint8_t profession = 0;
    std::int16_t level = 0;
    std::uint8_t gender = 0;
    std::int64_t hpCrt = 0;
    std::int64_t hp = 0;
    // Written like any other field: leaving the skipped values out would shift everything after
    // them.
    std::int32_t skipped1 = 0;
    std::int32_t skipped2 = 0;
    float fx = 0, fy = 0, dir = 0;
    std::int16_t moveSpeed = 0;
    std::string weapon, armor, wing, mount, pet;
    std::uint8_t knight = 0;
    std::string unionName;
    std::uint8_t kingCity = 0;
    std::vector<std::int16_t> states;
    std::vector<Buff> buffs;
    // Independent of `props`: filling the list while this stays 0 writes none of it.
    std::int16_t flag = 0;  // at least 1: `props` follows
    PropList props;
};

struct Monster {
    std::int64_t id = 0;
    std::string refId;
    std::string name;
    float fx = 0, fy = 0, dirX = 0, dirY = 0;
    std::int64_t hpCrt = 0;
    std::int64_t hp = 0;
    std::int32_t level = 0;
    std::string unionName;
    std::int16_t moveSpeed = 0;
    std::vector<std::int16_t> states;
    std::vector<Buff> buffs;
    std::int64_t ownerId = 0;
    std::uint8_t newBorn = 0;
};

struct Loot {
    std::int64_t id = 0;
    std::string refId, name, resId;
    std::uint8_t quality = 0;
    std::int16_t x = 0, y = 0;
    std::uint8_t isMine = 0;
    std::int16_t leftTime = 0;
    std::string lootSource;
};

struct Pluck {
    std::int64_t id = 0;
    std::string refId;
    std::int16_t x = 0, y = 0;
    std::string name;
};

struct Move {
    std::int64_t id = 0;
    std::uint8_t type = 0;
    std::int64_t timeStamp = 0;
    float skipped1 = 0, skipped2 = 0;
    float fx = 0, fy = 0, dir = 0;
};

struct Stop {  // move-stop and jump entries
    std::int64_t id = 0;
    std::uint8_t type = 0;
    float fx = 0, fy = 0, dir = 0;
};

// The flagged property list comes before the states here, while a Player has states and buffs
// first.
struct Other {
    std::int64_t id = 0;
    std::uint8_t type = 0;
    float fx = 0, fy = 0;
    std::int16_t flag = 0;
    PropList props;
    std::vector<std::int16_t> states;
};

struct Change {
    std::int64_t id = 0;
    std::uint8_t type = 0;
    std::int16_t flag = 0;
    PropList props;
};

struct Body {
    std::int32_t synTime = 0;
    // Each list is preceded by a one-byte count, so 255 entries is the most that a count can
    // express.
    std::vector<Sprite> remove, death;
    std::vector<Player> players;
    std::vector<Monster> monsters;
    std::vector<Loot> loot;
    std::vector<Pluck> plucks;
    std::vector<Move> moves;
    std::vector<Stop> stops, jumps;
    std::vector<Other> others;
    std::vector<Change> changes;
};

inline void write(net::MemoryStreamEx& s, const PropList& list) {
    W::writeInt16(s, list.lead);
    // Tests whether count is set, not its value, so a count of 0 is honoured even when entries
    // follow.
    W::writeInt16(s, list.count ? *list.count : static_cast<std::int32_t>(list.entries.size()));
    for (const Prop& p : list.entries) {
        W::writeInt16(s, p.id);
        // The lambda is instantiated once per alternative and keeps just the branch that matches
        // its type. A new alternative in Prop needs a branch here too; without one it would
        // compile, yet only the id would be written.
        std::visit(
            [&](const auto& v) {
                using V = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<V, std::uint8_t>) W::writeByte(s, v);
                if constexpr (std::is_same_v<V, std::int16_t>) W::writeInt16(s, v);
                if constexpr (std::is_same_v<V, std::int32_t>) W::writeInt32(s, v);
                if constexpr (std::is_same_v<V, std::int64_t>) W::writeInt64(s, v);
                if constexpr (std::is_same_v<V, float>) W::writeFloat(s, v);
                if constexpr (std::is_same_v<V, std::string>) W::writeStr(s, v);
            },
            p.value);
    }
}

// The count is one byte, unlike the int16 count of a property list. No states gives a single zero
// byte.
inline void writeStates(net::MemoryStreamEx& s, const std::vector<std::int16_t>& states) {
    W::writeByte(s, static_cast<std::int32_t>(states.size()));
    for (std::int16_t st : states) W::writeInt16(s, st);
}

inline void writeBuffs(net::MemoryStreamEx& s, const std::vector<Buff>& buffs) {
    W::writeByte(s, static_cast<std::int32_t>(buffs.size()));
    for (const Buff& b : buffs) {
        W::writeStr(s, b.buffId);
        W::writeStr(s, b.modelId);
        W::writeInt64(s, b.expirationTime);
        write(s, b.props);
    }
}

// Shared by players, others and changes. With flag 0 or a negative flag, the flag is all that is
// written, whatever props holds.
inline void writeFlagged(net::MemoryStreamEx& s, std::int16_t flag, const PropList& props) {
    W::writeInt16(s, flag);
    if (flag >= 1) write(s, props);
}

// The members are written in the order the structs declare them, apart from a property list's
// count, which precedes its entries. A default Body gives synTime followed by eleven zero counts,
// one per list.
inline std::vector<std::uint8_t> encode(const Body& b) {
    net::MemoryStreamEx s;
    W::writeInt32(s, b.synTime);
    auto count = [&](const auto& list) { W::writeByte(s, static_cast<std::int32_t>(list.size())); };
    // Both lists have the same entry layout. Looping over pointers avoids copying the vectors, and
    // remove must stay ahead of death.
    for (const auto* list : {&b.remove, &b.death}) {
        count(*list);
        for (const Sprite& e : *list) {
            W::writeInt64(s, e.id);
            W::writeByte(s, e.type);
        }
    }
    count(b.players);
    for (const Player& e : b.players) {
        W::writeInt64(s, e.id);
        W::writeStr(s, e.name);
        W::writeByte(s, e.profession);
        W::writeInt16(s, e.level);
        W::writeByte(s, e.gender);
        W::writeInt64(s, e.hpCrt);
        W::writeInt64(s, e.hp);
        W::writeInt32(s, e.skipped1);
        W::writeInt32(s, e.skipped2);
        W::writeFloat(s, e.fx);
        W::writeFloat(s, e.fy);
        W::writeFloat(s, e.dir);
        W::writeInt16(s, e.moveSpeed);
        // The order in this list is the wire order. Five strings in a row look alike to a decoder,
        // so a swap would go unnoticed until the values are compared.
        for (const std::string* t : {&e.weapon, &e.armor, &e.wing, &e.mount, &e.pet}) {
            W::writeStr(s, *t);
        }
        W::writeByte(s, e.knight);
        W::writeStr(s, e.unionName);
        W::writeByte(s, e.kingCity);
        writeStates(s, e.states);
        writeBuffs(s, e.buffs);
        writeFlagged(s, e.flag, e.props);
    }
    count(b.monsters);
    for (const Monster& e : b.monsters) {
        W::writeInt64(s, e.id);
        W::writeStr(s, e.refId);
        W::writeStr(s, e.name);
        for (float f : {e.fx, e.fy, e.dirX, e.dirY}) W::writeFloat(s, f);
        W::writeInt64(s, e.hpCrt);
        W::writeInt64(s, e.hp);
        W::writeInt32(s, e.level);
        W::writeStr(s, e.unionName);
        W::writeInt16(s, e.moveSpeed);
        writeStates(s, e.states);
        writeBuffs(s, e.buffs);
        W::writeInt64(s, e.ownerId);
        W::writeByte(s, e.newBorn);
    }
    count(b.loot);
    for (const Loot& e : b.loot) {
        W::writeInt64(s, e.id);
        W::writeStr(s, e.refId);
        W::writeStr(s, e.name);
        W::writeStr(s, e.resId);
        W::writeByte(s, e.quality);
        W::writeInt16(s, e.x);
        W::writeInt16(s, e.y);
        W::writeByte(s, e.isMine);
        W::writeInt16(s, e.leftTime);
        W::writeStr(s, e.lootSource);
    }
    count(b.plucks);
    for (const Pluck& e : b.plucks) {
        W::writeInt64(s, e.id);
        W::writeStr(s, e.refId);
        W::writeInt16(s, e.x);
        W::writeInt16(s, e.y);
        W::writeStr(s, e.name);
    }
    count(b.moves);
    for (const Move& e : b.moves) {
        W::writeInt64(s, e.id);
        W::writeByte(s, e.type);
        W::writeInt64(s, e.timeStamp);
        for (float f : {e.skipped1, e.skipped2, e.fx, e.fy, e.dir}) W::writeFloat(s, f);
    }
    // Stops and jumps share a layout, but each still has its own count, written just before its
    // entries.
    for (const auto* list : {&b.stops, &b.jumps}) {
        count(*list);
        for (const Stop& e : *list) {
            W::writeInt64(s, e.id);
            W::writeByte(s, e.type);
            for (float f : {e.fx, e.fy, e.dir}) W::writeFloat(s, f);
        }
    }
    count(b.others);
    for (const Other& e : b.others) {
        W::writeInt64(s, e.id);
        W::writeByte(s, e.type);
        W::writeFloat(s, e.fx);
        W::writeFloat(s, e.fy);
        writeFlagged(s, e.flag, e.props);
        writeStates(s, e.states);
    }
    count(b.changes);
    for (const Change& e : b.changes) {
        W::writeInt64(s, e.id);
        W::writeByte(s, e.type);
        writeFlagged(s, e.flag, e.props);
    }
    return s.toArray();
}

// The property symbols that the lists below use, one per value type, as (id, type name).
struct SymbolRow {
    std::int16_t id;
    const char* key;
    const char* typeName;
};
// A type name here has to agree with the alternative filledBody stores under the same id, as 1161
// is "int32" and holds an int32_t. If just one of them changed, a decoder going by this table
// would read the wrong width and lose its place.
inline constexpr SymbolRow kSymbols[] = {
    {1163, "gender", "int8"},     {1019, "namecolor", "int16"}, {1161, "level", "int32"},
    {156, "hp", "int64"},         {157, "hp_crt", "int64"},     {1123, "positionx", "float32"},
    {3000, "name", "string"},     {10352, "bossowner", "int8"}, {1183, "unionname", "string"},
    {172, "move_speed", "int32"},
};

// A body with every list holding `n` entries (1..255), all fields distinct per entry, each
// detail entry carrying a property list of every width.
inline Body filledBody(int n) {
    Body b;
    b.synTime = 123456789;
    auto props = [](int i) {
        PropList p;
        p.lead = static_cast<std::int16_t>(i);
        // The casts choose the alternative and with it the width: a bare int would be stored as
        // int32_t. The first value runs from 200 to 249, above what a signed byte holds, and the
        // int64 one does not fit in 32 bits.
        p.entries = {
            {1163, std::uint8_t(200 + i % 50)}, {1019, std::int16_t(-i)},
            {1161, std::int32_t(1000 + i)},     {156, std::int64_t(5'000'000'000LL + i)},
            {1123, float(i) + 0.25f},           {1183, "union" + std::to_string(i)},
        };
        return p;
    };
    for (int i = 0; i < n; ++i) {
        // Ids are unique within a list but not across lists: remove entry 1 and death entry 0 both
        // get 1'000'000'000'001.
        const std::int64_t id = 1'000'000'000'000LL + i;
        b.remove.push_back({id, std::uint8_t(i)});
        b.death.push_back({id + 1, std::uint8_t(255 - i)});
        Player p;
        p.id = id + 2;
        p.name = "player" + std::to_string(i);
        p.profession = std::uint8_t(i % 4 + 1);
        // Negative for the first hundred entries, -100 to -1, so the sign of the int16 is
        // exercised.
        p.level = std::int16_t(i - 100);
        p.gender = std::uint8_t(i % 2);
        p.hpCrt = 900 + i;
        p.hp = 1800 + i;
        p.skipped1 = -1;
        p.skipped2 = -2;
        p.fx = 1.5f * float(i);
        // For i = 0 this is negative zero: it compares equal to 0 but has its sign bit set in the
        // encoded float.
        p.fy = -2.5f * float(i);
        p.dir = float(i % 360);
        p.moveSpeed = std::int16_t(5000 + i);
        p.weapon = "w" + std::to_string(i);
        p.armor = "a" + std::to_string(i);
        p.wing = "g" + std::to_string(i);
        p.mount = "m" + std::to_string(i);
        p.pet = "p" + std::to_string(i);
        p.knight = std::uint8_t(i % 7);
        p.unionName = "guild" + std::to_string(i);
        p.kingCity = std::uint8_t(i % 2);
        p.states = {std::int16_t(i), std::int16_t(-i - 1)};
        p.buffs = {Buff{std::to_string(700 + i), std::to_string(800 + i), 60'000LL + i, props(i)}};
        // Needed for the list on the next line to be written at all.
        p.flag = 1;
        p.props = props(i);
        b.players.push_back(p);
        Monster m;
        m.id = id + 3;
        m.refId = std::to_string(20000 + i);
        m.name = "monster" + std::to_string(i);
        m.fx = float(i);
        m.fy = float(-i);
        m.dirX = 1.0f;
        m.dirY = 0.0f;
        m.hpCrt = 40 + i;
        m.hp = 80 + i;
        m.level = 10 + i;
        m.unionName = "camp" + std::to_string(i);
        m.moveSpeed = std::int16_t(3000 + i);
        m.states = {std::int16_t(300 + i)};
        m.buffs = {Buff{std::to_string(i), std::to_string(i + 1), i, props(i)}};
        m.ownerId = id + 4;
        m.newBorn = std::uint8_t(i % 3);
        b.monsters.push_back(m);
        // Values are matched to Loot's members by position, so swapping the declarations of x and
        // y there would swap them here without a compile error. With i up to 254, x runs from -128
        // to 126 and y reaches 508, more than a byte holds.
        b.loot.push_back({id + 5, "item" + std::to_string(i), "loot" + std::to_string(i),
                          "res" + std::to_string(i), std::uint8_t(i % 6), std::int16_t(i - 128),
                          std::int16_t(2 * i), std::uint8_t(i % 3), std::int16_t(30 + i),
                          "src" + std::to_string(i)});
        b.plucks.push_back({id + 6, "pluck" + std::to_string(i), std::int16_t(-i),
                            std::int16_t(i * 3), "point" + std::to_string(i)});
        b.moves.push_back({id + 7, std::uint8_t(i), 1'700'000'000'000LL + i, 9.0f, 8.0f,
                           float(i) * 0.5f, float(i) * 0.75f, float(i % 180)});
        b.stops.push_back({id + 8, std::uint8_t(i), float(i) + 0.5f, float(i) + 0.125f, 45.0f});
        b.jumps.push_back({id + 9, std::uint8_t(i), float(-i), float(i), -90.0f});
        // The literal 1 is the flag that lets props(i) be written; the two states follow it.
        b.others.push_back({id + 10,
                            std::uint8_t(i % 6),
                            float(i) * 2.0f,
                            float(i) * 4.0f,
                            1,
                            props(i),
                            {std::int16_t(i), std::int16_t(i + 1)}});
        b.changes.push_back({id + 11, std::uint8_t(i % 9), 1, props(i)});
    }
    return b;
}

}  // namespace aoiwire
