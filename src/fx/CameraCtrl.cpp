/*
 * Places the main camera behind a followed point each frame and drives the helper cameras for
 * overlay, sample and mirrored pictures. The follow keeps goal values (distance, angles, offset,
 * field of view) apart from the current ones: setters, presets and resets change the goals, and
 * step eases the current values toward them, adds the shake and writes the transform. An attached
 * anchor replaces the follow until detatch, which can rebuild the follow state from the camera's
 * pose. The class-wide functions share one settings object per run, whose mainCamera is filled in
 * onCreated; until then no camera is touched through it.
 */
#include "fx/CameraCtrl.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "control/PathFindingUtils.h"
#include "engine/Graphics.h"
#include "engine/Layers.h"
#include "engine/PerRun.h"
#include "engine/Physics.h"
#include "engine/Random.h"
#include "engine/RenderSettings.h"
#include "engine/World.h"
#include "foundation/LayerType.h"
#include "foundation/TransformUtils.h"
#include "fx/PostFXUtils.h"
#include "fx/ShadowUtils.h"
#include "scene/IHideOcclusion.h"

namespace fx {
namespace {

constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};
constexpr glm::vec3 kRight{1.0f, 0.0f, 0.0f};
constexpr glm::vec3 kStartOffset{0.0f, 1.5f, 0.0f};

// The interpolation factor of a damping over a frame, as a clamped linear interpolation
// takes it: a damping of 100 follows at once at any usual frame rate.
float factor(float damping, float dt) {
    // A damping of 15 over a 0.02 s frame closes 0.3 of the remaining gap. The clamp keeps a long
    // frame from overshooting the goal.
    return std::clamp(damping * dt, 0.0f, 1.0f);
}

float lerp(float a, float b, float t) {
    return a + (b - a) * t;
}

glm::vec3 lerp(const glm::vec3& a, const glm::vec3& b, float t) {
    return a + (b - a) * t;
}

glm::quat yawPitch(float yaw, float pitch) {
    // The pitch is applied first and the yaw then turns the result about the world's vertical, so
    // the view never gets any roll.
    return glm::angleAxis(glm::radians(yaw), kUp) * glm::angleAxis(glm::radians(pitch), kRight);
}

engine::Camera* mainCamera() {
    return CameraCtrl::settings().mainCamera.get();
}

glm::vec4 row(const glm::mat4& m, int r) {
    // glm indexes a matrix by column first, so a row has to be gathered from the four columns.
    return {m[0][r], m[1][r], m[2][r], m[3][r]};
}

// A camera of its own, kept disabled (it renders when asked), under the main camera with
// the main camera's settings and no multi-sampling.
engine::Camera& childCamera(const char* name, engine::Camera& main) {
    engine::Object& made = engine::Object::create(name, &main.object());
    engine::Camera& camera = made.addBehaviour<engine::Camera>();
    camera.setEnabled(false);
    camera.copyFrom(main);
    // Comes after the copy, so the copied settings cannot replace it.
    camera.allowMSAA = false;
    return camera;
}

}  // namespace

CameraCtrlSettings::CameraCtrlSettings()
    : reflectCullMask(foundation::LayerType::get().waterRefLayerMask) {}

// --- class-wide ---

CameraCtrlSettings& CameraCtrl::settings() {
    return engine::perRun<CameraCtrlSettings>();
}

// The cached instance is used while it lives; afterwards the current main camera is looked up
// again. Callers must be ready for null while there is no main camera.
CameraCtrl* CameraCtrl::inst() {
    CameraCtrlSettings& s = settings();
    if (CameraCtrl* live = s._instance.get()) return live;
    engine::Camera* camera = engine::Camera::main();
    if (camera == nullptr) return nullptr;
    CameraCtrl& made = camera->object().getOrAddBehaviour<CameraCtrl>();
    s._instance = &made;
    CameraCtrlFront::setInstance(&made);
    return &made;
}

// The getter applies cam_dis_multiple but the setter stores the plain value: with a multiple of 2,
// setting 10 reads back as 20.
float CameraCtrl::CamMaxDis() {
    const CameraCtrlSettings& s = settings();
    return s.cam_max_dis * s.cam_dis_multiple;
}

void CameraCtrl::CamMaxDis(float value) {
    settings().cam_max_dis = value;
}

