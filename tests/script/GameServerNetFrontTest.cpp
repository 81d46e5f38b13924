#include <gtest/gtest.h>

#include "ScriptFixture.h"
#include "foundation/TimeManager.h"
#include "net/CNetRecvMsg.h"
#include "net/GameServerNetController.h"
#include "net/MemoryStreamEx.h"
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

TEST_F(GameServerNetFrontTest, ReceivedMessageWithoutANativeClassReachesOnDispatch) {
    ASSERT_TRUE(startScripts());
    // A buffer with room past the body: only the body's bytes may cross.
    net::MemoryStreamEx stream;
    stream.reserve(64);
    const std::vector<uint8_t> body = {0, 0, 0, 9, 0, 0xfe, 0x41};
    stream.write(body);
    net::CNetRecvMsg msg;
    msg.m_nMsgID = 30001;
    msg.m_DataMsg = &stream;
    net::GameServerNetController::HandleMessage(msg);
    EXPECT_EQ(text(eval("#Network.received")), text(1.0));
    EXPECT_EQ(text(eval("Network.received[1].id")), text(30001.0));
    EXPECT_EQ(text(eval("Network.received[1].first")), text(9.0));
    EXPECT_EQ(text(eval("Network.received[1].body")), std::string(body.begin(), body.end()));
}

}  // namespace
}  // namespace scripttest
