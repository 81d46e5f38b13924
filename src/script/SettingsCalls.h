#pragma once

#include <cstdint>
#include <memory>

struct lua_State;

namespace engine {
class Object;
class RenderTexture;
class Transform;
}  // namespace engine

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
    // A model view under the root: "UI3DRawImage" (an HDR model picture of width x height),
    // its camera "processCam" and the camera's "ModelPoint" where shown models stand. The
    // view is set up at once; the result is the texture the camera renders the models into.
    static std::shared_ptr<engine::RenderTexture> createUICamera(engine::Transform* root,
                                                                 int32_t width, int32_t height);
    static void SwitchDebugShow();

    static void Bind(lua_State* L);
};

}  // namespace script