float CameraCtrl::CamMinDis() {
    const CameraCtrlSettings& s = settings();
    return s.cam_min_dis * s.cam_dis_multiple;
}

void CameraCtrl::CamMinDis(float value) {
    settings().cam_min_dis = value;
}

float CameraCtrl::CamDisSet() {
    const CameraCtrlSettings& s = settings();
    return s.cam_dis_set * s.cam_dis_multiple;
}

// With origin set, dis becomes the new upper limit; otherwise it is cut to the limit in force. The
// follow distance is added because the camera stands behind the target: a limit of 100, a request
// of 150 and a set distance of 10 give a far plane of 110.
void CameraCtrl::setClip(float dis, bool origin) {
    CameraCtrlSettings& s = settings();
    if (origin)
        s.cam_far_plane = dis;
    else
        dis = std::min(dis, s.cam_far_plane);
    if (engine::Camera* camera = mainCamera()) camera->farClipPlane = dis + CamDisSet();
}

void CameraCtrl::setLayerMask() {
    if (engine::Camera* camera = mainCamera())
        camera->cullingMask = foundation::LayerType::get().renderMask;
}

void CameraCtrl::setOverlayCamera(bool on) {
    CameraCtrlSettings& s = settings();
    if (on) {
        engine::Camera* camera = mainCamera();
        // Without a main camera the active flag stays off, so a later call can still switch the
        // overlay on.
        if (s._overlayCameraActive || camera == nullptr) return;
        if (engine::Object* overlay = s._overlayCamera.get()) {
            overlay->setActive(true);
        } else {
            engine::Object& made = engine::Object::create("Overlay_Camera", &camera->object());
            made.transform().setLocalPosition(glm::vec3(0.0f));
            made.transform().setLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
            engine::Camera& c = made.addBehaviour<engine::Camera>();
            c.copyFrom(*camera);
            // Clearing only depth keeps the picture already drawn, and the higher depth value
            // makes this camera render after the main one.
            c.clearFlags = engine::CameraClearFlags::Depth;
            c.depth = camera->depth + 1;
            c.cullingMask = foundation::LayerTable::bit(foundation::LayerType::get().OVERLAY);
            s._overlayCamera = &made;
        }
        s._overlayCameraActive = true;
    } else if (s._overlayCameraActive) {
        if (engine::Object* overlay = s._overlayCamera.get()) overlay->setActive(false);
        s._overlayCameraActive = false;
    }
}

void CameraCtrl::setDepthBuffer(bool on) {
    CameraCtrlSettings& s = settings();
    if (on == s._depthBuffer) return;
    s._depthBuffer = on;
    if (engine::Camera* camera = mainCamera())
        camera->depthTextureMode = on ? engine::kDepthTextureDepth : engine::kDepthTextureNone;
}

void CameraCtrl::setHDR(bool onOff) {
    if (engine::Camera* camera = mainCamera()) camera->allowHDR = onOff;
}

void CameraCtrl::renderSkyBox(const std::shared_ptr<engine::RenderTexture>& rt) {
    engine::Camera* camera = mainCamera();
    if (camera == nullptr) return;
    const std::shared_ptr<engine::RenderTexture> previous = engine::RenderTexture::active();
    engine::RenderTexture::setActive(rt);
    // The sky box over a cleared target; without one the camera's background colour.
    engine::GL::clear(true, true, camera->backgroundColor);
    if (const engine::MaterialPtr& sky = engine::RenderSettings::current().skybox)
        engine::Graphics::drawQuad(sky);
    // Without putting the earlier target back, whatever is drawn next would land in rt.
    engine::RenderTexture::setActive(previous);
}

void CameraCtrl::renderOverlaySample(const std::shared_ptr<engine::RenderTexture>& rt, int mask) {
    CameraCtrlSettings& s = settings();
    engine::Camera* camera = mainCamera();
    if (camera == nullptr) return;
    // The camera is made once and reused. The main camera's settings are copied only at creation,
    // so later changes to them do not reach it; each call sets just the mask and the target.
    engine::Camera* sample = s._overlaySampleCamera.get();
    if (sample == nullptr) {
        sample = &childCamera("Test_Camera", *camera);
        sample->depthTextureMode = engine::kDepthTextureNone;
        sample->backgroundColor = glm::vec4(0.0f);
        sample->farClipPlane = 2048.0f;
        s._overlaySampleCamera = sample;
    }
    sample->cullingMask = mask;
    sample->setTargetTexture(rt);
    sample->render();
}

