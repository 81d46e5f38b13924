#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "boot/LoginEventDefine.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "foundation/EventDefine.h"
#include "net/BothMessageDefine.h"
#include "net/C2G_Character_Get.h"
#include "net/C2G_Player_Heartbeat.h"
#include "net/C2G_RequestLogin.h"
#include "net/C2G_Scene_PickUp.h"
#include "net/C2G_Scene_Ready.h"
#include "net/C2G_Scene_Start_Move.h"
#include "net/C2G_Scene_Stop_Move.h"
#include "net/C2G_Scene_Switch.h"
#include "net/C2G_Scene_sync_pos.h"
#include "net/C2G_Use_Skill.h"
#include "net/G2C_EffectResult.h"
#include "net/G2C_Event_Result.h"
#include "net/G2C_Monster_owner_transfer.h"
#include "net/G2C_Player_Heartbeat.h"
#include "net/G2C_Player_KillerInfo.h"
#include "net/G2C_Player_Revive.h"
#include "net/G2C_Scene_PickUp.h"
#include "net/G2C_Scene_ShowTeXiao.h"
#include "net/G2C_Scene_State_Change.h"
#include "net/G2C_Scene_Switch.h"
#include "net/G2C_Skill_CD.h"
#include "net/G2C_Skill_Process.h"
#include "net/G2C_Use_ChainLightingSkill.h"
#include "net/G2C_Use_Skill.h"
#include "net/GameServerNetController.h"
#include "net/QVMessageFactory.h"
#include "net/WireReadError.h"

