#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <memory>

namespace engine {
class Camera;
class RenderTexture;
class Transform;
}  // namespace engine

namespace fx {

// The game camera as the simulation, the scenes and the settings reach it, through the UI
// service locator (AbstractControlFactory::GetCameraCtrl). The one implementation is the
// camera bridge (CameraCtrlBridge), which forwards to the controller on the main camera.
//
// Every operation has a harmless default (setters do nothing, getters give zero, the
// identity or false), so that a recorder in a test overrides only what it watches.
// Properties are a getter and a setter of the same name.
class ICameraCtrl {
public:
    virtual ~ICameraCtrl() = default;

    // --- the follow's dampings and goals ---
    virtual float movementAxisDamping() const { return 0; }
    virtual void movementAxisDamping(float value) {}
    virtual float distanceDamping() const { return 0; }
    virtual void distanceDamping(float value) {}
    virtual float rotateHDamping() const { return 0; }
    virtual void rotateHDamping(float value) {}
    virtual float rotateVDamping() const { return 0; }
    virtual void rotateVDamping(float value) {}
    virtual float offsetDamping() const { return 0; }
    virtual void offsetDamping(float value) {}
    virtual float fovDamping() const { return 0; }
    virtual void fovDamping(float value) {}
    // The goal distance; set only in the normal mode.
    virtual float distance() const { return 0; }
    virtual void distance(float value) {}
    // The goal vertical angle in degrees, clamped by the mode.
    virtual float angle() const { return 0; }
    virtual void angle(float value) {}
    // The goal horizontal angle in degrees.
    virtual float horAngle() const { return 0; }
    virtual void horAngle(float value) {}
    virtual float fov() const { return 0; }
    virtual void fov(float value) {}
    // The look-at point above the followed point.
    virtual glm::vec3 targetOffset() const { return glm::vec3(0.0f); }
    virtual void targetOffset(glm::vec3 value) {}

    // --- class-wide settings ---
    // The bases that shakes scale: vertical translation and rotation.
    virtual glm::vec3 vShake() const { return glm::vec3(0.0f); }
    virtual void vShake(glm::vec3 value) {}
    virtual glm::vec3 rShake() const { return glm::vec3(0.0f); }
    virtual void rShake(glm::vec3 value) {}
    // The view distance (the far clip before the default distance is added).
    virtual float cam_far_plane() const { return 0; }
    virtual void cam_far_plane(float value) {}
    // The upper zoom limit: read multiplied by the scene's multiple, written without it.
    virtual float cam_max_dis() const { return 0; }
    virtual void cam_max_dis(float value) {}
    // The horizontal angle that restoreAngle goes back to.
    virtual float cam_hor_angle() const { return 0; }
    virtual void cam_hor_angle(float value) {}
    // The default distance times the scene's multiple.
    virtual float CamDisSet() const { return 0; }

    // --- operations ---
    virtual void addFov(float value, float damping = 25) {}
    virtual void attachToAnim(engine::Transform* anchor, float speed = 0) {}
    // The projection with its near plane moved onto a camera-space clip plane.
    virtual glm::mat4 CalculateObliqueMatrix(const glm::mat4& projection,
                                             const glm::vec4& clipPlane, float sideSign) {
        return projection;
    }
    // The projection sheared by (row 0, column 2) = horizObl and (row 1, column 2) = vertObl.
    virtual glm::mat4 CalculateObliqueMatrix(const glm::mat4& projMatrix, float horizObl,
                                             float vertObl) {
        return projMatrix;
    }
    // A world plane through pos with that normal, in the camera's space.
    virtual glm::vec4 CameraSpacePlane(const engine::Camera& cam, glm::vec3 pos, glm::vec3 normal,
                                       float sideSign, float clipPlaneOffset) {
        return glm::vec4(0.0f);
    }
    virtual void detatch(float delay = 3, bool smooth = true) {}
    virtual void endShake() {}
    virtual void endSmoothLockTo() {}
    virtual void focusPos(bool isTargetLess, bool isFloor, glm::vec3 pos) {}
    // The camera's centre of interest in world space.
    virtual glm::vec3 getAxisPos() const { return {0, 0, 0}; }
    virtual void renderOverlaySample(std::shared_ptr<engine::RenderTexture> rt, int mask) {}
    virtual void renderReflectSample(std::shared_ptr<engine::RenderTexture> rt,
                                     glm::vec3 surfacePos, glm::vec3 surfaceNormal,
                                     float clipPlaneOffset) {}
    virtual void renderSkyBox(std::shared_ptr<engine::RenderTexture> rt) {}
    virtual void restoreAngle() {}
    // The argument is not read.
    virtual void restoreDamping(const void* data = nullptr) {}
    virtual void restoreDis() {}
    virtual void restoreFov() {}
    virtual void restoreOffset() {}
    virtual void setClip(float dis, bool origin) {}
    virtual void setLayerMask() {}
    // Snaps the camera to its goals at once, without easing.
    virtual void setParamsImm() {}
    // The layer mask that the water reflection renders.
    virtual void setReflectCull(int mask) {}
    virtual void setSmoothLockTo(glm::vec3 pos) {}
    // Follows the target (none stops following); free leaves the camera where it is.
    virtual void setTarget(engine::Transform* target, bool targetLess, bool free) {}
    virtual void startShake(glm::vec3 amount, glm::vec3 rtAmount, float time,
                            bool lockShake = false, float frequency = 15, float delay = 0) {}
    // The matrix from the transform's local points to projective texture coordinates of the
    // main camera.
    virtual glm::mat4 UV_Tex2DProj2Tex2D(const engine::Transform& transform) {
        return glm::mat4(1.0f);
    }
    // A direction relative to the screen turned into a world direction on the ground.
    virtual glm::vec3 fixDirByCam(glm::vec3 dir) { return dir; }
    virtual void Reset() {}
    // The scene's multiple of the three distance settings.
    virtual void Set_cam_dis_multiple(float value) {}
    // Whether shakes are allowed.
    virtual void SetShake(bool shake) {}
    virtual void setHDR(bool onOff) {}
    virtual void setAntiAliasing(bool onOff) {}
    virtual void setPostFX(bool onOff) {}
    // Gives the main camera its light-follow behaviour (the arguments are not read).
    virtual void setPostProcessing(const void* profile, const void* layer, bool enable) {}
};

}  // namespace fx