void CameraCtrl::setReflectCull(int mask) {
    CameraCtrlSettings& s = settings();
    // Stored as well as applied, because the mirror camera may not exist yet and takes its mask
    // from here when it is made.
    s.reflectCullMask = mask;
    if (engine::Camera* reflect = s._reflectCamera.get()) reflect->cullingMask = mask;
}

// Renders the scene as mirrored by a surface into rt. The world is reflected about the surface
// plane, viewed through the main camera's matrix and cut off at the surface, so that nothing
// behind it shows in the mirror. surfaceNormal must have unit length.
void CameraCtrl::renderReflectSample(const std::shared_ptr<engine::RenderTexture>& rt,
                                     glm::vec3 surfacePos, glm::vec3 surfaceNormal,
                                     float clipPlaneOffset) {
    CameraCtrlSettings& s = settings();
    engine::Camera* camera = mainCamera();
    if (camera == nullptr) return;
    engine::Camera* reflect = s._reflectCamera.get();
    if (reflect == nullptr) {
        reflect = &childCamera("Reflect_Camera", *camera);
        reflect->cullingMask = s.reflectCullMask;
        s._reflectCamera = reflect;
    }
    const glm::vec3 n = surfaceNormal;
    // Points on the plane satisfy dot(n, p) + w = 0. A positive clipPlaneOffset moves the mirror
    // plane along the normal.
    const glm::vec4 plane(n, -glm::dot(n, surfacePos) - clipPlaneOffset);
    const glm::mat4 r = CalculateReflectionMatrix(plane);
    // Read from right to left: a world point is mirrored first and then seen from the main camera.
    reflect->setWorldToCameraMatrix(camera->worldToCameraMatrix() * r);
    // Needs the mirrored view matrix set just above, since the plane is expressed in that camera's
    // space.
    const glm::vec4 clip = CameraSpacePlane(*reflect, surfacePos, n, 1.0f, clipPlaneOffset);
    // Starts from the main camera's projection each time; using the mirror camera's own would pile
    // one cut on another.
    reflect->setProjectionMatrix(CalculateObliqueMatrix(camera->projectionMatrix(), clip, -1.0f));
    if (reflect->targetTexture() != rt) reflect->setTargetTexture(rt);
    // A reflection reverses the winding of triangles, so without this the front faces would be
    // culled instead of the back faces.
    engine::GL::setInvertCulling(true);
    engine::Transform& placed = reflect->object().transform();
    const engine::Transform& main = camera->object().transform();
    placed.setPosition(glm::vec3(r * glm::vec4(main.position(), 1.0f)));
    const glm::vec3 euler = main.eulerAngles();
    placed.setEulerAngles({0.0f, euler.y, euler.z});
    reflect->render();
    // The flag is global render state; left on, it would turn the culling of all later drawing
    // inside out.
    engine::GL::setInvertCulling(false);
}

// Builds the matrix I - 2nn^T with translation -2dn for the plane (n, d). The normal must have
// unit length, or the result also scales. The plane (0, 1, 0, -2), which is the height y = 2,
// sends a point at y = 5 to -5 + 4 = -1.
glm::mat4 CameraCtrl::CalculateReflectionMatrix(const glm::vec4& plane) {
    const float x = plane.x, y = plane.y, z = plane.z, d = plane.w;
    glm::mat4 m(1.0f);  // m[column][row]
    m[0][0] = 1 - 2 * x * x;
    m[1][0] = -2 * x * y;
    m[2][0] = -2 * x * z;
    m[3][0] = -2 * d * x;
    m[0][1] = -2 * y * x;
    m[1][1] = 1 - 2 * y * y;
    m[2][1] = -2 * y * z;
    m[3][1] = -2 * d * y;
    m[0][2] = -2 * z * x;
    m[1][2] = -2 * z * y;
    m[2][2] = 1 - 2 * z * z;
    m[3][2] = -2 * d * z;
    m[0][3] = 0;
    m[1][3] = 0;
    m[2][3] = 0;
    m[3][3] = 1;
    return m;
}

