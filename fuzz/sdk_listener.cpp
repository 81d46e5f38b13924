// The publisher SDK's result messages as its Android side sends them: a method name and one
// JSON text. The first byte chooses the method (one of those the SDK sends, or a name it never
// sends), the rest is the text. Any text must be read without fault; every result message
// gives exactly one result code, a name the SDK never sends gives none; a login's
// authentication data is kept as the text's "authData" says, and a text value of a known key
// arrives as it was sent.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "boot/LuaSDKListener.h"
#include "boot/VarnothSDK.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Runtime.h"
#include "foundation/Global.h"

namespace {

using varnothsdk::LuaSDKListener;
using varnothsdk::VarnothSDK;
using varnothsdk::VarnothSDKListener;

struct Method {
    const char* name;
    int code;  // the result code it gives; 0 for none
};
constexpr Method kMethods[] = {
    {"onInitSuccess", 1},
    {"onInitFailed", 2},
    {"onLoginSuccess", 3},
    {"onSwitchAccountSuccess", 4},
    {"onLoginFailed", 5},
    {"onLogoutSuccess", 6},
    {"onPaySuccess", 7},
    {"onPayFailed", 8},
    {"onPayCancel", 9},
    {"onExitSuccess", 10},
    {"OnScreenOrientationChange", 0},
    {"OnFacebookShareSuccess", 0},
    {"onNothing", 0},
};

struct World {
    engine::Runtime runtime{std::make_unique<engine::ManualClock>()};
    LuaSDKListener* listener = nullptr;
    int codes = 0;
    int lastCode = 0;
    World() {
        listener = &foundation::Global::monoObject().addBehaviour<LuaSDKListener>();
        listener->callBack = [this](std::int32_t code) {
            ++codes;
            lastCode = code;
        };
    }
};

World* g_world = nullptr;

// The text of a key as an independent reading sees it, when the value is a text.
bool textOf(const nlohmann::json& doc, const char* key, std::string& out) {
    if (!doc.is_object()) return false;
    const auto it = doc.find(key);
    if (it == doc.end() || !it->is_string()) return false;
    out = it->get<std::string>();
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::setConsoleEnabled(false);
    g_world = new World();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    if (size == 0) return 0;
    const Method& method = kMethods[bytes[0] % std::size(kMethods)];
    const std::string_view text(reinterpret_cast<const char*>(bytes) + 1, size - 1);
    World& w = *g_world;
    const int before = w.codes;
    VarnothSDK::getInstance().authData = "before";
    const bool known = w.listener->dispatch(method.name, text);
    if (known != (std::string_view(method.name) != "onNothing")) abort();
    if (w.codes != before + (method.code != 0 ? 1 : 0)) abort();
    if (method.code != 0 && w.lastCode != method.code) abort();

    const nlohmann::json doc = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    const varnothsdk::UserInfo user = VarnothSDKListener::readUserInfo(text, true);
    std::string expected;
    if (textOf(doc, "userId", expected) && user.uid != expected) abort();
    if (textOf(doc, "userToken", expected) && user.token != expected) abort();
    if (std::string_view(method.name) == "onLoginSuccess") {
        const std::string kept = VarnothSDK::getInstance().GetAuthData();
        if (kept != user.authData) abort();
        if (textOf(doc, "authData", expected) && kept != expected) abort();
    }
    if (!VarnothSDKListener::readUserInfo(text, false).authData.empty()) abort();
    const varnothsdk::PayResult pay = VarnothSDKListener::readPayResult(text);
    if (textOf(doc, "orderId", expected) && pay.orderId != expected) abort();
    return 0;
}
