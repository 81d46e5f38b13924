// The sample game layer's own messages: the character list and the choice it sends, the
// entry into the game filling the player record, and bodies that end early, which must choose
// or fill nothing from the missing part.
#include <gtest/gtest.h>

#include "ScriptFixture.h"
#include "data/GlobalData.h"
#include "net/MemoryStreamEx.h"
#include "net/ZXStreamWriter.h"
#include "script/ScriptMsgHelper.h"

namespace scripttest {
namespace {

using W = net::Utils::ZXStreamWriter;

struct Character {
    int64_t id;
    std::string name;
};

std::vector<uint8_t> characterList(const std::vector<Character>& list) {
    net::MemoryStreamEx s;
    W::writeInt16(s, static_cast<int32_t>(list.size()));
    for (const Character& c : list) {
        W::writeInt64(s, c.id);
        W::writeStr(s, c.name);
        W::writeByte(s, 1);
        W::writeByte(s, 0);
        W::writeInt16(s, 12);
    }
    return s.toArray();
}

std::vector<uint8_t> enterGame(int32_t result) {
    net::MemoryStreamEx s;
    W::writeInt32(s, result);
    W::writeInt64(s, 9007199254740993);  // above 2^53: only the text form holds it
    W::writeInt32(s, 77);
    W::writeStr(s, "검객");
    W::writeByte(s, 2);
    W::writeByte(s, 1);
    W::writeInt16(s, 31);
    W::writeInt64(s, 640);
    W::writeInt64(s, 900);
    W::writeInt32(s, 50);
    W::writeInt32(s, 60);
    W::writeStr(s, "101;1");
    W::writeInt32(s, 5000);
    W::writeByte(s, 3);
    return s.toArray();
}

class SampleGameScriptsTest : public ScriptFixture {
protected:
    std::vector<std::vector<uint8_t>> sent(int id) const {
        std::vector<std::vector<uint8_t>> out;
        for (std::size_t i = 0; i < net_->calls.size(); ++i)
            if (net_->calls[i] == "send " + std::to_string(id)) out.push_back(net_->bodies[i]);
        return out;
    }
};

TEST_F(SampleGameScriptsTest, TheFirstListedCharacterIsChosen) {
    ASSERT_TRUE(startScripts());
    script::ScriptMsgHelper::transferData(202, characterList({{7000001, "용사"}, {7000002, "b"}}));
    EXPECT_EQ(text(eval("#CharacterCtrl.list")), text(2.0));
    EXPECT_EQ(text(eval("CharacterCtrl.list[2].name")), "b");
    const auto choices = sent(203);
    ASSERT_EQ(choices.size(), 1u);
    EXPECT_EQ(choices[0], (std::vector<uint8_t>{0, 0, 0, 0, 0, 0x6a, 0xcf, 0xc1}));
}

// Bodies cut anywhere: the entries read whole before the cut are kept, the rest is dropped,
// and nothing is chosen from a list without a whole entry.
TEST_F(SampleGameScriptsTest, ACharacterListCutShortKeepsOnlyWholeEntries) {
    ASSERT_TRUE(startScripts());
    const std::vector<uint8_t> whole = characterList({{5, "one"}, {6, "two"}});
    const std::size_t entry = (whole.size() - 2) / 2;
    struct Case {
        std::size_t length;
        double kept;
        std::size_t choices;
    };
    const Case cases[] = {
        {0, 0, 0},              // not even the count
        {2 + 3, 0, 0},          // inside the first id
        {2 + 8 + 2 + 1, 0, 0},  // inside the first name
        {2 + entry - 1, 0, 0},  // the first entry's last byte missing
        {2 + entry + 4, 1, 1},  // the second entry cut
        {whole.size(), 2, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("length " + std::to_string(c.length));
        net_->calls.clear();
        net_->bodies.clear();
        script::ScriptMsgHelper::transferData(
            202, std::vector<uint8_t>(whole.begin(), whole.begin() + static_cast<long>(c.length)));
        EXPECT_EQ(text(eval("#CharacterCtrl.list")), text(c.kept));
        EXPECT_EQ(sent(203).size(), c.choices);
    }
}

TEST_F(SampleGameScriptsTest, EnteringTheGameFillsThePlayerRecordOnlyWhenAdmitted) {
    ASSERT_TRUE(startScripts());
    const auto& player = data::GlobalData::Instance().playerVo;
    const std::vector<uint8_t> admitted = enterGame(1);
    for (const auto& body :
         {enterGame(0), std::vector<uint8_t>(admitted.begin(), admitted.end() - 1)}) {
        script::ScriptMsgHelper::transferData(204, body);
        EXPECT_EQ(text(eval("tostring(GameManager.inGame)")), "nil");
        EXPECT_NE(player.currentRoleName, "검객");
    }
    script::ScriptMsgHelper::transferData(204, admitted);
    EXPECT_EQ(text(eval("GameManager.inGame")), "true");
    EXPECT_EQ(player.currentRoleName, "검객");
    EXPECT_EQ(player.currentRoleLevel, 31);
    EXPECT_EQ(player.currentRoleProf, 2);
    EXPECT_EQ(player.long_id, 9007199254740993);
    EXPECT_EQ(player.skillList, (std::vector<int32_t>{101, 1}));
}

}  // namespace
}  // namespace scripttest