glm::vec4 CameraCtrl::CameraSpacePlane(const engine::Camera& cam, glm::vec3 pos, glm::vec3 normal,
                                       float sideSign, float clipPlaneOffset) {
    const glm::mat4 m = cam.worldToCameraMatrix();
    // The point is transformed with w = 1 and the normal with w = 0, so the camera's translation
    // moves the point but leaves the direction alone. The view matrix may turn or mirror but must
    // not scale unevenly.
    const glm::vec3 p(m * glm::vec4(pos + normal * clipPlaneOffset, 1.0f));
    const glm::vec3 n = glm::normalize(glm::vec3(m * glm::vec4(normal, 0.0f))) * sideSign;
    return {n, -glm::dot(p, n)};
}

// Replaces the projection's depth row so that clipPlane, given in camera space, bounds the view.
// With sideSign -1 the new row is c minus the fourth row: on the clip plane z + w is then 0, which
// is the near limit of a -1 to 1 depth range.
glm::mat4 CameraCtrl::CalculateObliqueMatrix(const glm::mat4& projection,
                                             const glm::vec4& clipPlane, float sideSign) {
    // The camera-space position of the far corner that lies on the plane's facing side.
    const glm::vec4 q =
        glm::inverse(projection) * glm::vec4(sgn(clipPlane.x), sgn(clipPlane.y), 1.0f, 1.0f);
    // Scaled so that dot(c, q) is 2. With sideSign -1, q then has a depth of 2 - 1 = 1 and stays
    // exactly on the far limit.
    const glm::vec4 c = clipPlane * (2.0f / glm::dot(clipPlane, q));
    const float s = sideSign >= 0 ? 1.0f : -1.0f;
    const glm::vec4 fourth = row(projection, 3);
    glm::mat4 out = projection;
    for (int col = 0; col < 4; ++col) out[col][2] = c[col] + s * fourth[col];
    return out;
}

glm::mat4 CameraCtrl::CalculateObliqueMatrix(const glm::mat4& projMatrix, float horizObl,
                                             float vertObl) {
    glm::mat4 out = projMatrix;
    // For a perspective projection these two entries shift the picture sideways and vertically
    // without turning the camera. They replace any shift already in the matrix.
    out[2][0] = horizObl;
    out[2][1] = vertObl;
    return out;
}

float CameraCtrl::sgn(float a) {
    if (a > 0.0f) return 1.0f;
    if (a < 0.0f) return -1.0f;
    return 0.0f;
}

glm::mat4 CameraCtrl::UV_Tex2DProj2Tex2D(const engine::Transform& transform) {
    engine::Camera* camera = mainCamera();
    if (camera == nullptr) return glm::mat4(1.0f);
    // Maps -1..1 to 0..1 on each axis. The shift is multiplied by w, so the reader of the result
    // still has to divide by w.
    const glm::mat4 bias =
        glm::scale(glm::translate(glm::mat4(1.0f), glm::vec3(0.5f)), glm::vec3(0.5f));
    return bias * camera->projectionMatrix() * camera->worldToCameraMatrix() *
           transform.localToWorldMatrix();
}

float CameraCtrl::triFun(float t, float a, float T) {
    // A triangle wave of period T between -a and a. With a = 2 and T = 1 it is 2 at t = 0, 0 at
    // 0.25 and -2 at 0.5. t must not be negative, because the remainder would then be negative and
    // the result would leave the range; T must not be 0.
    const float m = t - T * std::trunc(t / T);
    return std::abs(1.0f - 2.0f * m / T) * 2.0f * a - a;
}

// --- the follow ---

void CameraCtrl::onCreated() {
    CameraCtrlSettings& s = settings();
    // The flag belongs to the run and may be left from an earlier camera. If it stayed set,
    // setOverlayCamera(true) would return without doing anything.
    s._overlayCameraActive = false;
    // Must come before setLayerMask and setClip, which reach the camera through this reference and
    // skip their work while it is empty.
    s.mainCamera = object().getBehaviour<engine::Camera>();
    if (engine::Camera* camera = s.mainCamera.get()) camera->allowMSAA = false;
    object().setLayer(foundation::LayerType::get().OVERLAY_SAMPLE);
    setLayerMask();
    setClip(s.cam_far_plane, false);
    PostFXUtils::initPostFX(&object());
}

void CameraCtrl::onStarted() {
    Reset();
}

