#include <gtest/gtest.h>

#include "ScriptFixture.h"
#include "foundation/TimeManager.h"
#include "net/GameServerNetController.h"
#include "script/GameServerNetFront.h"

namespace scripttest {
namespace {

// The scripts' message calls through the real connection controller and client, before any
// connection exists.
class GameServerNetFrontTest : public ScriptFixture {};

TEST_F(GameServerNetFrontTest, ScriptsReachTheControllerAndTheClient) {
    foundation::TimeManager::initMgr();  // the heartbeat is a timer of the frame clock
    script::LuaNetFront::Implement(std::make_shared<script::GameServerNetFront>());
    ASSERT_TRUE(startScripts());
    ASSERT_TRUE(run("Network.Connect('127.0.0.1', 7002)"));
    EXPECT_EQ(net::GameServerNetController::loginServer_ip(), "127.0.0.1");
    EXPECT_EQ(net::GameServerNetController::loginServer_port(), 7002u);
    ASSERT_TRUE(run("Network.StartHeartBeat()"));
    EXPECT_TRUE(net::GameServerNetController::heartBeatRunning());
    // Without an open connection the client refuses both sends.
    EXPECT_EQ(text(eval("Network.SendLogin(1001, 'p', 1)")), "false");
    EXPECT_EQ(text(eval("Network.SendEmpty(1002)")), "false");
}

}  // namespace
}  // namespace scripttest
