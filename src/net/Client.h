#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "net/NetWorkCtrl.h"

namespace net {

// The entry to the game-server connection: the rest of the game initialises it with the
// message handler, registers state listeners, connects, sends bodies by id and lets the frame
// clock pump it once a frame. One per runtime. Before Init there is no connection: Connect
// and the listener operations do nothing, the sends return false, and Close, Disconnect and
// Update do nothing. Main thread only.
class Client {
public:
    // The one client of this run, made on first use.
    static Client& Instance();
    // Adds a log line per message sent and received; the debug overlay flips it.
    static bool& isLog();

    // The first call makes the connection with the handler; later calls do nothing.
    void Init(OnHandleOneMessage handler);

    void Connect(const std::string& host, uint16_t port, dNetConnectCallBack callback,
                 EClientNetWorkServerType serverType);
    // Both release the connection.
    void Close();
    void Disconnect();

    void RegisterNetWorkStateLister(dNetWorkStateCallBack callback);
    void UnRegisterNetWorkStateLister(const dNetWorkStateCallBack& callback);

    // False when the connection is not established or the frame was refused or failed.
    bool SendBinMessage(int32_t msgId, std::span<const uint8_t> body);
    bool SendNetEmptyMessage(int32_t msgId);

    // The pump: handles what arrived and polls the connection state.
    void Update(float unscaledDeltaTime);

    // A socket exists and is connected; false before Init.
    bool isConnected() const;
    // The connection state (ClientNetWorkState), NOT_CONNECT before Init.
    int32_t state() const;

private:
    bool _inited = false;
    std::unique_ptr<NetWorkCtrl> _netWork;
};

}  // namespace net
