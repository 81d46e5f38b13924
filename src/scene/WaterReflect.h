#pragma once

#include <memory>

#include "engine/Behaviour.h"
#include "engine/PerRun.h"
#include "engine/RenderTexture.h"
#include "engine/World.h"
#include "scene/BeforeDrawHook.h"
#include "scene/WaterReflectBridge.h"

namespace scene {

// A water surface: just before it is drawn it has the camera render the scene mirrored in its
// plane into a texture of its own and gives the water material that texture ("_RefTex") and
// the projection from its local points to the texture ("_ProjMatrix"). With reflections
// switched off (WaterReflectBridge) it gives its texture up at its next draw; switched on
// again it makes a new one. Headless, an object is drawn once a frame, in the before-draw
// phase, while it is active with an enabled renderer and a main camera exists.
class WaterReflect : public engine::Cloneable<WaterReflect> {
public:
    // The texture's edge in pixels.
    static constexpr int size = 512;
    static constexpr const char* kTextureName = "OnWillRenderObject";

    // Whether the reflections are on (the run's switch).
    static bool activeRT() { return engine::perRun<WaterReflectSwitch>().activeRT; }

    WaterReflect() = default;
    WaterReflect(const WaterReflect& other)
        : Cloneable(other), clipPlaneOffset(other.clipPlaneOffset) {}

    float clipPlaneOffset = 0;

    const std::shared_ptr<engine::RenderTexture>& renderTexture() const { return _rt; }
    // What happens before each draw of the object.
    void onWillRenderObject();

protected:
    void onEnabled() override;
    void onDisabled() override;
    void onDestroyed() override;

private:
    std::shared_ptr<engine::RenderTexture> _rt;
    BeforeDrawHook _hook;
};

}  // namespace scene
