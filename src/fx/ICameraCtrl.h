#pragma once

#include <glm/vec3.hpp>

namespace engine {
class Transform;
}

namespace fx {

// The camera controller as the settings and the simulation reach it through the UI service
// locator.
class ICameraCtrl {
public:
    virtual ~ICameraCtrl() = default;

    // The bases that shakes scale: vertical translation and rotation.
    virtual glm::vec3 vShake() const { return glm::vec3(0.0f); }
    virtual glm::vec3 rShake() const { return glm::vec3(0.0f); }
    virtual void startShake(glm::vec3 amount, glm::vec3 rtAmount, float time,
                            bool lockShake = false, float frequency = 15, float delay = 0) {}

    // The camera's vertical angle in degrees.
    virtual void angle(float value) = 0;
    // The current horizontal angle.
    virtual void horAngle(float value) = 0;
    // The configured horizontal angle and far plane distance.
    virtual float cam_hor_angle() const = 0;
    virtual float cam_far_plane() const = 0;
    virtual void setClip(float dis, bool origin) = 0;
    // The layer mask that the water reflection renders.
    virtual void setReflectCull(int mask) = 0;
    virtual void SetShake(bool shake) = 0;
    virtual void setHDR(bool onOff) = 0;
    virtual void setPostFX(bool onOff) = 0;
    virtual void setAntiAliasing(bool onOff) = 0;

    // What the scenes call; the defaults do nothing.
    // Follows the target (none stops following).
    virtual void setTarget(engine::Transform* target, bool targetLess, bool free) {}
    // The camera's post processing (none clears it).
    virtual void setPostProcessing(const void* profile, const void* layer, bool enable) {}
    // The camera's axis (look-at) point in world space.
    virtual glm::vec3 getAxisPos() const { return {0, 0, 0}; }
    // The multiple of the configured distance.
    virtual void Set_cam_dis_multiple(float value) {}
    virtual void Reset() {}
    // Applies the camera parameters at once, without easing.
    virtual void setParamsImm() {}
    // The controller's maximum distance.
    virtual float cam_max_dis() const { return 0; }
};

}  // namespace fx
