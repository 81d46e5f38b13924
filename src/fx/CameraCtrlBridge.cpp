/*
 * Gives the rest of the game one entry point to the camera, passing calls on to the controller on
 * the main camera. Calls that need a controller look it up each time: without one, setters and
 * actions are dropped, while getters answer from the shared settings or from fixed defaults. Calls
 * that only touch the shared settings skip the lookup, so they also work before a main camera
 * exists. Nothing is queued, so a caller whose request was dropped has to make it again once there
 * is a camera.
 */
#include "fx/CameraCtrlBridge.h"

#include "engine/Camera.h"
#include "engine/PerRun.h"
#include "fx/CameraCtrl.h"
#include "scene/CameraLightFollow.h"

namespace fx {
namespace {

// What a controller answers right after its Reset, for getters without one.
constexpr float kDistanceDamping = 15;
// These repeat the start values of the fields in CameraCtrl.h, so a change there has to be made
// here too. The movement damping has no constant, as its fallback is the setting cam_mov_damp.
constexpr float kRotateHDamping = 100;
constexpr float kRotateVDamping = 50;
constexpr float kOffsetDamping = 10;
constexpr float kFovDamping = 5;
constexpr glm::vec3 kTargetOffset{0.0f, 1.5f, 0.0f};

}  // namespace

CameraCtrlBridge& CameraCtrlBridge::Instance() {
    return engine::perRun<CameraCtrlBridge>();
}

// Not cached, because the main camera and its controller can change between calls. The lookup adds
// a controller to a main camera that lacks one, so even a plain getter can have that side effect;
// null means there is no main camera.
CameraCtrl* CameraCtrlBridge::ctrl() {
    return CameraCtrl::inst();
}

// Falls back to the setting that restoreDamping goes back to, so a changed cam_mov_damp shows here
// even without a controller.
float CameraCtrlBridge::movementAxisDamping() const {
    const CameraCtrl* c = ctrl();
    return c ? c->movementAxisDamping : CameraCtrl::settings().cam_mov_damp;
}
void CameraCtrlBridge::movementAxisDamping(float value) {
    if (CameraCtrl* c = ctrl()) c->movementAxisDamping = value;
}
float CameraCtrlBridge::distanceDamping() const {
    const CameraCtrl* c = ctrl();
    return c ? c->distanceDamping : kDistanceDamping;
}
void CameraCtrlBridge::distanceDamping(float value) {
    if (CameraCtrl* c = ctrl()) c->distanceDamping = value;
}
float CameraCtrlBridge::rotateHDamping() const {
    const CameraCtrl* c = ctrl();
    return c ? c->rotateHDamping : kRotateHDamping;
}
void CameraCtrlBridge::rotateHDamping(float value) {
    if (CameraCtrl* c = ctrl()) c->rotateHDamping = value;
}
float CameraCtrlBridge::rotateVDamping() const {
    const CameraCtrl* c = ctrl();
    return c ? c->rotateVDamping : kRotateVDamping;
}
void CameraCtrlBridge::rotateVDamping(float value) {
    if (CameraCtrl* c = ctrl()) c->rotateVDamping = value;
}
float CameraCtrlBridge::offsetDamping() const {
    const CameraCtrl* c = ctrl();
    return c ? c->offsetDamping : kOffsetDamping;
}
void CameraCtrlBridge::offsetDamping(float value) {
    if (CameraCtrl* c = ctrl()) c->offsetDamping = value;
}
float CameraCtrlBridge::fovDamping() const {
    const CameraCtrl* c = ctrl();
    return c ? c->fovDamping : kFovDamping;
}
void CameraCtrlBridge::fovDamping(float value) {
    if (CameraCtrl* c = ctrl()) c->fovDamping = value;
}
// Reads the goal the camera is heading for, not the damped _currentDistance, so it can differ from
// what is on screen while the camera is still moving.
float CameraCtrlBridge::distance() const {
    const CameraCtrl* c = ctrl();
    return c ? c->Distance() : CameraCtrl::CamDisSet();
}
// Goes through the controller's setter instead of writing the field, unlike horAngle and fov
// below.
void CameraCtrlBridge::distance(float value) {
    if (CameraCtrl* c = ctrl()) c->Distance(value);
}
float CameraCtrlBridge::angle() const {
    const CameraCtrl* c = ctrl();
    return c ? c->Angle() : CameraCtrl::settings().cam_angle;
}
void CameraCtrlBridge::angle(float value) {
    if (CameraCtrl* c = ctrl()) c->Angle(value);
}
float CameraCtrlBridge::horAngle() const {
    const CameraCtrl* c = ctrl();
    return c ? c->horAngle : CameraCtrl::settings().cam_hor_angle;
}
// Writes the goal only; the camera turns there at the pace of rotateHDamping.
void CameraCtrlBridge::horAngle(float value) {
    if (CameraCtrl* c = ctrl()) c->horAngle = value;
}
float CameraCtrlBridge::fov() const {
    const CameraCtrl* c = ctrl();
    return c ? c->fov : CameraCtrl::settings().cam_fov;
}
void CameraCtrlBridge::fov(float value) {
    if (CameraCtrl* c = ctrl()) c->fov = value;
}
glm::vec3 CameraCtrlBridge::targetOffset() const {
    const CameraCtrl* c = ctrl();
    return c ? c->targetOffset : kTargetOffset;
}
void CameraCtrlBridge::targetOffset(glm::vec3 value) {
    if (CameraCtrl* c = ctrl()) c->targetOffset = value;
}

glm::vec3 CameraCtrlBridge::vShake() const {
    return CameraCtrl::settings().vShake;
}
// Kept in the shared settings, not in the controller, so the value outlives any one controller.
// startShake takes its amounts as arguments, so a new base matters only to callers that read it
// afterwards.
void CameraCtrlBridge::vShake(glm::vec3 value) {
    CameraCtrl::settings().vShake = value;
}
glm::vec3 CameraCtrlBridge::rShake() const {
    return CameraCtrl::settings().rShake;
}
void CameraCtrlBridge::rShake(glm::vec3 value) {
    CameraCtrl::settings().rShake = value;
}
float CameraCtrlBridge::cam_far_plane() const {
    return CameraCtrl::settings().cam_far_plane;
}
// Stores the number only; the main camera's clip is not touched by this call.
void CameraCtrlBridge::cam_far_plane(float value) {
    CameraCtrl::settings().cam_far_plane = value;
}
float CameraCtrlBridge::cam_max_dis() const {
    return CameraCtrl::CamMaxDis();
}
// Uses the accessor rather than the field because cam_max_dis is held without cam_dis_multiple.
void CameraCtrlBridge::cam_max_dis(float value) {
    CameraCtrl::CamMaxDis(value);
}
float CameraCtrlBridge::cam_hor_angle() const {
    return CameraCtrl::settings().cam_hor_angle;
}
// Changes the angle that restoreAngle goes back to, without turning the camera now; horAngle is
// the live goal.
void CameraCtrlBridge::cam_hor_angle(float value) {
    CameraCtrl::settings().cam_hor_angle = value;
}
float CameraCtrlBridge::CamDisSet() const {
    return CameraCtrl::CamDisSet();
}

void CameraCtrlBridge::addFov(float value, float damping) {
    if (CameraCtrl* c = ctrl()) c->addFov(value, damping);
}
void CameraCtrlBridge::attachToAnim(engine::Transform* anchor, float speed) {
    if (CameraCtrl* c = ctrl()) c->attachToAnim(anchor, speed);
}
// Pure matrix work on the arguments, so it needs no controller and does not look one up.
glm::mat4 CameraCtrlBridge::CalculateObliqueMatrix(const glm::mat4& projection,
                                                   const glm::vec4& clipPlane, float sideSign) {
    return CameraCtrl::CalculateObliqueMatrix(projection, clipPlane, sideSign);
}
glm::mat4 CameraCtrlBridge::CalculateObliqueMatrix(const glm::mat4& projMatrix, float horizObl,
                                                   float vertObl) {
    return CameraCtrl::CalculateObliqueMatrix(projMatrix, horizObl, vertObl);
}
glm::vec4 CameraCtrlBridge::CameraSpacePlane(const engine::Camera& cam, glm::vec3 pos,
                                             glm::vec3 normal, float sideSign,
                                             float clipPlaneOffset) {
    return CameraCtrl::CameraSpacePlane(cam, pos, normal, sideSign, clipPlaneOffset);
}
void CameraCtrlBridge::detatch(float delay, bool smooth) {
    if (CameraCtrl* c = ctrl()) c->detatch(delay, smooth);
}
void CameraCtrlBridge::endShake() {
    if (CameraCtrl* c = ctrl()) c->endShake();
}
void CameraCtrlBridge::endSmoothLockTo() {
    if (CameraCtrl* c = ctrl()) c->endSmoothLockTo();
}
void CameraCtrlBridge::focusPos(bool isTargetLess, bool isFloor, glm::vec3 pos) {
    if (CameraCtrl* c = ctrl()) c->focusPos(isTargetLess, isFloor, pos);
}
// The origin stands for "no controller", which a caller cannot tell from an axis that really lies
// there.
glm::vec3 CameraCtrlBridge::getAxisPos() const {
    const CameraCtrl* c = ctrl();
    return c ? c->getAxisPos() : glm::vec3(0.0f);
}
// The render is static, but it uses an auxiliary camera hanging under the main camera, hence the
// check first.
void CameraCtrlBridge::renderOverlaySample(std::shared_ptr<engine::RenderTexture> rt, int mask) {
    if (ctrl()) CameraCtrl::renderOverlaySample(rt, mask);
}
void CameraCtrlBridge::renderReflectSample(std::shared_ptr<engine::RenderTexture> rt,
                                           glm::vec3 surfacePos, glm::vec3 surfaceNormal,
                                           float clipPlaneOffset) {
    if (ctrl()) CameraCtrl::renderReflectSample(rt, surfacePos, surfaceNormal, clipPlaneOffset);
}
void CameraCtrlBridge::renderSkyBox(std::shared_ptr<engine::RenderTexture> rt) {
    if (ctrl()) CameraCtrl::renderSkyBox(rt);
}
void CameraCtrlBridge::restoreAngle() {
    if (CameraCtrl* c = ctrl()) c->restoreAngle();
}
// The argument is ignored and null is passed on.
void CameraCtrlBridge::restoreDamping(const void*) {
    if (CameraCtrl* c = ctrl()) c->restoreDamping(nullptr);
}
void CameraCtrlBridge::restoreDis() {
    if (CameraCtrl* c = ctrl()) c->restoreDis();
}
void CameraCtrlBridge::restoreFov() {
    if (CameraCtrl* c = ctrl()) c->restoreFov();
}
void CameraCtrlBridge::restoreOffset() {
    if (CameraCtrl* c = ctrl()) c->restoreOffset();
}
void CameraCtrlBridge::setClip(float dis, bool origin) {
    // Done after setClip, a first lookup would overwrite the distance just asked for. The result
    // is not tested, so setClip runs in either case.
    ctrl();  // the controller's set-up gives the main camera its clip first
    CameraCtrl::setClip(dis, origin);
}
void CameraCtrlBridge::setLayerMask() {
    if (ctrl()) CameraCtrl::setLayerMask();
}
void CameraCtrlBridge::setParamsImm() {
    if (CameraCtrl* c = ctrl()) c->setParamsImm();
}
void CameraCtrlBridge::setReflectCull(int mask) {
    CameraCtrl::setReflectCull(mask);
}
void CameraCtrlBridge::setSmoothLockTo(glm::vec3 pos) {
    if (CameraCtrl* c = ctrl()) c->setSmoothLockTo(pos);
}
void CameraCtrlBridge::setTarget(engine::Transform* target, bool targetLess, bool free) {
    if (CameraCtrl* c = ctrl()) c->setTarget(target, targetLess, free);
}
void CameraCtrlBridge::startShake(glm::vec3 amount, glm::vec3 rtAmount, float time, bool lockShake,
                                  float frequency, float delay) {
    if (CameraCtrl* c = ctrl()) c->startShake(amount, rtAmount, time, lockShake, frequency, delay);
}
// Without a controller the identity matrix leaves coordinates unchanged.
glm::mat4 CameraCtrlBridge::UV_Tex2DProj2Tex2D(const engine::Transform& transform) {
    return ctrl() ? CameraCtrl::UV_Tex2DProj2Tex2D(transform) : glm::mat4(1.0f);
}
// Inherited from CameraCtrlFront, as CameraCtrl does not declare it.
glm::vec3 CameraCtrlBridge::fixDirByCam(glm::vec3 dir) {
    return CameraCtrl::fixDirByCam(dir);
}
void CameraCtrlBridge::Reset() {
    if (CameraCtrl* c = ctrl()) c->Reset();
}
// Scales the zoom limits and the default distance together: with the starting settings, 2 turns
// the range 5 to 10 into 10 to 20. The controller's present goal distance is not rewritten here.
void CameraCtrlBridge::Set_cam_dis_multiple(float value) {
    CameraCtrl::settings().cam_dis_multiple = value;
}
// True allows shakes and false forbids them. This is the shared switch, separate from the
// lockShake argument that startShake takes for a single shake.
void CameraCtrlBridge::SetShake(bool shake) {
    CameraCtrl::settings().LockShake = shake;
}
void CameraCtrlBridge::setHDR(bool onOff) {
    if (ctrl()) CameraCtrl::setHDR(onOff);
}
void CameraCtrlBridge::setAntiAliasing(bool) {}
void CameraCtrlBridge::setPostFX(bool) {}
// The arguments do not affect the result: the call makes sure the main camera carries a
// CameraLightFollow. Repeated calls reuse the one already there, and no controller is looked up or
// added.
void CameraCtrlBridge::setPostProcessing(const void*, const void*, bool) {
    if (engine::Camera* camera = engine::Camera::main())
        camera->object().getOrAddBehaviour<scene::CameraLightFollow>();
}

}  // namespace fx
