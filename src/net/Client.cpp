#include "net/Client.h"

#include "engine/Log.h"
#include "engine/PerRun.h"

namespace net {
namespace {
struct ClientFlags {
    bool isLog = false;
};
}  // namespace

Client& Client::Instance() {
    return engine::perRun<Client>();
}

bool& Client::isLog() {
    return engine::perRun<ClientFlags>().isLog;
}

void Client::Init(OnHandleOneMessage handler) {
    if (_inited) return;
    _inited = true;
    _netWork = std::make_unique<NetWorkCtrl>();
    _netWork->init(std::move(handler));
}

void Client::Connect(const std::string& host, uint16_t port, dNetConnectCallBack callback,
                     EClientNetWorkServerType serverType) {
    if (!_netWork) return;
    engine::Log::info("connect-->a_strRomoteIP-->{}-->a_uPort-->{}", host, port);
    _netWork->Connect(host, port, std::move(callback), serverType);
}

void Client::Close() {
    if (_netWork) _netWork->ReleaseSocket();
}

void Client::Disconnect() {
    Close();
}

void Client::RegisterNetWorkStateLister(dNetWorkStateCallBack callback) {
    if (_netWork) _netWork->RegisterNetWorkStateLister(std::move(callback));
}

void Client::UnRegisterNetWorkStateLister(const dNetWorkStateCallBack& callback) {
    if (_netWork) _netWork->UnRegisterNetWorkStateLister(callback);
}

bool Client::SendBinMessage(int32_t msgId, std::span<const uint8_t> body) {
    if (!_netWork) return false;
    if (isLog()) engine::Log::info("Send Bin Message: {}", msgId);
    return _netWork->SendBinMessage(msgId, body);
}

bool Client::SendNetEmptyMessage(int32_t msgId) {
    if (!_netWork) return false;
    if (isLog()) engine::Log::info("Send SendNetEmptyMessage: {}", msgId);
    return _netWork->SendMessage(msgId, nullptr);
}

void Client::Update(float unscaledDeltaTime) {
    if (_inited) _netWork->Update(unscaledDeltaTime);
}

bool Client::isConnected() const {
    return _netWork && _netWork->IsConnected();
}

int32_t Client::state() const {
    return _netWork ? _netWork->state() : ClientNetWorkState::NOT_CONNECT;
}

}  // namespace net