void CameraCtrl::onUpdate() {
    // Unscaled time keeps the camera following while the game is slowed down or halted by the time
    // scale.
    step(world().time().unscaledDeltaTime());
}

engine::Transform* CameraCtrl::target() const {
    engine::Object* o = _target.get();
    return o ? &o->transform() : nullptr;
}

bool CameraCtrl::anchored() const {
    // Being attached without an anchor, as after attachToAnim(nullptr), leaves the normal follow
    // running.
    return _attached && _attachedAnchor;
}

void CameraCtrl::Distance(float value) {
    // In the other control types the distance belongs to changeAngleType, and values from outside
    // are ignored.
    if (settings().ctrl_type == static_cast<int>(CtrlAngleType::NONE)) distance = value;
}

void CameraCtrl::Angle(float value) {
    switch (static_cast<CtrlAngleType>(settings().ctrl_type)) {
        case CtrlAngleType::NONE:
        case CtrlAngleType::FAR:
            angle = std::clamp(value, 5.0f, 80.0f);
            break;
        case CtrlAngleType::NEAR:
        case CtrlAngleType::MIDDLE:
            // A positive pitch puts the camera above the target looking down. These types also
            // allow a negative one, where it looks up from below.
            angle = std::clamp(value, -25.0f, 80.0f);
            break;
        default:
            break;
    }
}

void CameraCtrl::setTarget(engine::Transform* t, bool targetLess, bool free) {
    _target = t ? &t->object() : nullptr;
    // targetLess freezes the followed point at its last position while the camera goes on easing;
    // free stops step altogether and leaves the transform to others.
    _targetLess = targetLess;
    _free = free;
}

void CameraCtrl::focusPos(bool isTargetLess, bool isFloor, glm::vec3 pos) {
    _targetLess = isTargetLess;
    if (isFloor) pos = control::PathFindingUtils::getRealPos(pos, {0.0f, -1.0f, 0.0f}, 200.0f);
    // Lasts only while the camera is targetless or has no target; otherwise updateTargetPos
    // overwrites it in the next step.
    _originTargetPos = pos;
}

// The point the camera looks at. The offset turns with the current heading but not with the pitch:
// at a heading of 90, an offset of (0, 1.5, 1) becomes (1, 1.5, 0).
glm::vec3 CameraCtrl::getTargetPos() const {
    return _currentAxisPos +
           foundation::TransformUtils::rotateByAngle(_currentHorAngle, _currentOffset, kUp);
}

glm::vec3 CameraCtrl::getAxisPos() const {
    if (anchored()) {
        const engine::Transform& t = transform();
        // The follow values stand still while anchored, so the point is taken straight ahead of
        // the camera instead.
        return t.position() + t.forward() * CamMaxDis();
    }
    return getTargetPos();
}

void CameraCtrl::updateTargetPos() {
    if (engine::Transform* t = target(); t != nullptr && !_targetLess)
        _originTargetPos = t->position();
}

void CameraCtrl::Reset() {
    // The goals are restored first, because setParamsImm copies them into the current values. The
    // target offset is not among them.
    distance = CamDisSet();
    restoreFov();
    restoreAngle();
    restoreDamping();
    setParamsImm();
}

void CameraCtrl::restoreDis() {
    distance = CamDisSet();
}

void CameraCtrl::restoreFov() {
    fovDamping = 5;
    fov = settings().cam_fov;
}

void CameraCtrl::restoreAngle() {
    angle = settings().cam_angle;
    horAngle = settings().cam_hor_angle;
}

void CameraCtrl::restoreOffset() {
    targetOffset = kStartOffset;
}

void CameraCtrl::restoreDamping(const void*) {
    fovDamping = 5;
    distanceDamping = 15;
    rotateHDamping = 100;
    rotateVDamping = 50;
    movementAxisDamping = settings().cam_mov_damp;
}

// Skips the easing by copying the goals into the current values, then takes a step so that the
// transform is right at once and not only after the next update. The offset is not copied and
// still eases.
void CameraCtrl::setParamsImm() {
    updateTargetPos();
    _currentAxisPos = _originTargetPos;
    _currentAngle = angle;
    _currentHorAngle = horAngle;
    _currentDistance = distance;
    _currentFov = fov;
    step(world().time().unscaledDeltaTime());
}

