#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "engine/PerRun.h"

namespace varnothsdk {

// One argument of a call into the Android side: a text or a 32-bit integer.
using BridgeArg = std::variant<std::string, std::int32_t>;

// What the caller takes back from a call into the Android side.
enum class BridgeReturn { Void, String, Int, Bool };

// The answer of one call: the field of the asked return kind counts (a text may be null).
struct BridgeAnswer {
    std::optional<std::string> text;
    std::int32_t number = 0;
    bool flag = false;
};

// The application's Android activity as the engine's bridge to the Android runtime hands it
// out: methods called by name with their arguments in order. Whatever implements the
// publisher SDK's Android side stands behind it (headless: the SDK stand-in).
class AndroidActivity {
public:
    virtual ~AndroidActivity() = default;
    virtual BridgeAnswer call(const std::string& method, const std::vector<BridgeArg>& args,
                              BridgeReturn returns) = 0;
};

// The engine's bridge to the Android runtime: the player's current activity, none without an
// Android context. The run installs it before start-up (headless runs their SDK stand-in,
// tests their fakes). Kept per run.
struct AndroidPlayer {
    static std::shared_ptr<AndroidActivity> currentActivity() {
        return engine::InstalledSlot<AndroidActivity>::get();
    }
    static void setCurrentActivity(std::shared_ptr<AndroidActivity> activity) {
        engine::InstalledSlot<AndroidActivity>::set(std::move(activity));
    }
};

}  // namespace varnothsdk
