#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "boot/AndroidActivity.h"

namespace varnothsdk {

// Holds the application's current Android activity, taken once from the engine's bridge to
// the Android runtime when the bridge is made, and calls its methods by name. Without an
// activity every call does nothing and answers null, 0 or false. Made on first use, one per
// run; main thread only.
class VarnothAndroidBridge {
public:
    static VarnothAndroidBridge& getInstance();

    VarnothAndroidBridge();

    bool hasActivity() const { return activity_ != nullptr; }

    void Call(const std::string& method, std::vector<BridgeArg> args = {});
    std::optional<std::string> CallString(const std::string& method,
                                          std::vector<BridgeArg> args = {});
    std::int32_t CallInt(const std::string& method, std::vector<BridgeArg> args = {});
    bool CallBool(const std::string& method, std::vector<BridgeArg> args = {});

private:
    BridgeAnswer call(const std::string& method, std::vector<BridgeArg>& args,
                      BridgeReturn returns);

    std::shared_ptr<AndroidActivity> activity_;
};

}  // namespace varnothsdk