// The change is relative, so adding 10 and later -10 returns to the same goal. A damping of 0
// jumps there at once and keeps fovDamping; any other value becomes the new damping and step does
// the easing.
void CameraCtrl::addFov(float value, float damping) {
    fov += value;
    if (damping != 0) {
        fovDamping = damping;
        return;
    }
    _currentFov = fov;
    if (engine::Camera* camera = mainCamera()) camera->fieldOfView = _currentFov;
}

void CameraCtrl::changeAngleType(int type) {
    CameraCtrlSettings& s = settings();
    s.ctrl_type = type;
    // Saves the free distance once; a negative value means nothing is saved. With a minimum below
    // 8, going from distance 8 to NEAR saves 8, moving on to FAR keeps that 8, and NONE restores
    // it and clears the mark.
    if (normalDistance < 0) normalDistance = distance;
    switch (static_cast<CtrlAngleType>(type)) {
        case CtrlAngleType::NONE:
            if (normalDistance > s.cam_min_distance) {
                distance = normalDistance;
                normalDistance = -1;
            }
            distanceDamping = 15;
            rotateHDamping = 100;
            targetOffset = kStartOffset;
            break;
        case CtrlAngleType::NEAR:
            distanceDamping = 2;
            distance = s.cam_min_distance;
            targetOffset = kStartOffset;
            // Slow on purpose of the turn below: over a 0.02 s frame a damping of 2 covers 4
            // percent of the remaining angle.
            rotateHDamping = 2;
            // Turned to the front of the target, looking at it; without a target the camera
            // keeps its horizontal angle.
            if (engine::Transform* t = target()) horAngle = t->eulerAngles().y + 180.0f;
            angle = 11;
            break;
        case CtrlAngleType::MIDDLE:
            distance = s.cam_mid_distance;
            break;
        case CtrlAngleType::FAR:
            distance = 2 * s.cam_mid_distance;
            break;
        default:
            break;
    }
}

// --- shakes, anchors, locks ---

void CameraCtrl::startShake(glm::vec3 amount, glm::vec3 rtAmount, float time, bool lockShake,
                            float frequency, float delay) {
    if (!settings().LockShake) return;
    // A locked shake in progress turns away unlocked requests; another locked one may still
    // replace it.
    if (_lockShake && !lockShake) return;
    startRoutine(shakeAfter(delay, amount, rtAmount, time, lockShake, frequency));
}

engine::Routine CameraCtrl::shakeAfter(float delay, glm::vec3 amount, glm::vec3 rtAmount,
                                       float time, bool lockShake, float frequency) {
    co_await engine::waitSeconds(delay);
    // Set only after the wait, so a running shake goes on undisturbed until this one begins and
    // takes over its values. From here the timer runs on the frame time given to step.
    _shakeTimer = _shakeTime = time;
    _shakeAmount = _shakeAmountR = amount;
    _shakeRtAmount = _shakeRtAmountR = rtAmount;
    // The length of one swing in seconds: a frequency of 20 gives 0.05. The frequency must not be
    // 0.
    _shakePeriod = 1.0f / frequency;
    engine::Random& random = engine::Random::shared();
    // Separate random phases keep the three axes from swinging in step along one line.
    _phaseX = random.range(0.0f, _shakePeriod);
    _phaseY = random.range(0.0f, _shakePeriod);
    _phaseZ = random.range(0.0f, _shakePeriod);
    _lockShake = lockShake;
}

void CameraCtrl::endShake() {
    _shakeTimer = 0;
    _lockShake = false;
    // step adds both offsets every frame, so leftovers would keep the camera displaced after the
    // shake.
    _shakeOffset = glm::vec3(0.0f);
    _shakeRtOffset = glm::vec3(0.0f);
}

float CameraCtrl::shakeFalloff(float time) const {
    return time / _shakeTime;
}

