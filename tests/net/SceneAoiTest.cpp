/*
 * Encodes a described scene body to bytes, lets G2C_Scene_AOI unpack them and compares the message
 * with the description. Most tests start from a body with the same number of entries in each list,
 * change a few fields, and then pass it through the fixture's decode. The expect helpers do the
 * comparing, and expectDecoded ties them together for a whole message. The other tests cover
 * bodies that are cut short, announce too much, or hold values the decoder drops or stops at. The
 * fixture must have registered the symbols first, since property lists cannot be read without
 * them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "AoiWire.h"
#include "engine/Log.h"
#include "foundation/PropertyAccessor.h"
#include "foundation/PropertyDefine.h"
#include "foundation/QVPropertySymbolContext.h"
#include "foundation/TransformHelper.h"
#include "foundation/TransformUtils.h"
#include "net/G2C_Scene_AOI.h"
#include "net/QVNetworkBitConverter.h"
#include "net/WireReadError.h"

namespace {

using foundation::PropertyAccessor;
using foundation::PropertyDefine;
using foundation::PropertyText;
using foundation::QVPropertyDictionary;
using net::G2C_Scene_AOI;
using net::SpriteDetailInfo;

// Installs the two pieces of static state that the tests run on, the symbol table and the
// transform implementation, and takes both away again so that no later test inherits them.
class SceneAoiTest : public ::testing::Test {
protected:
    void SetUp() override {
        foundation::QVPropertySymbolContext::Reset();
        // The symbols come from the same header as the encoder, so the ids and type names known to
        // the reader match what encode writes.
        for (const auto& s : aoiwire::kSymbols) {
            foundation::QVPropertySymbolContext::AddPropertySymbol(s.id, s.key, s.typeName, "", "");
        }
        foundation::TransformHelper::Implement(
            std::make_shared<foundation::TransformUtilsImplement>());
    }
    void TearDown() override {
        foundation::QVPropertySymbolContext::Reset();
        foundation::TransformHelper::Implement(nullptr);
    }

    // The encoded bytes are a temporary that is gone when unpackFormBuffer returns. The tests look
    // at the message only afterwards, so it must own its texts and lists and may not point into
    // the buffer.
    static G2C_Scene_AOI decode(const aoiwire::Body& body) {
        G2C_Scene_AOI message;
        message.unpackFormBuffer(aoiwire::encode(body));
        return message;
    }
};

std::vector<std::int16_t> idsOf(const QVPropertyDictionary& pd) {
    std::vector<std::int16_t> ids;
    for (const auto& cell : pd.Dictionary()) ids.push_back(foundation::cellId(cell));
    return ids;
}

// Checks that each listed property is held with its value and type, but not that the dictionary
// holds nothing else; callers compare the size or the ids for that. A list that repeats an id with
// two different values would fail here, since the dictionary keeps one value per id.
void expectProps(const QVPropertyDictionary& pd, const aoiwire::PropList& list) {
    for (const aoiwire::Prop& p : list.entries) {
        SCOPED_TRACE(p.id);
        // The visitor is instantiated once per alternative of the variant, so the type in which
        // the property was described also chooses the type passed to GetValue.
        std::visit(
            [&](const auto& v) {
                using V = std::decay_t<decltype(v)>;
                // Dictionaries hold texts as PropertyText, so a std::string from the description
                // has to be converted before it can be asked for or compared.
                if constexpr (std::is_same_v<V, std::string>) {
                    EXPECT_EQ(pd.GetValue<PropertyText>(p.id), PropertyText(v));
                } else {
                    EXPECT_EQ(pd.GetValue<V>(p.id), v);
                }
            },
            p.value);
    }
}

// Widens the 16-bit wire ids to the 32-bit ids of the decoded list, and sorts and deduplicates
// them on the way: {5, 3, 5} becomes {3, 5}.
std::set<std::int32_t> statesOf(const std::vector<std::int16_t>& wire) {
    return {wire.begin(), wire.end()};
}

// An empty list on the wire must leave the optional unset; a present but empty list would fail.
void expectStates(const SpriteDetailInfo& e, const std::vector<std::int16_t>& wire) {
    if (wire.empty()) {
        EXPECT_FALSE(e.stateList.has_value());
    } else {
        ASSERT_TRUE(e.stateList.has_value());
        // The same ids in the same order as a std::set of the wire's ids holds them.
        EXPECT_EQ(std::set<std::int32_t>(e.stateList->begin(), e.stateList->end()), statesOf(wire));
        EXPECT_TRUE(std::is_sorted(e.stateList->begin(), e.stateList->end()));
        // The set comparison above cannot see duplicates, and is_sorted accepts equal neighbours.
        // Only the size rules them out: for wire ids {5, 3, 5} a decoded {3, 5, 5} would pass both
        // earlier checks and fail here with 3 against 2.
        EXPECT_EQ(e.stateList->size(), statesOf(wire).size());
    }
}

// Unlike states, buffs are kept one for one and in wire order, so they are compared by index.
void expectBuffs(const SpriteDetailInfo& e, const std::vector<aoiwire::Buff>& wire) {
    if (wire.empty()) {
        EXPECT_FALSE(e.buffList.has_value());
        return;
    }
    ASSERT_TRUE(e.buffList.has_value());
    ASSERT_EQ(e.buffList->size(), wire.size());
    for (std::size_t k = 0; k < wire.size(); ++k) {
        const auto& got = (*e.buffList)[k];
        // The wire carries this id as text and the record holds a number. std::stoi throws on text
        // without a number, so this helper must not be given such a buff; the test that uses "abc"
        // checks the result by hand.
        EXPECT_EQ(got.buffId, std::stoi(wire[k].buffId));
        EXPECT_EQ(got.modelId, std::stoi(wire[k].modelId));
        EXPECT_EQ(got.expirationTime, wire[k].expirationTime);
        ASSERT_NE(got.specialpd, nullptr);
        expectProps(*got.specialpd, wire[k].props);
    }
}

// Every field of every list against what was encoded.
void expectDecoded(const aoiwire::Body& b, const G2C_Scene_AOI& m) {
    EXPECT_EQ(m.synTime, b.synTime);
    ASSERT_NE(m.RemoveList(), nullptr);
    ASSERT_NE(m.DeathList(), nullptr);
    ASSERT_NE(m.PlayerList(), nullptr);
    ASSERT_NE(m.MonsterList(), nullptr);
    ASSERT_NE(m.LootList(), nullptr);
    ASSERT_NE(m.PluckList(), nullptr);
    ASSERT_NE(m.MoveToList(), nullptr);
    ASSERT_NE(m.MoveStopList(), nullptr);
    ASSERT_NE(m.JumpList(), nullptr);
    ASSERT_NE(m.OtherSpriteList(), nullptr);
    ASSERT_NE(m.PropertyChangeList(), nullptr);
    // The sizes are asserted before the loops because the loops index the decoded lists by the
    // positions of the described ones.
    ASSERT_EQ(m.RemoveList()->size(), b.remove.size());
    ASSERT_EQ(m.DeathList()->size(), b.death.size());
    ASSERT_EQ(m.PlayerList()->size(), b.players.size());
    ASSERT_EQ(m.MonsterList()->size(), b.monsters.size());
    ASSERT_EQ(m.LootList()->size(), b.loot.size());
    ASSERT_EQ(m.PluckList()->size(), b.plucks.size());
    ASSERT_EQ(m.MoveToList()->size(), b.moves.size());
    ASSERT_EQ(m.MoveStopList()->size(), b.stops.size());
    ASSERT_EQ(m.JumpList()->size(), b.jumps.size());
    ASSERT_EQ(m.OtherSpriteList()->size(), b.others.size());
    ASSERT_EQ(m.PropertyChangeList()->size(), b.changes.size());

    // Walks removals and deaths with one index, so the body must describe at least as many deaths
    // as removals. The same holds for stops and jumps further down.
    for (std::size_t i = 0; i < b.remove.size(); ++i) {
        SCOPED_TRACE("remove " + std::to_string(i));
        const auto& got = (*m.RemoveList())[i];
        EXPECT_EQ(got.spriteId, b.remove[i].id);
        EXPECT_EQ(got.spriteType, b.remove[i].type);
        // A removal carries only id and type, so the name stays at its empty default.
        EXPECT_EQ(got.spriteName, "");
        const auto& dead = (*m.DeathList())[i];
        EXPECT_EQ(dead.spriteId, b.death[i].id);
        EXPECT_EQ(dead.spriteType, b.death[i].type);
    }
    for (std::size_t i = 0; i < b.players.size(); ++i) {
        SCOPED_TRACE("player " + std::to_string(i));
        const auto& w = b.players[i];
        const auto& got = (*m.PlayerList())[i];
        // The description of a player has no type field: the decoder sets it from the list the
        // entry stands in. Monsters and loot work the same way with their own constants, while
        // removals, moves, stops, jumps, other sprites and changes bring their type along.
        EXPECT_EQ(got.info.spriteType, 8);
        EXPECT_EQ(got.info.spriteId, w.id);
        EXPECT_EQ(got.info.spriteName, w.name);
        EXPECT_EQ(got.FX, w.fx);
        EXPECT_EQ(got.FY, w.fy);
        EXPECT_EQ(got.Dir, w.dir);
        ASSERT_NE(got.pd, nullptr);
        const QVPropertyDictionary& pd = *got.pd;
        // Fixed fields first, in wire order; trailing entries replace them in place.
        std::vector<std::int16_t> ids = {3000, 1179, 1161, 1163,  157,  156,  172,  1500,
                                         1501, 1502, 1503, 10156, 1178, 1183, 10038};
        // A second dictionary is filled through the same accessors, so fixed fields can be
        // compared cell by cell without naming the value type of each. Its own order does not
        // matter, since the order is checked against the id list.
        QVPropertyDictionary fixed;
        PropertyAccessor::SetName(fixed, w.name);
        PropertyAccessor::SetProfessionid(fixed, w.profession);
        PropertyAccessor::SetLevel(fixed, w.level);
        PropertyAccessor::SetGender(fixed, w.gender);
        PropertyAccessor::SetHp_crt(fixed, w.hpCrt);
        PropertyAccessor::SetHp(fixed, w.hp);
        PropertyAccessor::SetMove_speed(fixed, w.moveSpeed);
        PropertyAccessor::SetWeaponmodleid(fixed, w.weapon);
        PropertyAccessor::SetArmormodleid(fixed, w.armor);
        PropertyAccessor::SetWingmodleid(fixed, w.wing);
        PropertyAccessor::SetMountmodleid(fixed, w.mount);
        PropertyAccessor::SetPetmodleid(fixed, w.pet);
        PropertyAccessor::SetKnight(fixed, w.knight);
        PropertyAccessor::SetUnionname(fixed, w.unionName);
        PropertyAccessor::SetIskingcity(fixed, w.kingCity);
        std::set<std::int16_t> listed;
        // The trailing property list counts only with a flag of at least 1; with 0 or a negative
        // flag just the fixed ids are expected.
        if (w.flag >= 1) {
            for (const auto& p : w.props.entries) {
                listed.insert(p.id);
                // An id that is already among the fixed ones keeps its place, and a new one goes
                // to the end. An entry for 156 leaves the order as it is, whereas one for 1019
                // would follow 10038.
                if (std::find(ids.begin(), ids.end(), p.id) == ids.end()) ids.push_back(p.id);
            }
            expectProps(pd, w.props);
        }
        EXPECT_EQ(idsOf(pd), ids);
        for (const auto& cell : fixed.Dictionary()) {
            const std::int16_t id = foundation::cellId(cell);
            // A fixed field that the trailing list names again now holds the value from that list,
            // which expectProps has already checked; comparing it with the original value would
            // fail.
            if (listed.count(id)) continue;
            SCOPED_TRACE(id);
            const auto* held = pd.Dictionary().find(id);
            ASSERT_NE(held, nullptr);
            EXPECT_EQ(*held, cell);
        }
        expectStates(got, w.states);
        expectBuffs(got, w.buffs);
    }
    for (std::size_t i = 0; i < b.monsters.size(); ++i) {
        SCOPED_TRACE("monster " + std::to_string(i));
        const auto& w = b.monsters[i];
        const auto& got = (*m.MonsterList())[i];
        EXPECT_EQ(got.info.spriteType, 2);
        EXPECT_EQ(got.info.spriteId, w.id);
        EXPECT_EQ(got.info.refId, w.refId);
        EXPECT_EQ(got.info.level, w.level);
        EXPECT_EQ(got.FX, w.fx);
        EXPECT_EQ(got.FY, w.fy);
        EXPECT_EQ(got.dirX, w.dirX);
        EXPECT_EQ(got.dirY, w.dirY);
        // The two wire components are the x and z of a direction on the ground, with y as 0. The
        // expected angle comes from the library function, so this checks which component goes
        // where and not the angle formula itself; fixed angles are tested in
        // SmallRecordsFollowTheirLayouts.
        EXPECT_FLOAT_EQ(got.Dir, foundation::TransformUtils::getAngleFromToAxixsY(
                                     glm::vec3(w.dirX, 0.0f, w.dirY)));
        ASSERT_NE(got.pd, nullptr);
        const QVPropertyDictionary& pd = *got.pd;
        EXPECT_EQ(PropertyAccessor::GetName(pd), PropertyText(w.name));
        EXPECT_EQ(PropertyAccessor::GetHp_crt(pd), w.hpCrt);
        EXPECT_EQ(PropertyAccessor::GetHp(pd), w.hp);
        EXPECT_EQ(PropertyAccessor::GetUnionname(pd), PropertyText(w.unionName));
        EXPECT_EQ(PropertyAccessor::GetMove_speed(pd), w.moveSpeed);
        EXPECT_EQ(PropertyAccessor::GetOwnerid(pd), w.ownerId);
        // An exact comparison: a monster's dictionary holds these six fields in wire order and
        // nothing else.
        EXPECT_EQ(idsOf(pd), (std::vector<std::int16_t>{3000, 157, 156, 1183, 172, 1141}));
        // Only 1 counts as true; another nonzero value would have to decode as false.
        EXPECT_EQ(got.newBorn, w.newBorn == 1);
        expectStates(got, w.states);
        expectBuffs(got, w.buffs);
    }
    for (std::size_t i = 0; i < b.loot.size(); ++i) {
        SCOPED_TRACE("loot " + std::to_string(i));
        const auto& w = b.loot[i];
        const auto& got = (*m.LootList())[i];
        EXPECT_EQ(got.info.spriteType, 0);
        EXPECT_EQ(got.info.spriteId, w.id);
        EXPECT_EQ(got.info.refId, w.refId);
        EXPECT_EQ(got.Name, w.name);
        EXPECT_EQ(got.ResId, w.resId);
        EXPECT_EQ(got.Quality, w.quality);
        EXPECT_EQ(got.x, w.x);
        EXPECT_EQ(got.y, w.y);
        // The integer grid position is kept in x and y and also offered as floats, so code that
        // works with positions can treat loot like a moving sprite.
        EXPECT_EQ(got.FX, static_cast<float>(w.x));
        EXPECT_EQ(got.FY, static_cast<float>(w.y));
        EXPECT_EQ(got.isMine, w.isMine);
        // The raw number is kept in the field, and the method is true for exactly 1.
        EXPECT_EQ(got.IsMine(), w.isMine == 1);
        EXPECT_EQ(got.leftTime, w.leftTime);
        EXPECT_EQ(got.LootSource, w.lootSource);
    }
    for (std::size_t i = 0; i < b.plucks.size(); ++i) {
        SCOPED_TRACE("pluck " + std::to_string(i));
        const auto& w = b.plucks[i];
        const auto& got = (*m.PluckList())[i];
        EXPECT_EQ(got.info.spriteId, w.id);
        EXPECT_EQ(got.info.refId, w.refId);
        // A pluck's name goes into the shared info part, whereas loot has a Name field of its own.
        EXPECT_EQ(got.info.spriteName, w.name);
        EXPECT_EQ(got.x, w.x);
        EXPECT_EQ(got.y, w.y);
        EXPECT_EQ(got.FX, static_cast<float>(w.x));
        EXPECT_EQ(got.FY, static_cast<float>(w.y));
    }
    for (std::size_t i = 0; i < b.moves.size(); ++i) {
        SCOPED_TRACE("move " + std::to_string(i));
        const auto& w = b.moves[i];
        const auto& got = (*m.MoveToList())[i];
        EXPECT_EQ(got.info.spriteId, w.id);
        EXPECT_EQ(got.info.spriteType, w.type);
        EXPECT_EQ(got.TimeStamp, w.timeStamp);
        EXPECT_EQ(got.FX, w.fx);
        EXPECT_EQ(got.FY, w.fy);
        EXPECT_EQ(got.Dir, w.dir);
    }
    for (std::size_t i = 0; i < b.stops.size(); ++i) {
        SCOPED_TRACE("stop and jump " + std::to_string(i));
        const auto& stop = (*m.MoveStopList())[i];
        EXPECT_EQ(stop.info.spriteId, b.stops[i].id);
        EXPECT_EQ(stop.info.spriteType, b.stops[i].type);
        EXPECT_EQ(stop.FX, b.stops[i].fx);
        EXPECT_EQ(stop.FY, b.stops[i].fy);
        EXPECT_EQ(stop.Dir, b.stops[i].dir);
        const auto& jump = (*m.JumpList())[i];
        EXPECT_EQ(jump.info.spriteId, b.jumps[i].id);
        EXPECT_EQ(jump.info.spriteType, b.jumps[i].type);
        EXPECT_EQ(jump.FX, b.jumps[i].fx);
        EXPECT_EQ(jump.FY, b.jumps[i].fy);
        EXPECT_EQ(jump.Dir, b.jumps[i].dir);
    }
    for (std::size_t i = 0; i < b.others.size(); ++i) {
        SCOPED_TRACE("other " + std::to_string(i));
        const auto& w = b.others[i];
        const auto& got = (*m.OtherSpriteList())[i];
        EXPECT_EQ(got.info.spriteId, w.id);
        EXPECT_EQ(got.info.spriteType, w.type);
        EXPECT_EQ(got.FX, w.fx);
        EXPECT_EQ(got.FY, w.fy);
        ASSERT_NE(got.pd, nullptr);
        if (w.flag >= 1) {
            expectProps(*got.pd, w.props);
            // Together with expectProps this shows that the dictionary holds the listed entries
            // and no others. It relies on the described list having no repeated id, as a repeat
            // would make the dictionary smaller than the list.
            EXPECT_EQ(got.pd->Dictionary().size(), w.props.entries.size());
        } else {
            EXPECT_TRUE(got.pd->Dictionary().empty());
        }
        expectStates(got, w.states);
        // Other sprites have states but no buffs in their layout, so the optional must stay unset.
        EXPECT_FALSE(got.buffList.has_value());
    }
    for (std::size_t i = 0; i < b.changes.size(); ++i) {
        SCOPED_TRACE("change " + std::to_string(i));
        const auto& w = b.changes[i];
        const auto& got = (*m.PropertyChangeList())[i];
        EXPECT_EQ(got.info.spriteId, w.id);
        EXPECT_EQ(got.info.spriteType, w.type);
        ASSERT_NE(got.pd, nullptr);
        if (w.flag >= 1) expectProps(*got.pd, w.props);
        // A change without a property list still gets a dictionary, an empty one, so users of the
        // entry need no null check for that case.
        EXPECT_EQ(got.pd->Dictionary().size(), w.flag >= 1 ? w.props.entries.size() : 0u);
    }
}

TEST_F(SceneAoiTest, EveryListFilledDecodesFieldByField) {
    const aoiwire::Body body = aoiwire::filledBody(3);
    const G2C_Scene_AOI message = decode(body);
    EXPECT_EQ(message.Id(), 372);
    expectDecoded(body, message);
}

TEST_F(SceneAoiTest, MaximalCountsOfEveryListDecodeFieldByField) {
    // 255 is the largest number that the one-byte counts can announce.
    const aoiwire::Body body = aoiwire::filledBody(255);
    expectDecoded(body, decode(body));
}

// The dictionaries that a record hands on stay whole after the message is gone, and a change
// of one leaves the others of its list alone.
TEST_F(SceneAoiTest, TheDictionariesOfTheEntriesOutliveTheMessageEachOnItsOwn) {
    const aoiwire::Body body = aoiwire::filledBody(4);
    std::vector<std::shared_ptr<QVPropertyDictionary>> kept;
    {
        const G2C_Scene_AOI message = decode(body);
        for (const auto* list : {message.PlayerList(), message.MonsterList(),
                                 message.OtherSpriteList(), message.PropertyChangeList()}) {
            // Fills the vector in blocks of four: players at 0 to 3, monsters at 4 to 7, other
            // sprites at 8 to 11, property changes at 12 to 15. The indices below depend on this
            // order.
            for (const SpriteDetailInfo& e : *list) kept.push_back(e.pd);
        }
    }
    ASSERT_EQ(kept.size(), 16u);
    kept[12]->SetValue<std::int16_t>(1019, 7);  // the first property change
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        expectProps(*kept[8 + i], body.others[i].props);
        // Entry 12 was altered on purpose, so it is left out here and checked separately after the
        // loop.
        if (i > 0) expectProps(*kept[12 + i], body.changes[i].props);
    }
    EXPECT_EQ(kept[12]->GetValue<std::int16_t>(1019), 7);
    EXPECT_EQ(PropertyAccessor::GetName(*kept[0]), PropertyText(body.players[0].name));
}

// Calls `f` on every text of the body that the decoder keeps as a text (buff ids and model
// ids are numbers and stay).
template <class F>
void forEachText(aoiwire::Body& b, F f) {
    auto props = [&](aoiwire::PropList& list) {
        for (aoiwire::Prop& p : list.entries) {
            // Gives null for the alternatives that are numbers, which are passed over.
            if (auto* t = std::get_if<std::string>(&p.value)) f(*t);
        }
    };
    for (aoiwire::Player& e : b.players) {
        // The list holds pointers because an initializer list of strings would hold copies, and
        // changes made by the callback would be lost.
        for (std::string* t :
             {&e.name, &e.weapon, &e.armor, &e.wing, &e.mount, &e.pet, &e.unionName}) {
            f(*t);
        }
        for (aoiwire::Buff& buff : e.buffs) props(buff.props);
        props(e.props);
    }
    for (aoiwire::Monster& e : b.monsters) {
        for (std::string* t : {&e.refId, &e.name, &e.unionName}) f(*t);
        for (aoiwire::Buff& buff : e.buffs) props(buff.props);
    }
    for (aoiwire::Loot& e : b.loot) {
        for (std::string* t : {&e.refId, &e.name, &e.resId, &e.lootSource}) f(*t);
    }
    for (aoiwire::Pluck& e : b.plucks) {
        for (std::string* t : {&e.refId, &e.name}) f(*t);
    }
    for (aoiwire::Other& e : b.others) props(e.props);
    for (aoiwire::Change& e : b.changes) props(e.props);
}

// Texts of every length around what a cell holds inside itself, Korean, and bytes that are
// not well-formed UTF-8, in every text field and property list: each is kept as the decoding
// of its bytes (ill-formed sequences replaced), in the records and in the dictionaries, and
// the dictionaries keep them after the message is gone.
TEST_F(SceneAoiTest, TextsOfEveryLengthAndEncodingDecodeAsTheirBytesDecode) {
    // Four syllables of three bytes each. One more makes the 15-byte sample, so multi-byte text is
    // tried at 12 bytes and just above, like the plain letters at 12 and 13.
    const std::string korean4 = "\xEA\xB0\x80\xEB\x82\x98\xEB\x8B\xA4\xEB\x9D\xBC";  // 12 bytes
    // Where letters follow an escape the literal is split, because \x80cd in one piece would be
    // read as a single escape. The sample with the zero byte gives its length, 3 + 1 + 6 = 10,
    // since construction from the bare literal would end at the zero.
    const std::vector<std::string> samples = {
        "",
        "a",
        std::string(12, 'b'),
        std::string(13, 'c'),
        std::string(300, 'd'),
        korean4,
        korean4 + "\xEB\xA7\x88",  // 15 bytes
        "\xFF",                    // no lead byte
        "ab\x80"
        "cd",         // a lone continuation byte
        "x\xEA\xB0",  // a sequence cut short by the end
        "\xED\xA0\x80"
        "yz",                            // a surrogate
        korean4 + "\xC0\xAF" + korean4,  // an overlong form between long Korean
        std::string("nul\0inside", 10),
    };
    // With 13 samples this asks for 16 entries per list, so a list has more entries than there are
    // samples.
    aoiwire::Body wire = aoiwire::filledBody(static_cast<int>(samples.size()) + 3);
    std::size_t next = 0;
    // Deals the samples out in turn and starts over after the last: text number 13, counted from
    // 0, gets sample 0 again.
    forEachText(wire, [&](std::string& t) { t = samples[next++ % samples.size()]; });
    // The copy is taken after the samples are in place and before decoding, so `wire` keeps the
    // raw bytes to be sent and `expected` the texts that should come out.
    aoiwire::Body expected = wire;
    forEachText(expected, [](std::string& t) {
        t = net::QVNetworkBitConverter::decodeUtf8(reinterpret_cast<const std::uint8_t*>(t.data()),
                                                   t.size());
    });
    // If this name decoded to itself, the comparison below would prove nothing about replaced
    // sequences in it. Changing the samples or the visiting order can move another sample here and
    // trip this check.
    ASSERT_NE(expected.players[8].name, wire.players[8].name) << "a sample that decodes apart";

    std::vector<std::shared_ptr<QVPropertyDictionary>> kept;
    {
        const G2C_Scene_AOI message = decode(wire);
        expectDecoded(expected, message);
        for (const SpriteDetailInfo& e : *message.PlayerList()) kept.push_back(e.pd);
        // Each monster adds two dictionaries, its own and that of its first buff, so the monsters'
        // part of the vector advances in steps of two.
        for (const SpriteDetailInfo& e : *message.MonsterList()) {
            kept.push_back(e.pd);
            kept.push_back((*e.buffList)[0].specialpd);
        }
    }
    for (std::size_t i = 0; i < expected.players.size(); ++i) {
        SCOPED_TRACE(i);
        const auto& p = expected.players[i];
        EXPECT_EQ(PropertyAccessor::GetName(*kept[i]), PropertyText(p.name));
        EXPECT_EQ(PropertyAccessor::GetWeaponmodleid(*kept[i]), PropertyText(p.weapon));
        EXPECT_EQ(PropertyAccessor::GetPetmodleid(*kept[i]), PropertyText(p.pet));
        expectProps(*kept[i], p.props);
        // Skips the players and two entries per earlier monster: with 16 players, monster 3 has
        // its own dictionary at 22 and that of its buff at 23.
        const std::size_t m = expected.players.size() + 2 * i;
        EXPECT_EQ(PropertyAccessor::GetUnionname(*kept[m]),
                  PropertyText(expected.monsters[i].unionName));
        expectProps(*kept[m + 1], expected.monsters[i].buffs[0].props);
    }
}

TEST_F(SceneAoiTest, ZeroCountsLeaveEveryListAbsent) {
    // A default body has no entries, so after synTime only zero counts are written. An absent list
    // is a null pointer, not an empty vector, and callers have to test for it.
    aoiwire::Body body;
    body.synTime = -7;
    const G2C_Scene_AOI message = decode(body);
    EXPECT_EQ(message.synTime, -7);
    EXPECT_EQ(message.RemoveList(), nullptr);
    EXPECT_EQ(message.DeathList(), nullptr);
    EXPECT_EQ(message.PlayerList(), nullptr);
    EXPECT_EQ(message.MonsterList(), nullptr);
    EXPECT_EQ(message.LootList(), nullptr);
    EXPECT_EQ(message.PluckList(), nullptr);
    EXPECT_EQ(message.MoveToList(), nullptr);
    EXPECT_EQ(message.MoveStopList(), nullptr);
    EXPECT_EQ(message.JumpList(), nullptr);
    EXPECT_EQ(message.OtherSpriteList(), nullptr);
    EXPECT_EQ(message.PropertyChangeList(), nullptr);
}

TEST_F(SceneAoiTest, SmallRecordsFollowTheirLayouts) {
    aoiwire::Body body = aoiwire::filledBody(2);
    body.players[0].flag = 0;  // nothing follows: the next player comes directly
    body.players[0].states.clear();
    body.players[0].buffs.clear();
    // A negative flag drops the property list just as 0 does, but the buffs of this player are
    // still read, as the checks below show.
    body.players[1].flag = -3;
    body.players[1].buffs[0].buffId = "abc";  // not a number: 0, still listed
    body.loot[0].x = -5;
    body.loot[0].y = 12;
    body.others[0].flag = 0;  // the dictionary is present and empty
    body.changes[0].flag = 0;
    body.monsters[0].dirX = 0.0f;
    body.monsters[0].dirY = -1.0f;  // straight back
    body.monsters[1].dirY = 0.0f;
    body.monsters[1].dirX = 0.0f;  // no ground component
    const G2C_Scene_AOI message = decode(body);

    const auto& players = *message.PlayerList();
    EXPECT_FALSE(players[0].stateList.has_value());
    EXPECT_FALSE(players[0].buffList.has_value());
    // The fixed fields are in the dictionary even when no property list follows.
    EXPECT_EQ(PropertyAccessor::GetLevel(*players[0].pd), body.players[0].level);
    EXPECT_EQ(PropertyAccessor::GetHp(*players[0].pd), body.players[0].hp);
    // Shows that reading stayed in step: had the decoder looked for a property list after the
    // first player, the second id would come from the wrong bytes.
    EXPECT_EQ(players[1].info.spriteId, body.players[1].id);
    ASSERT_TRUE(players[1].buffList.has_value());
    EXPECT_EQ((*players[1].buffList)[0].buffId, 0);
    EXPECT_EQ((*players[1].buffList)[0].modelId, std::stoi(body.players[1].buffs[0].modelId));
    EXPECT_EQ((*message.LootList())[0].FX, -5.0f);
    EXPECT_EQ((*message.LootList())[0].FY, 12.0f);
    EXPECT_TRUE((*message.OtherSpriteList())[0].pd->Dictionary().empty());
    EXPECT_TRUE((*message.PropertyChangeList())[0].pd->Dictionary().empty());
    // The sign matters, as 180 would fail although it is the same heading.
    EXPECT_FLOAT_EQ((*message.MonsterList())[0].Dir, -180.0f);
    // A direction of length zero is still a finite value, so the entry is kept and gets this fixed
    // angle.
    EXPECT_FLOAT_EQ((*message.MonsterList())[1].Dir, -90.0f);
    // The space at the end belongs to the expected text.
    EXPECT_EQ((*message.MoveToList())[1].ToString(),
              "[PositionInfo] X 0.5 Y 0.75 Dir 1 Id1000000000008 ");
}

// An entry placed or turned by a float that is not a finite number is read past and left out
// with a log line: the rest of its list and every later list decode as they stand, and a list
// left without entries is absent. The skipped floats of a move do not count.
TEST_F(SceneAoiTest, AnEntryAtAPositionThatIsNotAFiniteNumberIsLeftOut) {
    using Body = aoiwire::Body;
    // One float to spoil, together with the list in which its loss must show. The list is returned
    // as copies because it is also taken from a message that is a temporary, where a pointer would
    // dangle.
    struct Field {
        const char* name;
        std::function<void(Body&, float)> spoil;  // makes the first entry's float the value
        std::function<const std::vector<net::PositionInfo>(const G2C_Scene_AOI&)> list;
    };
    // Copies just the PositionInfo part of each entry, so lists of different record types can be
    // compared in one form. A null list gives an empty vector.
    auto placed = [](const auto* list) {
        std::vector<net::PositionInfo> out;
        if (list)
            for (const auto& e : *list) out.push_back(e);
        return out;
    };
    const Field fields[] = {
        {"player x", [](Body& b, float v) { b.players[0].fx = v; },
         [&](const G2C_Scene_AOI& m) { return placed(m.PlayerList()); }},
        {"player facing", [](Body& b, float v) { b.players[0].dir = v; },
         [&](const G2C_Scene_AOI& m) { return placed(m.PlayerList()); }},
        {"monster y", [](Body& b, float v) { b.monsters[0].fy = v; },
         [&](const G2C_Scene_AOI& m) { return placed(m.MonsterList()); }},
        {"monster direction x", [](Body& b, float v) { b.monsters[0].dirX = v; },
         [&](const G2C_Scene_AOI& m) { return placed(m.MonsterList()); }},
        {"monster direction y", [](Body& b, float v) { b.monsters[0].dirY = v; },
         [&](const G2C_Scene_AOI& m) { return placed(m.MonsterList()); }},
        {"move x", [](Body& b, float v) { b.moves[0].fx = v; },
         [&](const G2C_Scene_AOI& m) { return placed(m.MoveToList()); }},
        {"move facing", [](Body& b, float v) { b.moves[0].dir = v; },
         [&](const G2C_Scene_AOI& m) { return placed(m.MoveToList()); }},
        {"move stop y", [](Body& b, float v) { b.stops[0].fy = v; },
         [&](const G2C_Scene_AOI& m) { return placed(m.MoveStopList()); }},
        {"jump x", [](Body& b, float v) { b.jumps[0].fx = v; },
         [&](const G2C_Scene_AOI& m) { return placed(m.JumpList()); }},
        {"jump facing", [](Body& b, float v) { b.jumps[0].dir = v; },
         [&](const G2C_Scene_AOI& m) { return placed(m.JumpList()); }},
        {"other sprite y", [](Body& b, float v) { b.others[0].fy = v; },
         [&](const G2C_Scene_AOI& m) { return placed(m.OtherSpriteList()); }},
    };
    const float bad[] = {std::numeric_limits<float>::quiet_NaN(),
                         std::numeric_limits<float>::infinity(),
                         -std::numeric_limits<float>::infinity()};
    for (const Field& f : fields) {
        // Each of the 11 fields is tried with each of the 3 values. The capture and the body are
        // made anew each round, so a count of one log line refers to this round alone.
        for (const float value : bad) {
            SCOPED_TRACE(std::string(f.name) + " " + std::to_string(value));
            engine::LogCapture capture;
            Body body = aoiwire::filledBody(2);
            f.spoil(body, value);
            const G2C_Scene_AOI message = decode(body);
            const std::vector<net::PositionInfo> kept = f.list(message);
            // The same body without the spoiled float. It is decoded under the same capture, so
            // the single log line expected below also shows that an intact body logs none.
            const std::vector<net::PositionInfo> whole = f.list(decode(aoiwire::filledBody(2)));
            ASSERT_EQ(whole.size(), 2u);
            ASSERT_EQ(kept.size(), 1u);
            // The first entry was spoiled, so the survivor must be the second one; an equal id
            // shows that all bytes of the dropped entry were read past.
            EXPECT_EQ(kept[0].info.spriteId, whole[1].info.spriteId);
            EXPECT_EQ(capture.count("not a finite number"), 1u);
            // The lists after it were read to the end.
            ASSERT_NE(message.PropertyChangeList(), nullptr);
            EXPECT_EQ(message.PropertyChangeList()->size(), 2u);

            // A body whose lists have one entry each, taken from the spoiled body. The list under
            // test then loses its only entry, while the others keep theirs.
            Body alone;
            alone.players = {body.players[0]};
            alone.monsters = {body.monsters[0]};
            alone.moves = {body.moves[0]};
            alone.stops = {body.stops[0]};
            alone.jumps = {body.jumps[0]};
            alone.others = {body.others[0]};
            EXPECT_TRUE(f.list(decode(alone)).empty());
        }
    }
    Body skipped = aoiwire::filledBody(1);
    // These two floats stand in the move record but do not reach the decoded entry, so a value
    // that is not a number in them must not cost the entry its place.
    skipped.moves[0].skipped1 = skipped.moves[0].skipped2 = std::numeric_limits<float>::quiet_NaN();
    ASSERT_NE(decode(skipped).MoveToList(), nullptr);
    EXPECT_EQ(decode(skipped).MoveToList()->size(), 1u);
}

TEST_F(SceneAoiTest, ACountAbove127IsReadUnsigned) {
    aoiwire::Body body;
    // Read as a signed byte, 200 would be 200 - 256 = -56 and the list would look empty. Ids 0 to
    // 199 let the last one confirm that all entries were read.
    for (int i = 0; i < 200; ++i) body.jumps.push_back({i, 1, 0.0f, 0.0f, 0.0f});
    const G2C_Scene_AOI message = decode(body);
    ASSERT_NE(message.JumpList(), nullptr);
    EXPECT_EQ(message.JumpList()->size(), 200u);
    EXPECT_EQ(message.JumpList()->back().info.spriteId, 199);
}

// Every shorter body fails the unpacking as the codec fails; none is read as a message.
TEST_F(SceneAoiTest, EveryTruncationFailsWithAWireReadError) {
    const std::vector<std::uint8_t> bytes = aoiwire::encode(aoiwire::filledBody(2));
    // Runs from the empty body to one byte short of the full one. A cut exactly between two lists
    // fails too, because the count of the next list is then missing; even an empty list writes its
    // count.
    for (std::size_t size = 0; size < bytes.size(); ++size) {
        G2C_Scene_AOI message;
        EXPECT_THROW(message.unpackFormBuffer(std::span(bytes.data(), size)), net::WireReadError)
            << "size " << size;
    }
}

// Behind a property id whose width is unknown nothing can be read: the reading stops there
// (in the property lists of every kind of entry). The whole lists before it stand, so that
// their removals and deaths are applied; the list it stands in and those after it are absent.
TEST_F(SceneAoiTest, AnUnknownPropertyIdEndsTheBodyAndTheWholeListsBeforeItStand) {
    const aoiwire::Prop unknown{4321, std::int32_t(1)};
    struct Case {
        const char* where;
        void (*spoil)(aoiwire::Body&, const aoiwire::Prop&);
        // The flags follow the order of the lists on the wire: players, monsters, moves, other
        // sprites, property changes. A list stands only if it was finished before the unknown id
        // came up.
        bool players, monsters, moves, others;  // which lists stand
    };
    // The unknown id is put in the second, last and first place of a property list in turn. In the
    // buff and change cases it sits in the second entry, so a first entry that was read whole must
    // not keep its list alive.
    const Case cases[] = {
        {"player",
         [](aoiwire::Body& b, const aoiwire::Prop& p) {
             b.players[0].props.entries.insert(b.players[0].props.entries.begin() + 1, p);
         },
         false, false, false, false},
        {"buff",
         [](aoiwire::Body& b, const aoiwire::Prop& p) {
             b.monsters[1].buffs[0].props.entries.push_back(p);
         },
         true, false, false, false},
        {"other",
         [](aoiwire::Body& b, const aoiwire::Prop& p) {
             b.others[0].props.entries.insert(b.others[0].props.entries.begin(), p);
         },
         true, true, true, false},
        {"change",
         [](aoiwire::Body& b, const aoiwire::Prop& p) { b.changes[1].props.entries.push_back(p); },
         true, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        aoiwire::Body body = aoiwire::filledBody(2);
        c.spoil(body, unknown);
        const std::vector<std::uint8_t> bytes = aoiwire::encode(body);
        engine::LogCapture capture;
        G2C_Scene_AOI message;
        // No exception here, unlike a truncated body: the caller gets a usable message with the
        // earlier lists, and the loss shows only in the log and in the null lists.
        EXPECT_NO_THROW(message.unpackFormBuffer(bytes));
        // Exactly one such line, because nothing after the first unknown id is read.
        EXPECT_EQ(capture.count("try to read a unregister symbol whare id4321"), 1u);
        EXPECT_EQ(capture.count("AOI message read in part", engine::LogLevel::Error), 1u);
        ASSERT_NE(message.RemoveList(), nullptr);
        EXPECT_EQ(message.RemoveList()->size(), 2u);
        EXPECT_NE(message.DeathList(), nullptr);
        EXPECT_EQ(message.PlayerList() != nullptr, c.players);
        EXPECT_EQ(message.MonsterList() != nullptr, c.monsters);
        EXPECT_EQ(message.MoveToList() != nullptr, c.moves);
        EXPECT_EQ(message.OtherSpriteList() != nullptr, c.others);
        // The last list on the wire, so it is absent in each case, including the one where the id
        // stands in this very list.
        EXPECT_EQ(message.PropertyChangeList(), nullptr);
    }
}

TEST_F(SceneAoiTest, CountsBeyondTheBytesLeftFailBeforeReading) {
    struct Case {
        const char* name;
        // In the first case a count of 255 is followed by 9 bytes. In the second, no removals and
        // then 100 deaths with 3 bytes left. In the third, nine empty lists and then 2 other
        // sprites with 13 bytes left.
        std::vector<std::uint8_t> tail;  // after synTime
    };
    const Case cases[] = {
        {"remove", {255, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"death", {0, 100, 1, 2, 3}},
        {"other sprite", {0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Four bytes of synTime, which come before the first count.
        std::vector<std::uint8_t> bytes = {0, 0, 0, 1};
        bytes.insert(bytes.end(), c.tail.begin(), c.tail.end());
        G2C_Scene_AOI message;
        try {
            message.unpackFormBuffer(bytes);
            ADD_FAILURE() << "read";
        } catch (const net::WireReadError& e) {
            // The exception type alone would also fit a read that ran off the end; the text shows
            // that the count was refused beforehand.
            EXPECT_NE(std::string(e.what()).find("cannot fit"), std::string::npos) << e.what();
        }
    }

    // A state count inside a monster entry that the rest of the body cannot hold.
    aoiwire::Body body = aoiwire::filledBody(1);
    // Three states make the count differ from that of the plain body, which is what the search
    // below needs to find its position and to end.
    body.monsters[0].states.assign(3, 1);
    std::vector<std::uint8_t> bytes = aoiwire::encode(body);
    const std::vector<std::uint8_t> plain = aoiwire::encode(aoiwire::filledBody(1));
    std::size_t at = 0;  // the first byte where the two bodies differ is the state count
    while (bytes[at] == plain[at]) ++at;
    bytes[at] = 250;
    G2C_Scene_AOI message;
    EXPECT_THROW(message.unpackFormBuffer(bytes), net::WireReadError);
    // After the exception the message still shows the list it was working on, with the monster
    // whose states were refused. This differs from an unknown property id, where the unfinished
    // list is absent, so a message whose unpacking threw must not be taken for a complete one.
    EXPECT_EQ(message.MonsterList()->size(), 1u);
    EXPECT_FALSE(message.MonsterList()->front().stateList.has_value());
}

}  // namespace