namespace {

using Bytes = std::vector<uint8_t>;
using foundation::QVActionEvent;

Bytes hex(const std::string& text) {
    Bytes out;
    for (std::size_t i = 0; i + 1 < text.size();) {
        if (text[i] == ' ') {
            ++i;
            continue;
        }
        out.push_back(static_cast<uint8_t>(std::stoi(text.substr(i, 2), nullptr, 16)));
        i += 2;
    }
    return out;
}

Bytes pack(QVActionEvent& message) {
    net::MemoryStreamEx stream;
    message.packToBuffer(stream);
    return stream.toArray();
}

// The device clock reads 0x0000018B_CFE56800 ms (fixed) in these tests.
constexpr int64_t kNow = 0x0000018BCFE56800;
const std::string kNowHex = "00 00 01 8B CF E5 68 00";

class NetMessages : public ::testing::Test {
protected:
    engine::Runtime runtime{std::make_unique<engine::ManualClock>(0.0, kNow)};
};

struct PackCase {
    const char* name;
    std::function<std::unique_ptr<QVActionEvent>()> make;
    int16_t id;
    std::string body;
};

TEST_F(NetMessages, ClientToServerBodiesAreTheGoldenBytes) {
    const std::vector<PackCase> cases = {
        {"character get", [] { return std::make_unique<net::C2G_Character_Get>(); }, 201, ""},
        {"scene ready", [] { return std::make_unique<net::C2G_Scene_Ready>(); }, 353, ""},
        {"heartbeat", [] { return std::make_unique<net::C2G_Player_Heartbeat>(); }, 513, kNowHex},
        {"login",
         [] {
             auto m = std::make_unique<net::C2G_RequestLogin>();
             m->identityId = "id";
             m->identityName = "n";
             m->tstamp = 5;
             m->sign = "s";
             m->uuid = "u";
             m->qdCode1 = 1;
             m->qdCode2 = -1;
             return m;
         },
         101,
         "00 02 69 64  00 01 6E  00 00 00 00 00 00 00 05  00 01 73  00 01 75  00 00 00 01  "
         "FF FF FF FF"},
        {"pick up one",
         [] {
             auto m = std::make_unique<net::C2G_Scene_PickUp>();
             m->add(0x0102030405060708);
             return m;
         },
         381, "00 01  01 02 03 04 05 06 07 08"},
        {"pick up none", [] { return std::make_unique<net::C2G_Scene_PickUp>(); }, 381, "00 00"},
        {"start move",
         [] {
             auto m = std::make_unique<net::C2G_Scene_Start_Move>();
             m->XX = 1.0f;
             m->YY = 2.0f;
             m->X = -2.5f;
             m->Y = 0.0f;
             m->Dir = 90.0f;
             return m;
         },
         303, "3F 80 00 00  40 00 00 00  C0 20 00 00  00 00 00 00  42 B4 00 00  " + kNowHex},
        {"stop move",
         [] {
             auto m = std::make_unique<net::C2G_Scene_Stop_Move>();
             m->X = 1.0f;
             m->Y = 2.0f;
             m->Dir = 90.0f;
             return m;
         },
         305, "3F 80 00 00  40 00 00 00  42 B4 00 00"},
        {"switch",
         [] {
             auto m = std::make_unique<net::C2G_Scene_Switch>();
             m->SwitchID = 258;
             return m;
         },
         351, "00 00 01 02"},
        {"sync pos",
         [] {
             auto m = std::make_unique<net::C2G_Scene_sync_pos>();
             m->X = 1.0f;
             m->Y = 2.0f;
             m->Dir = -2.5f;
             return m;
         },
         375, "3F 80 00 00  40 00 00 00  C0 20 00 00  " + kNowHex},
        {"skill without target",
         [] {
             auto m = std::make_unique<net::C2G_Use_Skill>();
             m->skilllInfo.skillid = "12";
             m->skilllInfo.skillid2 = "3";
             m->skilllInfo.targetId = -1;
             m->skilllInfo.skillposX = 1.0f;
             m->skilllInfo.skillposY = 2.0f;
             m->skilllInfo.posX = -2.5f;
             m->skilllInfo.posY = 0.0f;
             return m;
         },
         401,
         "00 02 31 32  00 01 33  FF FF FF FF FF FF FF FF  3F 80 00 00  40 00 00 00  "
         "C0 20 00 00  00 00 00 00"},
    };
    for (const PackCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto message = c.make();
        EXPECT_EQ(message->Id(), c.id);
        EXPECT_EQ(pack(*message), hex(c.body));
    }
}

TEST_F(NetMessages, TimeStampsAreTakenWhenTheBodyIsPacked) {
    net::C2G_Scene_sync_pos sync;
    auto& clock = dynamic_cast<engine::ManualClock&>(runtime.clock());
    clock.advance(1.0);  // one second after the fields were set
    const Bytes body = pack(sync);
    ASSERT_EQ(body.size(), 20u);
    net::Utils::ZXStreamReader reader(body, 12);
    EXPECT_EQ(reader.readInt64(), kNow + 1000);
}

TEST_F(NetMessages, ClientToServerMessagesAreNeverUnpacked) {
    net::C2G_Player_Heartbeat heartbeat;
    EXPECT_THROW(heartbeat.unpackFormBuffer(hex("00 01")), std::logic_error);
    net::C2G_Scene_Switch sw;
    sw.SwitchID = 7;
    sw.unpackFormBuffer(hex("00 00 00 09"));
    EXPECT_EQ(sw.SwitchID, 7);
    net::G2C_Player_Heartbeat answer;
    net::MemoryStreamEx stream;
    EXPECT_THROW(answer.packToBuffer(stream), std::logic_error);
}

// One hit record: target 1, caster 2, hp 3, damage 4, skill 5 and 6, phase 7, miss byte,
// crit byte, buffer 8, an unkept byte, position (1.0, 2.0).
std::string record(const std::string& miss, const std::string& crit, const std::string& skipped) {
    return "00 00 00 00 00 00 00 01  00 00 00 00 00 00 00 02  00 00 00 00 00 00 00 03  "
           "00 00 00 00 00 00 00 04  00 00 00 05  00 00 00 06  00 00 00 07  " +
           miss + " " + crit + "  00 00 00 08  " + skipped + "  3F 80 00 00  40 00 00 00 ";
}

template <class T>
struct Decoded {
    T message;
    explicit Decoded(const std::string& body) { message.unpackFormBuffer(hex(body)); }
};

TEST_F(NetMessages, ServerToClientBodiesDecodeIntoTheirFields) {
    {
        SCOPED_TRACE("event result");
        Decoded<net::G2C_Event_Result> d(
            "00 65  80 00 00 03  00 00 00 00 00 00 00 09  00 02 61 62  03  00 00 00 1E");
        EXPECT_EQ(d.message.Id(), 99);
        EXPECT_EQ(d.message.msgId, 101);
        EXPECT_EQ(d.message.resultCode, static_cast<int32_t>(0x80000003));
        EXPECT_EQ(d.message.targetId, 9);
        EXPECT_EQ(d.message.targetName, "ab");
        EXPECT_EQ(d.message.targetProfession, 3);
        EXPECT_EQ(d.message.targetLevel, 30);
    }
    {
        SCOPED_TRACE("effect result, hit record");
        Decoded<net::G2C_EffectResult> d("03 " + record("01", "02", "FF"));
        EXPECT_EQ(d.message.effectType, 3);
        EXPECT_EQ(d.message.casterId, 2);
        EXPECT_EQ(d.message.ownerId, 1);
        const net::SkillProcessInfo& r = d.message.skillInfo;
        EXPECT_EQ(r.hp, 3);
        EXPECT_EQ(r.damage, 4);
        EXPECT_EQ(r.skillId, 5);
        EXPECT_EQ(r.skillId2, 6);
        EXPECT_EQ(r.dmgPhase, 7);
        EXPECT_TRUE(r.isMiss);
        EXPECT_FALSE(r.isCrit);  // 2 is not 1
        EXPECT_EQ(r.bufferId, 8);
        EXPECT_EQ(r.damageType, 0);
        EXPECT_EQ(r.posX, 1.0f);
        EXPECT_EQ(r.posY, 2.0f);
        EXPECT_EQ(r.TargetId(), "1");
        EXPECT_EQ(r.ToString(), "SkillProcessInfo 5 6 7 1 2");
    }
    {
        SCOPED_TRACE("effect result, position");
        Decoded<net::G2C_EffectResult> d("05  FF FF FF FF FF FF FF FE  3F 80 00 00  40 00 00 00");
        EXPECT_EQ(d.message.casterId, -2);
        EXPECT_EQ(d.message.ownerId, -2);
        EXPECT_EQ(d.message.x, 1.0f);
        EXPECT_EQ(d.message.y, 2.0f);
        EXPECT_EQ(d.message.hp, 0);
        EXPECT_EQ(d.message.currentHp, 0);
        EXPECT_EQ(d.message.source, 0);
    }
    {
        SCOPED_TRACE("effect result, hit points");
        Decoded<net::G2C_EffectResult> d(
            "00  00 00 00 00 00 00 00 0A  00 00 00 00 00 00 00 14  00 00 00 00 00 00 00 01  "
            "00 00 00 00 00 00 00 02  00");
        EXPECT_EQ(d.message.hp, 10);
        EXPECT_EQ(d.message.currentHp, 20);
        EXPECT_EQ(d.message.casterId, 1);
        EXPECT_EQ(d.message.ownerId, 2);
        EXPECT_EQ(d.message.source, 100);
        EXPECT_EQ(d.message.ToString(), "0 10 1 2 100");
    }
    {
        SCOPED_TRACE("owner transfer");
        Decoded<net::G2C_Monster_owner_transfer> d(
            "00 00 00 00 00 00 00 07  FF FF FF FF FF FF FF FF  00 01 61  00 00  04");
        EXPECT_EQ(d.message.monsterId, "7");
        EXPECT_EQ(d.message.ownerId, "-1");
        EXPECT_EQ(d.message.ownerName, "a");
        EXPECT_EQ(d.message.unionName, "");
        EXPECT_EQ(d.message.professionId, 4);
    }
    {
        SCOPED_TRACE("killer info");
        Decoded<net::G2C_Player_KillerInfo> d(
            "00 00 00 00 00 00 00 05  00 01 6B  02  00 00 00 28  03  00 00 01 00  "
            "00 00 00 00 00 00 03 E8  00 00 00 00 00 00 17 70");
        EXPECT_EQ(d.message.killerId, "5");
        EXPECT_EQ(d.message.killerName, "k");
        EXPECT_EQ(d.message.killerType, 2);
        EXPECT_EQ(d.message.killerLevel, 40);
        EXPECT_EQ(d.message.killerProfessionId, 3);
        EXPECT_EQ(d.message.killerPowerValue, 256);
        EXPECT_EQ(d.message.revivelTime, 5000);
    }
    {
        SCOPED_TRACE("revive");
        Decoded<net::G2C_Player_Revive> d(
            "00 00 00 00 00 00 00 64  00 02 31 30  3F 80 00 00  C0 20 00 00");
        EXPECT_EQ(d.message.hp, 100);
        EXPECT_EQ(d.message.sceneRefId, "10");
        EXPECT_EQ(d.message.x, 1.0f);
        EXPECT_EQ(d.message.y, -2.5f);
    }
    {
        SCOPED_TRACE("pick up answer");
        Decoded<net::G2C_Scene_PickUp> d(
            "00 03  00 00 00 00 00 00 00 07 03  00 00 00 00 00 00 00 08 01  "
            "00 00 00 00 00 00 00 09 03");
        ASSERT_NE(d.message.ErrorList(), nullptr);
        EXPECT_EQ(*d.message.ErrorList(), (std::vector<int64_t>{7, 9}));
        Decoded<net::G2C_Scene_PickUp> none("00 01  00 00 00 00 00 00 00 08 01");
        EXPECT_EQ(none.message.ErrorList(), nullptr);
        Decoded<net::G2C_Scene_PickUp> negative("FF FF");
        EXPECT_EQ(negative.message.ErrorList(), nullptr);
    }
    {
        SCOPED_TRACE("show effect");
        Decoded<net::G2C_Scene_ShowTeXiao> d("00 00 00 00 00 00 00 0C  00 04 20 33 31 20");
        EXPECT_EQ(d.message.targetId, "12");
        EXPECT_EQ(d.message.effectId, 31);
        Decoded<net::G2C_Scene_ShowTeXiao> bad("00 00 00 00 00 00 00 0C  00 02 33 78");
        EXPECT_EQ(bad.message.effectId, 0);
    }
    {
        SCOPED_TRACE("state change");
        Decoded<net::G2C_Scene_State_Change> d(
            "09  00 00 00 00 00 00 00 03  00 03  00 05  FF FE  00 05");
        EXPECT_EQ(d.message.targetId, 3);
        EXPECT_EQ(d.message.stateList, (std::set<int32_t>{-2, 5}));
        std::string many = "00  00 00 00 00 00 00 00 03  01 2C";
        for (int i = 0; i < 300; ++i) {
            char b[8];
            std::snprintf(b, sizeof b, " %02X %02X", i >> 8, i & 0xFF);
            many += b;
        }
        Decoded<net::G2C_Scene_State_Change> big(many);
        EXPECT_EQ(big.message.stateList.size(), 300u);
    }
    {
        SCOPED_TRACE("scene switch");
        Decoded<net::G2C_Scene_Switch> d("00 03 31 30 31  3F 80 00 00  40 00 00 00  01");
        EXPECT_EQ(d.message.SceneRefId(), "101");
        EXPECT_EQ(d.message.X(), 1.0f);
        EXPECT_EQ(d.message.Y(), 2.0f);
        EXPECT_TRUE(d.message.IsSwitchScene());
        Decoded<net::G2C_Scene_Switch> two("00 00  00 00 00 00  00 00 00 00  02");
        EXPECT_FALSE(two.message.IsSwitchScene());
    }
    {
        SCOPED_TRACE("skill cool-down");
        Decoded<net::G2C_Skill_CD> d("00 04 31 30 30 31  00 00 05 DC");
        EXPECT_EQ(d.message.skillId, "1001");
        EXPECT_EQ(d.message.cd, 1500);
    }
    {
        SCOPED_TRACE("skill process");
        Decoded<net::G2C_Skill_Process> none("00");
        EXPECT_TRUE(none.message.ProcessList().empty());
        Decoded<net::G2C_Skill_Process> two("02 " + record("00", "01", "00") +
                                            record("01", "00", "07"));
        ASSERT_EQ(two.message.ProcessList().size(), 2u);
        EXPECT_TRUE(two.message.ProcessList()[0].isCrit);
        EXPECT_TRUE(two.message.ProcessList()[1].isMiss);
    }
    {
        SCOPED_TRACE("chain skill");
        Decoded<net::G2C_Use_ChainLightingSkill> d(
            "00 00 00 00 00 00 00 01  00 02 31 32  00 01 78  00 00 00 0A  00 00 00 02  "
            "00 00 00 00 00 00 00 05  00 00 00 00 00 00 00 06  3F 80 00 00  40 00 00 00");
        EXPECT_EQ(d.message.casterId, 1);
        EXPECT_EQ(d.message.SkillId(), 12);
        EXPECT_EQ(d.message.SkillId2(), 0);
        EXPECT_EQ(d.message.cd, 10);
        ASSERT_EQ(d.message.skilllInfo.size(), 2u);
        EXPECT_EQ(d.message.skilllInfo[1].targetId, 6);
        EXPECT_EQ(d.message.skilllInfo[1].skillid(), "12");
        EXPECT_EQ(d.message.skilllInfo[1].skillid2(), "x");
        EXPECT_EQ(d.message.skilllInfo[1].SkillId(), 12);
        // The targets share the message's texts.
        EXPECT_EQ(&d.message.skilllInfo[0].skillid(), &d.message.skilllInfo[1].skillid());
        EXPECT_EQ(d.message.posY, 2.0f);
        Decoded<net::G2C_Use_ChainLightingSkill> negative(
            "00 00 00 00 00 00 00 01  00 00  00 00  00 00 00 00  FF FF FF FF  "
            "3F 80 00 00  40 00 00 00");
        EXPECT_TRUE(negative.message.skilllInfo.empty());
        EXPECT_EQ(negative.message.posX, 1.0f);
        EXPECT_EQ(negative.message.posY, 2.0f);
    }
    {
        SCOPED_TRACE("use skill");
        Decoded<net::G2C_Use_Skill> d(
            "00 00 00 00 00 00 00 04  00 01 35  00 01 36  FF FF FF FF FF FF FF FF  "
            "3F 80 00 00  40 00 00 00  C0 20 00 00  00 00 00 00  00 00 00 03");
        EXPECT_EQ(d.message.casterId, 4);
        EXPECT_EQ(d.message.skilllInfo.SkillId(), 5);
        EXPECT_EQ(d.message.skilllInfo.targetId, -1);
        EXPECT_EQ(d.message.skilllInfo.posX, -2.5f);
        EXPECT_EQ(d.message.cd, 3);
    }
}

TEST_F(NetMessages, ShortBodiesFailTheUnpacking) {
    const std::vector<std::function<void()>> shortOnes = {
        [] { net::G2C_Event_Result().unpackFormBuffer(hex("00 65 00")); },
        [] { net::G2C_EffectResult().unpackFormBuffer(hex("03 00 00")); },
        [] { net::G2C_Skill_Process().unpackFormBuffer(hex("01 00")); },
        [] { net::G2C_Scene_PickUp().unpackFormBuffer(hex("00 02 00 00 00 00 00 00 00 07 03")); },
        [] { net::G2C_Use_ChainLightingSkill().unpackFormBuffer(hex("00")); },
        [] { net::G2C_Scene_Switch().unpackFormBuffer(hex("00 05 61")); },
    };
    for (std::size_t i = 0; i < shortOnes.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_THROW(shortOnes[i](), net::WireReadError);
    }
}

// A count larger than the bytes left could hold fails the body at once, before any entry is
// made: a small body cannot ask for a huge list (one chain skill of 2^31 - 1 targets, or a
// gzip member that inflates to a body of nothing but a count).
TEST_F(NetMessages, CountsThatTheBodyCannotHoldFailBeforeAnyEntryIsMade) {
    const std::string chainHead = "00 00 00 00 00 00 00 01  00 01 31  00 01 32  00 00 00 0A  ";
    struct Case {
        const char* name;
        std::function<void(const Bytes&)> unpack;
        std::string body;
    };
    net::G2C_Use_ChainLightingSkill chain;
    net::G2C_Scene_State_Change states;
    net::G2C_Skill_Process hits;
    net::G2C_Scene_PickUp pickUp;
    const Case cases[] = {
        {"chain skill, 2^31 - 1 targets", [&](const Bytes& b) { chain.unpackFormBuffer(b); },
         chainHead + "7F FF FF FF  00 00 00 00 00 00 00 05  3F 80 00 00  40 00 00 00"},
        {"chain skill, one target too many", [&](const Bytes& b) { chain.unpackFormBuffer(b); },
         chainHead + "00 00 00 02  00 00 00 00 00 00 00 05"},
        {"states", [&](const Bytes& b) { states.unpackFormBuffer(b); },
         "00  00 00 00 00 00 00 00 01  7F FF  00 01 00 02"},
        {"hits", [&](const Bytes& b) { hits.unpackFormBuffer(b); },
         "FF " + std::string(2 * 2 * 59, '0')},
        {"pick-ups", [&](const Bytes& b) { pickUp.unpackFormBuffer(b); },
         "7F FF  00 00 00 00 00 00 00 07 03"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_THROW(c.unpack(hex(c.body)), net::WireReadError);
    }
    EXPECT_TRUE(chain.skilllInfo.empty());
    EXPECT_TRUE(states.stateList.empty());
    EXPECT_TRUE(hits.ProcessList().empty());
    EXPECT_EQ(pickUp.ErrorList(), nullptr);
}

// A hit record whose two position floats are `x` and `y`.
std::string hitAt(const std::string& target, const std::string& x, const std::string& y) {
    return "00 00 00 00 00 00 00 " + target + "  00 00 00 00 00 00 00 02  " +
           "00 00 00 00 00 00 00 03  00 00 00 00 00 00 00 04  00 00 00 05  00 00 00 06  " +
           "00 00 00 07  00 00  00 00 00 08  00  " + x + " " + y + " ";
}

// Every float that places or turns something in the world, made NaN or an infinity in turn,
// refuses its message with a WireReadError (the frame reader's guard logs it and the message
// is not offered); with all of them finite the message is read.
TEST_F(NetMessages, APositionThatIsNotAFiniteNumberRefusesTheMessage) {
    struct Case {
        const char* name;
        std::function<void(const Bytes&)> unpack;
        std::string body;  // each "F" stands for one float of the position
    };
    const Case cases[] = {
        {"skill use", [](const Bytes& b) { net::G2C_Use_Skill().unpackFormBuffer(b); },
         "00 00 00 00 00 00 00 07  00 01 31  00 01 32  FF FF FF FF FF FF FF FF  F F F F  "
         "00 00 03 20"},
        {"effect result, position",
         [](const Bytes& b) { net::G2C_EffectResult().unpackFormBuffer(b); },
         "05  00 00 00 00 00 0F 42 40  F F"},
        {"effect result, hit record",
         [](const Bytes& b) { net::G2C_EffectResult().unpackFormBuffer(b); },
         "03 " + hitAt("01", "F", "F")},
        {"chain skill",
         [](const Bytes& b) { net::G2C_Use_ChainLightingSkill().unpackFormBuffer(b); },
         "00 00 00 00 00 00 00 01  00 01 31  00 01 32  00 00 00 0A  00 00 00 01  "
         "00 00 00 00 00 00 00 05  F F"},
        {"revive", [](const Bytes& b) { net::G2C_Player_Revive().unpackFormBuffer(b); },
         "00 00 00 00 00 00 00 64  00 04 32 30 30 31  F F"},
        {"scene switch", [](const Bytes& b) { net::G2C_Scene_Switch().unpackFormBuffer(b); },
         "00 04 32 30 30 31  F F  01"},
    };
    // The body with the float `bad` made `value` and every other one 1.0; and the count.
    auto fill = [](const std::string& body, std::size_t bad, const std::string& value,
                   std::size_t* floats = nullptr) {
        std::istringstream tokens(body);
        std::string out;
        std::size_t n = 0;
        for (std::string token; tokens >> token;) {
            if (token == "F") token = n++ == bad ? value : "3F 80 00 00";
            out += token + " ";
        }
        if (floats) *floats = n;
        return out;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::size_t floats = 0;
        const std::string allFinite = fill(c.body, SIZE_MAX, "", &floats);
        ASSERT_GT(floats, 0u);
        EXPECT_NO_THROW(c.unpack(hex(allFinite)));
        for (const char* value : {"7F C0 00 00", "7F 80 00 00", "FF 80 00 00", "FF FF FF FF"}) {
            for (std::size_t bad = 0; bad < floats; ++bad) {
                SCOPED_TRACE(std::string(value) + " as float " + std::to_string(bad));
                EXPECT_THROW(c.unpack(hex(fill(c.body, bad, value))), net::WireReadError);
            }
        }
    }
}

// Of the hits of one message, one at a position that is not a finite number is left out with
// a log line; the others are kept.
TEST_F(NetMessages, AHitAtAPositionThatIsNotAFiniteNumberIsLeftOut) {
    engine::LogCapture capture;
    net::G2C_Skill_Process hits;
    hits.unpackFormBuffer(hex("03 " + hitAt("01", "7F C0 00 00", "3F 80 00 00") +
                              hitAt("02", "3F 80 00 00", "3F 80 00 00") +
                              hitAt("03", "3F 80 00 00", "FF 80 00 00")));
    ASSERT_EQ(hits.ProcessList().size(), 1u);
    EXPECT_EQ(hits.ProcessList()[0].targetId, 2);
    EXPECT_EQ(capture.count("not a finite number"), 2u);
}

TEST_F(NetMessages, RegistrationMakesEveryWireMessageUnderItsOwnId) {
    EXPECT_EQ(net::QVMessageFactory::getMessage(99), nullptr);  // nothing before the pass
    net::installMessageRegistration();
    foundation::EventDefine::registerActionEvents();
    const std::vector<int16_t> ids = {99,  101, 201, 303, 305, 351, 352, 353, 372,
                                      375, 381, 383, 390, 391, 401, 402, 403, 412,
                                      413, 414, 512, 513, 514, 516, 1702};
    for (const int16_t id : ids) {
        SCOPED_TRACE(id);
        auto message = net::QVMessageFactory::getMessage(id);
        ASSERT_NE(message, nullptr);
        EXPECT_EQ(message->Id(), id);
    }
    EXPECT_NE(net::QVMessageFactory::getMessage(99), net::QVMessageFactory::getMessage(99));
    EXPECT_NE(dynamic_cast<net::G2C_Event_Result*>(net::QVMessageFactory::getMessage(99).get()),
              nullptr);
    EXPECT_EQ(net::QVMessageFactory::getMessage(7001), nullptr);
    EXPECT_NE(net::QVMessageFactory::getMessage<net::C2G_Scene_Ready>(), nullptr);

    // A second pass starts from an empty table.
    EXPECT_NO_THROW(foundation::EventDefine::registerActionEvents());
    EXPECT_THROW(LoginEventDefine::registerActionEvent(), std::logic_error);
    net::QVMessageFactory::clearAllMessage();
    EXPECT_EQ(net::QVMessageFactory::getMessage<net::C2G_Scene_Ready>(), nullptr);
}

TEST(BothMessageDefine, ListsOnlyTheRequestResult) {
    EXPECT_TRUE(net::BothMessageDefine::IsBothMessage(99));
    EXPECT_FALSE(net::BothMessageDefine::IsBothMessage(514));
    EXPECT_EQ(net::BothMessageDefine::GetAllBothMessage(), (std::vector<int16_t>{99}));
}

}  // namespace
