#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "script/ScriptValue.h"

struct lua_State;

namespace engine {
class Object;
}

namespace script {

// LuaHelper's device, platform and web family: device and screen facts, persisted
// preferences, versions and addresses, the login flow's flags, the asynchronous web request,
// a few one-line game calls and the voice-chat members, which have no effect here.
class DeviceCalls {
public:
    // model + "|X|" + width + "x" + height + "|" + operating system
    static std::string getDeviceInfo();
    // "연결끊김" without a network, "네트워크" on carrier data, "WIFI" on a local network.
    static std::string GetNetworkType();
    // The day of the week of the device's local date, Sunday 0.
    static int32_t GetCurrentWeekDay();

    // The piece at position profession - 1 of the configuration value split at "|" (empty
    // pieces dropped), as an integer; 0 when there is none or it is no number.
    static int32_t GetDefaultModelIdFromConfig(int32_t profession);
    // The same piece of "defaultWeaponModelId" as text; empty when there is none.
    static std::string GetDefaultWeaponModelIdFromConfig(int32_t profession);

    // GameManager.clickCallBack(object); nothing for no object.
    static void OnClickCallBack(engine::Object* object);

    // Sends the request on a worker thread; in the frame after it ends the callback hears
    // (200, body) for an answer with status 200, or ("error") for any other answer, for no
    // answer within the time-outs and for a request that could not be made. The body goes
    // only with the method "POST", as JSON. Nothing without an address or a method.
    static void RequestHttpAsync(const std::optional<std::string>& url,
                                 const std::optional<std::string>& method,
                                 const LuaFunctionRef& callback, const std::string& body);

    // Both ends trimmed, then every space inside removed.
    static std::string StrTrim(const std::string& text);
    // Display length: ideographs U+4E00..U+9FA5 count 2, every other character 1.
    static int32_t GetStringLength(const std::string& text);
    static bool isInDisRange(float targetX, float targetY, float targetZ, float x, float y, float z,
                             int32_t range);
    static bool HitSth(float startX, float startY, float startZ, float endX, float endY, float endZ,
                       int32_t layerMask);
    // Calls the callback with the decimal text's value; a text that is no 64-bit integer is a
    // script error.
    static void testInt64(const LuaFunctionRef& callback, const std::string& text);
    // The two-player drama: the models and weapons become the actor manager's show slots 1
    // to 4 in that order, then the drama of the point plays.
    static void PlayMarryAnimation(int32_t dramaPointId, const std::string& model1,
                                   const std::string& model2, const std::string& weapon1,
                                   const std::string& weapon2);
    // The camera controller's viewing angle: 0 the normal one, any other its alternative
    // angle of that number.
    static void SetSysTemActiveCamera(int32_t type);

    static void Bind(lua_State* L);
};

}  // namespace script
