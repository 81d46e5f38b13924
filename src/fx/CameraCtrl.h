#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <memory>

#include "engine/Camera.h"
#include "engine/Object.h"
#include "engine/Ref.h"
#include "engine/RenderTexture.h"
#include "engine/Routine.h"
#include "fx/CameraCtrlFront.h"

namespace fx {

class CameraCtrl;

// The modes of the camera: the normal free zoom, a close view of the target's front, and two
// fixed distances.
enum class CtrlAngleType : int { NONE = 0, NEAR = 1, MIDDLE = 2, FAR = 3 };

// The settings every controller shares, and the auxiliary cameras that hang under the main
// camera; one set per run.
struct CameraCtrlSettings {
    CameraCtrlSettings();

    float cam_fov = 60;          // field of view that restoreFov goes back to
    float cam_max_dis = 10;      // upper zoom limit before the multiple
    float cam_min_dis = 5;       // lower zoom limit before the multiple
    float cam_dis_set = 11;      // default distance before the multiple
    float cam_hor_angle = 0;     // horizontal angle that restoreAngle goes back to
    float cam_angle = 36;        // vertical angle that restoreAngle goes back to
    float cam_mov_damp = 10;     // follow damping that restoreDamping goes back to
    float cam_far_plane = 200;   // view distance (far clip before the default distance)
    float cam_min_distance = 3;  // the working distance never goes below it; the close mode's
    float cam_mid_distance = 4;  // the middle mode's distance (the far mode: twice this)
    float cam_dis_multiple = 1;  // the scene's multiple of the three distance settings
    int ctrl_type = 0;           // the current mode, a CtrlAngleType
    engine::Ref<engine::Camera> mainCamera;  // the engine camera the controller drives

    // Shakes: allowed at all (despite its name), and the bases callers scale.
    bool LockShake = true;
    glm::vec3 vShake{0.0f, 0.1f, 0.0f};
    glm::vec3 hShake{0.08f, 0.0f, 0.08f};
    glm::vec3 rShake{0.1f, 0.1f, 0.0f};

    // Auxiliary cameras, made on first use as children of the main camera.
    engine::Ref<engine::Object> _overlayCamera;
    bool _overlayCameraActive = false;
    engine::Ref<engine::Camera> _overlaySampleCamera;
    bool _depthBuffer = false;
    engine::Ref<engine::Camera> _reflectCamera;
    int reflectCullMask = 0;  // starts as the water reflection's layers

    engine::Ref<CameraCtrl> _instance;
};

// The game camera: one controller on the main camera's object that orbits a followed target
// (normally the hero) at a distance, a vertical angle and a horizontal angle, each chasing its
// goal with its own damping on unscaled time, and places the camera once a frame. It also
// shakes the camera, follows animated anchors, turns smoothly toward a point, pulls in in
// front of scenery, and drives the auxiliary cameras (overlay, overlay sample, water
// reflection). The rest of the game reaches it through ICameraCtrl (CameraCtrlBridge).
//
// Angles are degrees: the vertical angle turns about the camera's right axis (positive looks
// down on the target), the horizontal one about the up axis from +z toward +x.
class CameraCtrl : public CameraCtrlFront {
public:
    CameraCtrl() = default;

    // --- class-wide ---
    static CameraCtrlSettings& settings();
    // The controller on the main camera, added there when none exists yet; none without a
    // main camera.
    static CameraCtrl* inst();
    static float CamMaxDis();
    static void CamMaxDis(float value);  // stored without the multiple
    static float CamMinDis();
    static void CamMinDis(float value);
    static float CamDisSet();
    static void setClip(float dis, bool origin);
    static void setLayerMask();
    static void setOverlayCamera(bool on);
    static void setDepthBuffer(bool on);
    static void setHDR(bool onOff);
    static void renderSkyBox(const std::shared_ptr<engine::RenderTexture>& rt);
    static void renderOverlaySample(const std::shared_ptr<engine::RenderTexture>& rt, int mask);
    static void setReflectCull(int mask);
    static void renderReflectSample(const std::shared_ptr<engine::RenderTexture>& rt,
                                    glm::vec3 surfacePos, glm::vec3 surfaceNormal,
                                    float clipPlaneOffset);
    static glm::mat4 CalculateReflectionMatrix(const glm::vec4& plane);
    static glm::vec4 CameraSpacePlane(const engine::Camera& cam, glm::vec3 pos, glm::vec3 normal,
                                      float sideSign, float clipPlaneOffset);
    static glm::mat4 CalculateObliqueMatrix(const glm::mat4& projection, const glm::vec4& clipPlane,
                                            float sideSign);
    static glm::mat4 CalculateObliqueMatrix(const glm::mat4& projMatrix, float horizObl,
                                            float vertObl);
    static float sgn(float a);
    static glm::mat4 UV_Tex2DProj2Tex2D(const engine::Transform& transform);
    // The triangle wave: +a at the start of each period T, -a at its middle.
    static float triFun(float t, float a, float T);

