/*
 * Turns named text messages into typed listener calls. receiveMessage takes the text out of the
 * value, dispatch picks the handler by method name, and the read functions build its record from
 * JSON. Bad or missing data does not stop a message: the handler still runs, with empty fields.
 */
#include "boot/VarnothSDKListener.h"

#include <nlohmann/json.hpp>

#include "boot/ScreenSafeArea.h"

namespace varnothsdk {

namespace {

using nlohmann::json;

// The message's text as a JSON object; an empty object when it is none.
json parse(std::string_view text) {
    // The last argument turns parse exceptions off. Broken text then yields a discarded value,
    // which is not an object and so ends as an empty one.
    json doc = json::parse(text.begin(), text.end(), nullptr, false);
    if (!doc.is_object()) return json::object();
    return doc;
}

// The key's value as text: a text as it stands, another value in its JSON form, empty text
// for a missing key or null.
std::string field(const json& doc, const char* key) {
    const auto it = doc.find(key);
    if (it == doc.end() || it->is_null()) return {};
    if (it->is_string()) return it->get<std::string>();
    // The replace handler keeps dump from throwing on invalid UTF-8. A number such as 5 becomes
    // "5", and a nested object its compact JSON.
    return it->dump(-1, ' ', false, json::error_handler_t::replace);
}

}  // namespace

// Without withAuthData the field keeps its initial value even if the message carries one.
UserInfo VarnothSDKListener::readUserInfo(std::string_view text, bool withAuthData) {
    const json doc = parse(text);
    UserInfo info;
    info.uid = field(doc, "userId");
    info.token = field(doc, "userToken");
    info.userName = field(doc, "userName");
    if (withAuthData) info.authData = field(doc, "authData");
    info.errMsg = field(doc, "msg");
    return info;
}

ErrorMsg VarnothSDKListener::readErrorMsg(std::string_view text) {
    return ErrorMsg{field(parse(text), "msg")};
}

PayResult VarnothSDKListener::readPayResult(std::string_view text) {
    const json doc = parse(text);
    PayResult result;
    result.cpOrderId = field(doc, "cpOrderId");
    result.orderId = field(doc, "orderId");
    result.extraParam = field(doc, "extraParam");
    return result;
}

std::string VarnothSDKListener::readOrientation(std::string_view text) {
    return field(parse(text), "orientation");
}

// A value that is not a string counts as empty text, so the method is still dispatched.
bool VarnothSDKListener::receiveMessage(std::string_view method,
                                        const engine::MessageValue& value) {
    const std::string* text = std::get_if<std::string>(&value);
    return dispatch(method, text != nullptr ? std::string_view(*text) : std::string_view());
}

// Names must match exactly, including case: some start with a small letter and some with a
// capital. False means only that the name is unknown; a known name with unreadable text still
// gives true.
bool VarnothSDKListener::dispatch(std::string_view method, std::string_view text) {
    if (method == "onInitSuccess") {
        onInitSuccess();
    } else if (method == "onInitFailed") {
        onInitFailed(readErrorMsg(text));
    } else if (method == "onLoginSuccess") {
        onLoginSuccess(readUserInfo(text, true));
    } else if (method == "onSwitchAccountSuccess") {
        // An account switch does not read authData, so its handler must not expect new
        // authentication data in the record.
        onSwitchAccountSuccess(readUserInfo(text, false));
    } else if (method == "onLoginFailed") {
        onLoginFailed(readErrorMsg(text));
    } else if (method == "onLogoutSuccess") {
        onLogoutSuccess();
    } else if (method == "onPaySuccess") {
        onPaySuccess(readPayResult(text));
    } else if (method == "onPayFailed") {
        // Failure and cancellation carry the same order fields as success; a "msg" in the text is
        // not read.
        onPayFailed(readPayResult(text));
    } else if (method == "onPayCancel") {
        onPayCancel(readPayResult(text));
    } else if (method == "onExitSuccess") {
        onExitSuccess();
    } else if (method == "OnScreenOrientationChange") {
        // Goes straight to the screen code instead of a handler of this listener.
        ScreenSafeArea::OnScreenOrientationChange(readOrientation(text));
    } else if (method == "OnFacebookShareSuccess") {
        OnFacebookShareSuccess();
    } else if (method == "OnPermissionCheckFinish") {
        OnPermissionCheckFinish();
    } else {
        return false;
    }
    return true;
}

}  // namespace varnothsdk
