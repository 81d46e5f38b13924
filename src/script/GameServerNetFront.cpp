#include "script/GameServerNetFront.h"

#include "foundation/ObjectArray.h"
#include "net/Client.h"
#include "net/GameServerNetController.h"

namespace script {

void GameServerNetFront::connectToGameServer(const std::string& ip, uint32_t port) {
    net::GameServerNetController::connectToGameServer(foundation::ObjectArray{ip, port});
}

void GameServerNetFront::beginHeartBeat() {
    net::GameServerNetController::beginHeartBeat();
}

bool GameServerNetFront::SendBinMessage(int32_t msgID, std::span<const uint8_t> body) {
    return net::Client::Instance().SendBinMessage(msgID, body);
}

bool GameServerNetFront::SendNetEmptyMessage(int32_t msgID) {
    return net::Client::Instance().SendNetEmptyMessage(msgID);
}

}  // namespace script