    // --- the follow ---
    float Distance() const { return distance; }
    void Distance(float value) override;
    float Angle() const { return angle; }
    void Angle(float value);
    void setTarget(engine::Transform* target, bool targetLess, bool free = false) override;
    void focusPos(bool isTargetLess, bool isFloor, glm::vec3 pos);
    glm::vec3 getTargetPos() const;
    glm::vec3 getAxisPos() const;
    void updateTargetPos();
    void Reset();
    void restoreDis();
    void restoreFov();
    void restoreAngle();
    void restoreOffset();
    void restoreDamping(const void* data = nullptr);
    void setParamsImm();
    void addFov(float value, float damping = 25);
    void changeAngleType(int type);

    // --- shakes, anchors, locks ---
    void startShake(glm::vec3 amount, glm::vec3 rtAmount, float time, bool lockShake = false,
                    float frequency = 15, float delay = 0);
    void endShake();
    float shakeFalloff(float time) const;
    void updateCameraShake(float dt);
    void attachToAnim(engine::Transform* anchor, float speed = 0);
    void detatch(float delay = 3, bool smooth = true);
    void setSmoothLockTo(glm::vec3 pos);
    void endSmoothLockTo();
    void checkHitByTerrain();

    // One frame's step on `dt` seconds.
    void step(float dt);

    // --- state (start values from construction; Reset overwrites the goals) ---
    engine::Ref<engine::Object> _target;
    bool _targetLess = false;
    bool _free = true;  // while true the controller does nothing each frame
    glm::vec3 targetOffset{0.0f, 1.5f, 0.0f};
    glm::vec3 _lastOffset{0.0f};
    glm::vec3 _currentOffset{0.0f};

    float movementAxisDamping = 10;
    float distanceDamping = 15;
    float rotateHDamping = 100;
    float rotateVDamping = 50;
    float offsetDamping = 10;
    float fovDamping = 5;

    float normalDistance = -1;  // the normal mode's distance while another mode is on
    float distance = 7;
    float angle = 28;
    float horAngle = 0;
    float fov = 60;

    glm::vec3 _originTargetPos{0.0f};
    glm::vec3 _currentAxisPos{0.0f};
    glm::vec3 _currentNativePos{0.0f};
    float _currentDistance = 7;
    float _currentAngle = 0;
    float _currentHorAngle = 0;
    float _currentFov = 60;
    float _hitFixDistance = -1;  // the terrain-corrected distance; negative: none

    glm::vec3 _shakeOffset{0.0f};
    glm::vec3 _shakeRtOffset{0.0f};
    glm::vec3 _shakeAmount{0.0f};
    glm::vec3 _shakeRtAmount{0.0f};
    glm::vec3 _shakeAmountR{0.0f};
    glm::vec3 _shakeRtAmountR{0.0f};
    float _randCount = 0;
    float _shakeTimer = 0;
    float _shakeTime = 0;
    float _phaseX = 0;
    float _phaseY = 0;
    float _phaseZ = 0;
    float _shakePeriod = 0;
    bool _lockShake = false;

    bool _attached = false;
    float _attachSpeed = 0;
    engine::Ref<engine::Object> _attachedAnchor;

    glm::vec3 _smoothLockPos{0.0f};
    bool _smoothLock = false;

protected:
    void onCreated() override;
    void onStarted() override;
    void onUpdate() override;

private:
    engine::Transform* target() const;
    bool anchored() const;
    void anchorStep(float dt);
    void smoothLockStep(float dt);
    engine::Routine shakeAfter(float delay, glm::vec3 amount, glm::vec3 rtAmount, float time,
                               bool lockShake, float frequency);
    engine::Routine restoreDampingAfter(float delay);
};

}  // namespace fx
