#pragma once

#include "fx/ICameraCtrl.h"

namespace fx {

class CameraCtrl;

// The camera interface of the simulation side, forwarding to the controller on the main
// camera (CameraCtrl::inst, read anew on each call, so the bridge follows a new main camera).
// Without a main camera a forwarded operation does nothing and a getter answers what a fresh
// controller would after its Reset (the class-wide defaults). The class-wide settings, the
// direction conversion, the matrix helpers and the two empty switches work at any time.
class CameraCtrlBridge : public ICameraCtrl {
public:
    // The run's bridge, made on first use.
    static CameraCtrlBridge& Instance();

    float movementAxisDamping() const override;
    void movementAxisDamping(float value) override;
    float distanceDamping() const override;
    void distanceDamping(float value) override;
    float rotateHDamping() const override;
    void rotateHDamping(float value) override;
    float rotateVDamping() const override;
    void rotateVDamping(float value) override;
    float offsetDamping() const override;
    void offsetDamping(float value) override;
    float fovDamping() const override;
    void fovDamping(float value) override;
    float distance() const override;
    void distance(float value) override;
    float angle() const override;
    void angle(float value) override;
    float horAngle() const override;
    void horAngle(float value) override;
    float fov() const override;
    void fov(float value) override;
    glm::vec3 targetOffset() const override;
    void targetOffset(glm::vec3 value) override;
    glm::vec3 vShake() const override;
    void vShake(glm::vec3 value) override;
    glm::vec3 rShake() const override;
    void rShake(glm::vec3 value) override;
    float cam_far_plane() const override;
    void cam_far_plane(float value) override;
    float cam_max_dis() const override;
    void cam_max_dis(float value) override;
    float cam_hor_angle() const override;
    void cam_hor_angle(float value) override;
    float CamDisSet() const override;

    void addFov(float value, float damping = 25) override;
    void attachToAnim(engine::Transform* anchor, float speed = 0) override;
    glm::mat4 CalculateObliqueMatrix(const glm::mat4& projection, const glm::vec4& clipPlane,
                                     float sideSign) override;
    glm::mat4 CalculateObliqueMatrix(const glm::mat4& projMatrix, float horizObl,
                                     float vertObl) override;
    glm::vec4 CameraSpacePlane(const engine::Camera& cam, glm::vec3 pos, glm::vec3 normal,
                               float sideSign, float clipPlaneOffset) override;
    void detatch(float delay = 3, bool smooth = true) override;
    void endShake() override;
    void endSmoothLockTo() override;
    void focusPos(bool isTargetLess, bool isFloor, glm::vec3 pos) override;
    glm::vec3 getAxisPos() const override;
    void renderOverlaySample(std::shared_ptr<engine::RenderTexture> rt, int mask) override;
    void renderReflectSample(std::shared_ptr<engine::RenderTexture> rt, glm::vec3 surfacePos,
                             glm::vec3 surfaceNormal, float clipPlaneOffset) override;
    void renderSkyBox(std::shared_ptr<engine::RenderTexture> rt) override;
    void restoreAngle() override;
    void restoreDamping(const void* data = nullptr) override;
    void restoreDis() override;
    void restoreFov() override;
    void restoreOffset() override;
    void setClip(float dis, bool origin) override;
    void setLayerMask() override;
    void setParamsImm() override;
    void setReflectCull(int mask) override;
    void setSmoothLockTo(glm::vec3 pos) override;
    void setTarget(engine::Transform* target, bool targetLess, bool free) override;
    void startShake(glm::vec3 amount, glm::vec3 rtAmount, float time, bool lockShake = false,
                    float frequency = 15, float delay = 0) override;
    glm::mat4 UV_Tex2DProj2Tex2D(const engine::Transform& transform) override;
    glm::vec3 fixDirByCam(glm::vec3 dir) override;
    void Reset() override;
    void Set_cam_dis_multiple(float value) override;
    void SetShake(bool shake) override;
    void setHDR(bool onOff) override;
    void setAntiAliasing(bool onOff) override;
    void setPostFX(bool onOff) override;
    void setPostProcessing(const void* profile, const void* layer, bool enable) override;

private:
    static CameraCtrl* ctrl();
};

}  // namespace fx
