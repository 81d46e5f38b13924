// Who a headless client is: the device identifier that the SDK stand-in keeps in the data
// folder (one per folder, the same across runs and for clients starting together), and the
// account it logs in with, from its configuration document or from the run.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include "StartupFixture.h"
#include "engine/Files.h"

namespace {

using varnothsdk::SdkStandIn;
namespace fs = std::filesystem;

class StandInIdentityTest : public boottest::StartupFixture {
protected:
    static std::string uuidOf(SdkStandIn& standIn) {
        return standIn.call("GetUUID", {}, varnothsdk::BridgeReturn::String).text.value_or("");
    }
};

TEST_F(StandInIdentityTest, EachDataFolderKeepsOneDeviceIdAcrossRunsAndClients) {
    const std::string first = (dataRoot() / "first").string();
    const std::string second = (dataRoot() / "second").string();

    // Clients starting together on a fresh folder agree on one identifier.
    std::vector<std::string> seen(8);
    std::vector<std::thread> clients;
    for (std::string& id : seen)
        clients.emplace_back([&id, &first] { id = SdkStandIn::keptDeviceId(first); });
    for (std::thread& t : clients) t.join();
    ASSERT_EQ(seen[0].size(), 32u);
    EXPECT_EQ(seen[0].find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_NE(seen[0], std::string(32, '0'));
    for (const std::string& id : seen) EXPECT_EQ(id, seen[0]);
    // Nothing but the kept file is left behind.
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(first)) ++files;
    EXPECT_EQ(files, 1u);

    // A later run reads it back; another folder is another device.
    EXPECT_EQ(SdkStandIn::keptDeviceId(first), seen[0]);
    const std::string other = SdkStandIn::keptDeviceId(second);
    EXPECT_EQ(other.size(), 32u);
    EXPECT_NE(other, seen[0]);

    // A file that holds no identifier is replaced, and the new one kept.
    const fs::path kept = fs::path(second) / SdkStandIn::kDeviceIdFile;
    std::ofstream(kept, std::ios::trunc) << "not an id";
    const std::string remade = SdkStandIn::keptDeviceId(second);
    EXPECT_EQ(remade.size(), 32u);
    EXPECT_EQ(SdkStandIn::keptDeviceId(second), remade);
}

TEST_F(StandInIdentityTest, TheStandInAnswersTheDataFoldersDeviceIdUnlessOneIsSet) {
    // Two clients of the one data folder, in two runs: one device.
    const std::string id = uuidOf(*standIn);
    auto another = SdkStandIn::create(settings, {});
    EXPECT_EQ(uuidOf(*another), id);
    EXPECT_EQ(id, SdkStandIn::keptDeviceId(dataRoot().string()));
    EXPECT_EQ(engine::Files::readAllText((dataRoot() / SdkStandIn::kDeviceIdFile).string()),
              id + "\n");

    SdkStandIn::Settings set;
    set.uuid = "device-7";
    EXPECT_EQ(uuidOf(*SdkStandIn::create(set, {})), "device-7");
}

TEST_F(StandInIdentityTest, TheAccountComesFromTheDocumentOrTheRun) {
    struct Case {
        const char* json;
        const char* uid;  // nullptr: no account
        const char* token;
    };
    const Case cases[] = {
        {R"({"channel": "9133", "account": {"userId": "u1", "userName": "n", "token": "t1",
             "authData": "uid=u1"}})",
         "u1", "t1"},
        {R"({"userId": "u2", "token": "t2"})", "u2", "t2"},
        {R"({"account": {"userName": "no id"}})", nullptr, nullptr},
        {R"({"account": {"userId": 5}})", nullptr, nullptr},
        {R"({"account": "u3"})", nullptr, nullptr},
        {"[1]", nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        std::string problem;
        const auto account = SdkStandIn::readAccount(c.json, &problem);
        ASSERT_EQ(account.has_value(), c.uid != nullptr);
        if (!account) {
            EXPECT_FALSE(problem.empty());
            continue;
        }
        EXPECT_EQ(account->uid, c.uid);
        EXPECT_EQ(account->token, c.token);
    }

    // The account is no configuration value: its token is never answered as one.
    const auto config = SdkStandIn::readConfig(cases[0].json);
    ASSERT_TRUE(config.has_value());
    EXPECT_EQ(config->count(SdkStandIn::kAccountKey), 0u);
    EXPECT_EQ(config->at("channel"), "9133");

    // The application package's document gives the account unless the run gave one; the
    // run's values go over the document's.
    const fs::path doc = appRoot() / "Android" / SdkStandIn::kConfigFile;
    std::ofstream(doc, std::ios::trunc) << cases[0].json;
    auto fromDocument = SdkStandIn::fromAppPackage({});
    EXPECT_EQ(fromDocument->settings().account.uid, "u1");
    EXPECT_EQ(fromDocument->settings().account.authData, "uid=u1");
    SdkStandIn::Settings given;
    given.account.uid = "mine";
    given.accountGiven = true;
    given.configOverrides = {{"channel", "77"}, {"serverList", "https://127.0.0.1:1/s/"}};
    auto fromRun = SdkStandIn::fromAppPackage(given);
    EXPECT_EQ(fromRun->settings().account.uid, "mine");
    EXPECT_EQ(fromRun->config().at("channel"), "77");
    EXPECT_EQ(fromRun->config().at("serverList"), "https://127.0.0.1:1/s/");
}

}  // namespace
