#pragma once

#include "script/LuaNetFront.h"

namespace script {

// The scripts' way to the real connection: the game-server connection controller connects
// and beats, the client sends. Start-up installs it with LuaNetFront::Implement.
class GameServerNetFront : public LuaNetFront {
public:
    void connectToGameServer(const std::string& ip, uint32_t port) override;
    void beginHeartBeat() override;
    bool SendBinMessage(int32_t msgID, std::span<const uint8_t> body) override;
    bool SendNetEmptyMessage(int32_t msgID) override;
};

}  // namespace script