void CameraCtrl::updateCameraShake(float dt) {
    const float old = _shakeTimer;
    _shakeTimer = old - dt;
    // Also taken on every frame without a shake, which keeps the timer at 0 and the offsets
    // cleared.
    if (!(_shakeTimer > 0)) {
        endShake();
        return;
    }
    const float prev = _randCount;
    _randCount = std::trunc(_shakeTimer / _shakePeriod);
    const bool redraw = _randCount > prev;
    engine::Random& random = engine::Random::shared();
    const glm::vec3 phase(_phaseX, _phaseY, _phaseZ);
    const auto wave = [&](const glm::vec3& amplitude) {
        glm::vec3 w;
        // The timer is above 0 and the phases are not negative, which meets triFun's need for a
        // non-negative time.
        for (int i = 0; i < 3; ++i)
            w[i] = triFun(_shakeTimer + phase[i], amplitude[i], _shakePeriod);
        return w;
    };
    if (_shakeAmount != glm::vec3(0.0f)) {
        if (redraw)
            _shakeAmountR =
                _shakeAmount * glm::vec3(random.range(0.5f, 1.0f), random.range(0.5f, 1.0f),
                                         random.range(0.5f, 1.0f));
        // Translation falls off linearly with the time left before this frame.
        _shakeOffset = wave(_shakeAmountR) * (old / _shakeTime);
    }
    // Unlike the translation, the rotation is not faded and keeps its amplitude until the timer
    // ends.
    if (_shakeRtAmount != glm::vec3(0.0f)) {
        if (redraw)
            _shakeRtAmountR =
                _shakeRtAmount * glm::vec3(random.range(0.5f, 1.0f), random.range(0.5f, 1.0f),
                                           random.range(0.0f, 1.0f));
        _shakeRtOffset = wave(_shakeRtAmountR);
    }
}

void CameraCtrl::attachToAnim(engine::Transform* anchor, float speed) {
    _attachedAnchor = anchor ? &anchor->object() : nullptr;
    _attached = true;
    // Only the starting speed; anchorStep raises it while the camera stays attached.
    _attachSpeed = speed;
}

void CameraCtrl::detatch(float delay, bool smooth) {
    // Rebuilds the follow state from the camera's present pose, so the first follow frame starts
    // from the picture the anchor left and eases to the goals from there. Without smooth, the
    // follow resumes from the values it had before.
    if (smooth) {
        updateTargetPos();
        const engine::Transform& t = transform();
        const glm::vec3 euler = t.eulerAngles();
        // The goal is set along with the current heading; otherwise the camera would swing back to
        // its old direction.
        horAngle = _currentHorAngle = euler.y;
        _currentAngle = euler.x;
        _currentDistance = glm::distance(t.position(), _originTargetPos);
        _currentAxisPos = _originTargetPos;
        _lastOffset = targetOffset;
        // The look-at point stays where the anchored camera was looking.
        _currentOffset = foundation::TransformUtils::rotateByAngle(
            -_currentHorAngle, t.position() + t.forward() * _currentDistance - _originTargetPos,
            kUp);
        targetOffset = _lastOffset;
        // Low dampings make the return gentle until restoreDampingAfter puts the usual ones back.
        distanceDamping = 1.2f;
        rotateVDamping = 1.2f;
        startRoutine(restoreDampingAfter(delay));
    }
    _attached = false;
    _attachedAnchor = nullptr;
}

engine::Routine CameraCtrl::restoreDampingAfter(float delay) {
    co_await engine::waitSeconds(delay);
    restoreDamping();
}

void CameraCtrl::setSmoothLockTo(glm::vec3 pos) {
    _smoothLockPos = pos;
    _smoothLock = true;
}

void CameraCtrl::endSmoothLockTo() {
    _smoothLock = false;
}

void CameraCtrl::smoothLockStep(float dt) {
    const engine::Transform* t = target();
    const glm::vec3 from = t ? t->position() : transform().position();
    const float yaw = foundation::TransformUtils::getAngleFromToAxixsY(_smoothLockPos - from);
    // The signed turn the short way round, within [-180, 180].
    float d = yaw - horAngle;
    // From a heading of 350 to a yaw of 10 the difference is -340, which becomes +20, so the
    // camera turns through 360 and not all the way back.
    d -= 360.0f * std::trunc(d / 360.0f);
    if (d > 180.0f)
        d -= 360.0f;
    else if (d < -180.0f)
        d += 360.0f;
    // The heading is left unwrapped, beyond 360 if need be, because step interpolates it as a
    // plain number and a wrap would spin the camera round. Half of the gap per second is closed.
    horAngle = lerp(horAngle, horAngle + d, std::clamp(dt * 0.5f, 0.0f, 1.0f));
}

