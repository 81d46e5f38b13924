/*
 * Drives the table manager by hand through a fake loader that holds bytes by asset path and hands
 * over one requested table per step(). A table passes from InitTpl, which registers the name and
 * requests the asset, through deciphering and row parsing into the static rows of its reader type,
 * where GetTpl finds them. The manager's flags and the readers' rows are shared by the whole
 * process, so the fixture clears both before and after a test. A table that failed still counts as
 * loaded, and HasFailed tells the two apart.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

#include "FakeTableLoader.h"
#include "TableText.h"
#include "data/CCrypto.h"
#include "data/CDataMgr.h"
#include "data/tpl/CTplCondition.h"
#include "data/tpl/CTplDSymbol.h"
#include "data/tpl/CTplDynamicNpc.h"
#include "data/tpl/CTplEffect.h"
#include "data/tpl/CTplSceneData.h"
#include "data/tpl/CTplSkill.h"
#include "data/tpl/CTplSkillConfig.h"
#include "data/tpl/CTplSkillProp.h"
#include "data/tpl/CTplSound.h"
#include "data/tpl/TableCatalog.h"
#include "engine/Log.h"
#include "engine/Runtime.h"

namespace {

using namespace data;
using engine::LogCapture;
using engine::LogLevel;
using tabletest::FakeTableLoader;
using tabletest::kHeaders;

// Written out instead of taken from the catalogue, so a change of order or contents there shows up
// as a failure here. Positions count: "skill" at index 2 is what the first test below expects to
// arrive third.
const char* const kLoadOrder[] = {"tpl_cha_res",
                                  "d_symbol",
                                  "skill",
                                  "learn_skill",
                                  "monster",
                                  "tpl_view",
                                  "misc_data",
                                  "scene_data",
                                  "scene_point",
                                  "scene_lighting",
                                  "scene_lighting_detail",
                                  "buff",
                                  "tpl_effect",
                                  "tpl_Sound",
                                  "title_data",
                                  "changelooks_data",
                                  "bubbling",
                                  "touxian_data",
                                  "dramas",
                                  "drama_point"};

std::string path(const std::string& name) {
    return "external_res/tpl_data/" + name;
}

std::string encipher(const std::string& plain) {
    return CCrypto::DESEncrypt(plain, TableCipherSettings::kDefaultPassword);
}

std::string readFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class CDataMgrTest : public ::testing::Test {
protected:
    void SetUp() override {
        CDataMgr::Reset();
        ClearAllTables();
        CDataMgr::SetLoader(fake.loader());
    }
    void TearDown() override {
        CDataMgr::Reset();
        ClearAllTables();
    }
    FakeTableLoader fake;
};

TEST_F(CDataMgrTest, LoadsTheBuiltSampleTablesInTheirOrderOneAFrame) {
    for (const char* name : kLoadOrder) {
        auto file = std::filesystem::path(GC_BINARY_DIR) / "content" / "tpl_data" / name;
        ASSERT_TRUE(std::filesystem::exists(file)) << file;
        fake.assets[path(name)] = readFile(file);
    }
    // With nothing registered the overall flag is true, while the flag of a single unknown name is
    // false.
    EXPECT_TRUE(CDataMgr::HasInit());
    EXPECT_FALSE(CDataMgr::HasInit("skill"));

    LogCapture log;
    CDataMgr::InitAllTpl();
    ASSERT_EQ(fake.requested.size(), std::size(kLoadOrder));
    for (std::size_t i = 0; i < fake.requested.size(); ++i)
        EXPECT_EQ(fake.requested[i], path(kLoadOrder[i]));
    EXPECT_FALSE(CDataMgr::HasInit());
    EXPECT_EQ(CDataMgr::currentProgress(), 0.0f);

    for (std::size_t frame = 0; frame < std::size(kLoadOrder); ++frame) {
        EXPECT_FALSE(CDataMgr::HasInit()) << frame;
        // Read before the step of this frame: "skill" arrives in the step of frame 2, so its flag
        // first reads true in frame 3.
        EXPECT_EQ(CDataMgr::HasInit("skill"), frame > 2) << frame;
        ASSERT_TRUE(fake.step());
        EXPECT_TRUE(CDataMgr::HasInit(kLoadOrder[frame]));
        EXPECT_FALSE(CDataMgr::HasFailed(kLoadOrder[frame]));
        EXPECT_FLOAT_EQ(CDataMgr::currentProgress(),
                        static_cast<float>(frame + 1) / std::size(kLoadOrder));
    }
    EXPECT_TRUE(CDataMgr::HasInit());
    // The message is evaluated on failure alone, so front() is not called on an empty list.
    EXPECT_TRUE(log.texts().empty()) << log.texts().front();
    EXPECT_EQ(CTplSkill::GetTpl(101)->name, "베기");
    EXPECT_EQ(CTplDSymbol::GetTpl(157)->key, "hp_crt");
    EXPECT_EQ(CTplSceneData::GetTpl(1001)->camera_distance, 12.5f);
}

TEST_F(CDataMgrTest, FlagsOfNamesNeverRegisteredOrStillPending) {
    EXPECT_TRUE(CDataMgr::HasInit());
    EXPECT_EQ(CDataMgr::currentProgress(), 1.0f);
    // No assets are set, so both loads end as missing tables. The flags and the progress follow
    // arrival and not success, hence 1 / 2 = 0.5 after the first step.
    CDataMgr::InitTpl("skill", std::make_shared<CTplSkill>());
    CDataMgr::InitTpl("tpl_Sound", std::make_shared<CTplSound>());
    EXPECT_FALSE(CDataMgr::HasInit("never_registered"));
    EXPECT_FALSE(CDataMgr::HasInit("skill"));
    EXPECT_FALSE(CDataMgr::HasInit());
    fake.step();
    EXPECT_TRUE(CDataMgr::HasInit("skill"));
    EXPECT_FALSE(CDataMgr::HasInit());
    EXPECT_FLOAT_EQ(CDataMgr::currentProgress(), 0.5f);
    fake.step();
    EXPECT_TRUE(CDataMgr::HasInit());
}

TEST_F(CDataMgrTest, AMissingTableIsLoggedFailedAndStillCountsAsLoaded) {
    fake.assets[path("tpl_Sound")] = encipher(kHeaders + "1\ta\tb\t1\n");
    LogCapture log;
    CDataMgr::InitTpl("tpl_effect", std::make_shared<CTplEffect>());
    CDataMgr::InitTpl("tpl_Sound", std::make_shared<CTplSound>());
    while (fake.step()) {
    }
    EXPECT_TRUE(CDataMgr::HasInit());
    EXPECT_TRUE(CDataMgr::HasFailed("tpl_effect"));
    EXPECT_FALSE(CDataMgr::HasFailed("tpl_Sound"));
    EXPECT_TRUE(CTplEffect::mDictData.empty());
    EXPECT_TRUE(CTplSound::GetTpl(1));
    EXPECT_EQ(log.count("Table tpl_effect is missing", LogLevel::Error), 1u);
    EXPECT_EQ(log.records().size(), 1u);
}

TEST_F(CDataMgrTest, AnUndecipherableTableIsLoggedFailedKeepsItsRowsAndNeverLeaksTheSecret) {
    fake.assets[path("tpl_Sound")] = encipher(kHeaders + "1\ta\tb\t1\n");
    CDataMgr::InitTpl("tpl_Sound", std::make_shared<CTplSound>());
    fake.step();
    ASSERT_TRUE(CTplSound::GetTpl(1));

    // Three ways to fail: characters that are not Base64, good Base64 under another key, and plain
    // text, where the underscore is no Base64 digit even though tabs and line ends pass as white
    // space.
    const std::string broken[] = {
        "not base64!",
        CCrypto::DESEncrypt(kHeaders + "2\ta\tb\t1\n", "another password"),
        // Plain text where the enciphered form is expected.
        kHeaders + "2\ta_b\tc\t1\n",
    };
    for (const std::string& bytes : broken) {
        fake.assets[path("tpl_Sound")] = bytes;
        LogCapture log;
        // Registering a known name again starts a fresh load. The failed table counts as arrived,
        // row 1 of the earlier load stays readable, and row 2 of the broken text must not appear.
        CDataMgr::InitTpl("tpl_Sound", std::make_shared<CTplSound>());
        fake.step();
        EXPECT_TRUE(CDataMgr::HasInit("tpl_Sound"));
        EXPECT_TRUE(CDataMgr::HasFailed("tpl_Sound"));
        EXPECT_EQ(log.count("Table tpl_Sound cannot be deciphered", LogLevel::Error), 1u);
        for (const std::string& line : log.texts()) {
            EXPECT_EQ(line.find("584$"), std::string::npos) << line;
            EXPECT_EQ(line.find("3c5a"), std::string::npos) << line;
        }
        EXPECT_TRUE(CTplSound::GetTpl(1));
        EXPECT_FALSE(CTplSound::GetTpl(2));
    }

    // A good load afterwards clears the failed state.
    fake.assets[path("tpl_Sound")] = encipher(kHeaders + "2\ta\tb\t1\n");
    CDataMgr::InitTpl("tpl_Sound", std::make_shared<CTplSound>());
    // Registering alone already clears the old failure, before the new text arrives.
    EXPECT_FALSE(CDataMgr::HasFailed("tpl_Sound"));
    fake.step();
    EXPECT_FALSE(CDataMgr::HasFailed("tpl_Sound"));
    EXPECT_TRUE(CTplSound::GetTpl(2));
}

TEST_F(CDataMgrTest, AnEmptyTableIsNeitherFailedNorLogged) {
    fake.assets[path("tpl_Sound")] = encipher("");
    LogCapture log;
    CDataMgr::InitTpl("tpl_Sound", std::make_shared<CTplSound>());
    fake.step();
    EXPECT_TRUE(CDataMgr::HasInit("tpl_Sound"));
    EXPECT_FALSE(CDataMgr::HasFailed("tpl_Sound"));
    EXPECT_TRUE(log.texts().empty());
}

TEST_F(CDataMgrTest, AMalformedRowIsSkippedAndTheTableLoads) {
    // A row needs four fields with a number as its key: "bad" is no number, and the third row has
    // two fields. Both are skipped with one error line each, and parsing goes on to row 4.
    fake.assets[path("tpl_Sound")] =
        encipher(kHeaders + "1\ta\tb\t1\nbad\ta\tb\t1\n3\ta\n4\ta\tb\t4\n");
    LogCapture log;
    CDataMgr::InitTpl("tpl_Sound", std::make_shared<CTplSound>());
    fake.step();
    EXPECT_TRUE(CDataMgr::HasInit());
    EXPECT_FALSE(CDataMgr::HasFailed("tpl_Sound"));
    EXPECT_TRUE(CTplSound::GetTpl(1));
    EXPECT_TRUE(CTplSound::GetTpl(4));
    EXPECT_EQ(CTplSound::mDictData.size(), 2u);
    EXPECT_EQ(log.count("CTplSound: row on line", LogLevel::Error), 2u);
}

TEST_F(CDataMgrTest, LoadingATableTwiceLeavesOneRowPerKeyWithTheLaterValues) {
    using tabletest::Row;
    const std::size_t n = CTplSceneData::kFieldCount;
    // Row makes a line of n fields and sets those given by index: 0 is the key and 5 the
    // SceneName. The second load brings key 1 alone, so the survival of key 2 shows that loading
    // merges into the rows and does not replace the table.
    fake.assets[path("scene_data")] =
        encipher(kHeaders + Row(n, {{0, "1"}, {5, "early"}}) + Row(n, {{0, "2"}, {5, "two"}}));
    CDataMgr::InitTpl("scene_data", std::make_shared<CTplSceneData>());
    fake.step();
    fake.assets[path("scene_data")] = encipher(kHeaders + Row(n, {{0, "1"}, {5, "later"}}));
    CDataMgr::InitTpl("scene_data", std::make_shared<CTplSceneData>());
    EXPECT_FALSE(CDataMgr::HasInit("scene_data"));
    fake.step();
    EXPECT_TRUE(CDataMgr::HasInit());
    EXPECT_EQ(CTplSceneData::mDictData.size(), 2u);
    EXPECT_EQ(CTplSceneData::GetTpl(1)->SceneName, "later");
    EXPECT_EQ(CTplSceneData::GetTpl(2)->SceneName, "two");
}

TEST_F(CDataMgrTest, ReadersNobodyRegistersStayEmptyAfterAFullStart) {
    CDataMgr::InitAllTpl();
    while (fake.step()) {
    }
    EXPECT_TRUE(CDataMgr::HasInit());
    for (const char* name : kLoadOrder) EXPECT_TRUE(CDataMgr::HasFailed(name)) << name;
    EXPECT_FALSE(CDataMgr::HasInit("dynamic_npc"));
    EXPECT_FALSE(CTplSkillConfig::GetTpl(1));
    EXPECT_FALSE(CTplSkillProp::GetTpl(1));
    EXPECT_FALSE(CTplCondition::GetTpl(1));
    EXPECT_FALSE(CTplDynamicNpc::GetTpl(1));
}

TEST_F(CDataMgrTest, TheCipherSettingsChooseTheSecret) {
    // Eight values are given and the other eight are zero, which is enough because the cipher uses
    // just the first eight bytes.
    std::array<std::uint8_t, 16> iv{9, 8, 7, 6, 5, 4, 3, 2};
    fake.assets[path("tpl_Sound")] =
        CCrypto::DESEncrypt(kHeaders + "1\ta\tb\t1\n", "a-deployment-secret", iv);
    // Set before the load, since the default settings could not decipher this text. Later tests
    // encipher with the default again and rely on the reset between tests to bring it back.
    CDataMgr::SetCipherSettings({"a-deployment-secret", iv});
    CDataMgr::InitTpl("tpl_Sound", std::make_shared<CTplSound>());
    fake.step();
    EXPECT_FALSE(CDataMgr::HasFailed("tpl_Sound"));
    EXPECT_TRUE(CTplSound::GetTpl(1));
}

TEST_F(CDataMgrTest, LoadsStartedBeforeAResetChangeNothing) {
    fake.assets[path("tpl_Sound")] = encipher(kHeaders + "1\ta\tb\t1\n");
    CDataMgr::InitTpl("tpl_Sound", std::make_shared<CTplSound>());
    // The request is still waiting in the fake, so the step delivers it late. The manager must
    // drop it without setting a flag or adding a row.
    CDataMgr::Reset();
    fake.step();
    EXPECT_FALSE(CDataMgr::HasInit("tpl_Sound"));
    EXPECT_TRUE(CDataMgr::HasInit());
    EXPECT_FALSE(CTplSound::GetTpl(1));
}

TEST_F(CDataMgrTest, RegisteringWithoutAReaderIsAProgrammingError) {
    // The check comes before the name is registered and before the asset is requested, so the
    // throw leaves no half-made entry.
    EXPECT_THROW(CDataMgr::InitTpl("skill", nullptr), std::logic_error);
    EXPECT_FALSE(CDataMgr::HasInit("skill"));
    EXPECT_TRUE(fake.requested.empty());
}

TEST(TablesOfARun, RowsAndFlagsEndWithTheRuntime) {
    CDataMgr::Reset();
    ClearAllTables();
    {
        // This scope is the run. The checks after it find flag and row gone without a call to
        // Reset or ClearAllTables, so it is the end of the runtime that clears them. The fake is
        // declared later and is therefore destroyed before the runtime.
        engine::Runtime runtime;
        FakeTableLoader fake;
        CDataMgr::SetLoader(fake.loader());
        fake.assets[path("tpl_Sound")] = encipher(kHeaders + "1\ta\tb\t1\n");
        CDataMgr::InitTpl("tpl_Sound", std::make_shared<CTplSound>());
        fake.step();
        EXPECT_TRUE(CDataMgr::HasInit("tpl_Sound"));
        EXPECT_TRUE(CTplSound::GetTpl(1));
    }
    EXPECT_FALSE(CTplSound::GetTpl(1));
    EXPECT_FALSE(CDataMgr::HasInit("tpl_Sound"));
    engine::Runtime next;
    EXPECT_FALSE(CDataMgr::HasInit("tpl_Sound"));
    EXPECT_TRUE(CDataMgr::HasInit());
}

}  // namespace
