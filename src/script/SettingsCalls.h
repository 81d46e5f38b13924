#pragma once

#include <cstdint>

struct lua_State;

namespace engine {
class Object;
}

namespace script {

// LuaHelper's family of reconnection, returns to the login screen, graphics settings, the
// camera and the debug overlay: each call forwards to the service it names.
class SettingsCalls {
public:
    // Empties the carried buffs (and the hero's) and connects again to the stored game
    // server address in the timer step of the next frame.
    static void ReConnectToLoginServer();
    static void AutoSettingConfig(float interval, int32_t minimumFps);
    static void SetAutoSettingGLFlag(bool flag);
    static void Shake(float amount, float time, float frequency);
    static void FocusPos(bool targetLess, float x, float y, float z);
    static void ResetCamera();
    static void SetCreateCharCam(engine::Object* camera);
    static void SwitchDebugShow();

    static void Bind(lua_State* L);
};

}  // namespace script
