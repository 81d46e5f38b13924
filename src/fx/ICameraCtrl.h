#pragma once

namespace fx {

// The camera controller as the settings and the simulation reach it through the UI service
// locator.
class ICameraCtrl {
public:
    virtual ~ICameraCtrl() = default;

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
};

}  // namespace fx
