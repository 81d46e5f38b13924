/*
 * Sends method calls by name to one Android activity and picks from the answer the field that
 * matches the requested result kind. The public methods differ only in that kind and field; the
 * private call tests for the activity on behalf of them all.
 */
#include "boot/VarnothAndroidBridge.h"

#include "engine/PerRun.h"

namespace varnothsdk {

VarnothAndroidBridge& VarnothAndroidBridge::getInstance() {
    return engine::perRun<VarnothAndroidBridge>();
}

// The activity is read here and not again, so a bridge first used before an activity exists stays
// without one.
VarnothAndroidBridge::VarnothAndroidBridge() : activity_(AndroidPlayer::currentActivity()) {}

BridgeAnswer VarnothAndroidBridge::call(const std::string& method, std::vector<BridgeArg>& args,
                                        BridgeReturn returns) {
    if (activity_ == nullptr) return {};
    return activity_->call(method, args, returns);
}

void VarnothAndroidBridge::Call(const std::string& method, std::vector<BridgeArg> args) {
    call(method, args, BridgeReturn::Void);
}

std::optional<std::string> VarnothAndroidBridge::CallString(const std::string& method,
                                                            std::vector<BridgeArg> args) {
    return call(method, args, BridgeReturn::String).text;
}

std::int32_t VarnothAndroidBridge::CallInt(const std::string& method, std::vector<BridgeArg> args) {
    return call(method, args, BridgeReturn::Int).number;
}

bool VarnothAndroidBridge::CallBool(const std::string& method, std::vector<BridgeArg> args) {
    return call(method, args, BridgeReturn::Bool).flag;
}

}  // namespace varnothsdk