void CameraCtrl::checkHitByTerrain() {
    // The ray runs from the look-at point back toward the camera, so it finds what stands between
    // the two.
    const glm::vec3 origin = getTargetPos();
    const glm::vec3 back = -transform().forward();
    engine::RaycastHit hit;
    if (!engine::Physics::raycast(origin, back, hit, 20.0f,
                                  foundation::LayerType::get().sceneTestLayerMask)) {
        // A negative value means nothing is in the way, and step uses the wanted distance.
        _hitFixDistance = -1;
        return;
    }
    engine::Object* o = hit.object();
    if (auto* occluder = o ? o->getBehaviour<scene::IHideOcclusion>() : nullptr) {
        // An object that handles occlusion itself is notified, and the hit distance is left
        // unchanged.
        occluder->onOcclusion();
        return;
    }
    // Stops one unit short of the hit and never beyond the wanted distance. With a distance of 10,
    // a hit at 6 gives 5, one at 15 gives 10 and one at 0.4 gives 0.
    _hitFixDistance = std::min(std::max(0.0f, hit.distance - 1.0f), distance);
}

// --- the frame ---

void CameraCtrl::step(float dt) {
    if (_free) return;
    if (anchored()) {
        anchorStep(dt);
        return;
    }
    // Both this and updateTargetPos change goals, so they come before the easing that uses them in
    // the same frame.
    if (_smoothLock) smoothLockStep(dt);
    updateTargetPos();

    _currentOffset = lerp(_currentOffset, targetOffset, factor(offsetDamping, dt));
    _currentAngle = lerp(_currentAngle, angle, factor(rotateVDamping, dt));
    _currentHorAngle = lerp(_currentHorAngle, horAngle, factor(rotateHDamping, dt));
    _currentAxisPos = lerp(_currentAxisPos, _originTargetPos, factor(movementAxisDamping, dt));
    // The hit distance comes from the check at the end of the previous step.
    const float goal = _hitFixDistance >= 0 ? _hitFixDistance : distance;
    _currentDistance = lerp(_currentDistance, goal, factor(distanceDamping, dt));
    // Applied after the easing, so even an obstacle right at the target cannot pull the camera
    // closer than the minimum.
    _currentDistance = std::max(_currentDistance, settings().cam_min_distance);
    const glm::quat turn = yawPitch(_currentHorAngle, _currentAngle);
    // The camera's place relative to the look-at point: straight behind at zero angles, and at
    // (-distance, 0, 0) for a yaw of 90.
    _currentNativePos = turn * glm::vec3(0.0f, 0.0f, -_currentDistance);

    updateCameraShake(dt);

    _currentFov = lerp(_currentFov, fov, factor(fovDamping, dt));
    if (engine::Camera* camera = mainCamera()) camera->fieldOfView = _currentFov;

    engine::Transform& t = transform();
    t.setPosition(getTargetPos() + _currentNativePos + _shakeOffset);
    t.setRotation(turn);
    // Added on top of the finished rotation, so the shake never enters the eased angles.
    if (_shakeRtOffset != glm::vec3(0.0f)) t.setEulerAngles(t.eulerAngles() + _shakeRtOffset);

    if (ShadowUtils* shadows = ShadowUtils::getInstance()) shadows->update(_currentAxisPos);
    // Comes last because it casts along the forward direction that was just written.
    checkHitByTerrain();
}

void CameraCtrl::anchorStep(float dt) {
    // The growing speed makes the camera close up on a moving anchor: from 0 it reaches 50 after
    // one second, where a 0.02 s frame gives k = 1 and the camera sits on the anchor.
    _attachSpeed += dt * 50.0f;
    updateCameraShake(dt);
    const float k = std::clamp(dt * _attachSpeed, 0.0f, 1.0f);
    engine::Transform& t = transform();
    const engine::Transform& anchor = _attachedAnchor->transform();
    t.setPosition(lerp(t.position(), anchor.position(), k) + _shakeOffset);
    // Euler angles interpolate per component; the roll is dropped.
    const glm::vec3 e = lerp(t.eulerAngles(), anchor.eulerAngles(), k) + _shakeRtOffset;
    t.setRotation(yawPitch(e.y, e.x));
    // Taken directly from the goal, without the easing of the normal follow.
    if (engine::Camera* camera = mainCamera()) camera->fieldOfView = fov;
    if (ShadowUtils* shadows = ShadowUtils::getInstance())
        shadows->update(t.position() + t.forward() * 10.0f);
}

}  // namespace fx
