/*
 * Turns an object's position and rotation, together with the lens settings, into view and
 * projection matrices, and converts points between world, viewport and screen space through them.
 * The conversions read the matrices afresh on each call, so a moved object, a resized target or a
 * matrix set by hand shows up in the next result. Screen conversions go through viewport space
 * rather than having maths of their own. Rendering draws nothing here: it gathers the current
 * state into one record and hands it to Graphics. A per-run list, filled on creation and emptied
 * on destruction, serves the static lookups.
 */
#include "engine/Camera.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/Graphics.h"
#include "engine/Object.h"
#include "engine/PerRun.h"
#include "engine/Screen.h"
#include "engine/Shader.h"
#include "engine/World.h"

namespace engine {
namespace {

// Holds plain pointers that own nothing, so a camera has to leave the list in onDestroyed or the
// lookups would follow a dangling pointer.
struct CameraList {
    std::vector<Camera*> cameras;
};

// glm stores matrices by column (m[column][row]), so a row has to be gathered from all four
// columns.
glm::vec4 row(const glm::mat4& m, int r) {
    return {m[0][r], m[1][r], m[2][r], m[3][r]};
}

// Applies the matrix and the perspective divide. A w of exactly zero is replaced by a tiny one,
// which gives huge coordinates instead of a division by zero.
glm::vec3 project(const glm::mat4& m, const glm::vec4& p) {
    const glm::vec4 q = m * p;
    const float w = q.w != 0.0f ? q.w : 1e-20f;
    return glm::vec3(q) / w;
}

}  // namespace

// onCreated also runs on inactive objects, so the list includes cameras that are not active and
// its readers have to filter.
void Camera::onCreated() {
    perRun<CameraList>().cameras.push_back(this);
}

void Camera::onDestroyed() {
    // Erasing keeps the order of the remaining cameras, on which main() and allCameras() rely.
    std::erase(perRun<CameraList>().cameras, this);
}

float Camera::pixelWidth() const {
    const float w = targetTexture_ ? static_cast<float>(targetTexture_->width())
                                   : static_cast<float>(Screen::shared().width);
    // The rectangle's size is a fraction of the target: a width of 0.5 on a 1920 pixel target
    // gives 960.
    return w * rect.z;
}

float Camera::pixelHeight() const {
    const float h = targetTexture_ ? static_cast<float>(targetTexture_->height())
                                   : static_cast<float>(Screen::shared().height);
    return h * rect.w;
}

float Camera::aspect() const {
    // Zero or a negative value counts as not set. The ratio then comes from the pixel rectangle,
    // or is 1 when that has no height.
    if (aspect_ > 0.0f) return aspect_;
    const float h = pixelHeight();
    return h > 0.0f ? pixelWidth() / h : 1.0f;
}

glm::mat4 Camera::worldToCameraMatrix() const {
    if (worldToCameraSet_) return worldToCamera_;
    const Transform& t = object().transform();
    // Only position and rotation go in, so the object's scale does not affect the view.
    const glm::mat4 placed =
        glm::translate(glm::mat4(1.0f), t.position()) * glm::mat4_cast(t.rotation());
    // The inverse leads into the object's own space, where forward is +z; the flip has to come
    // after it, so that what lies ahead ends up at negative z.
    return glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f)) * glm::inverse(placed);
}

void Camera::setWorldToCameraMatrix(const glm::mat4& m) {
    worldToCamera_ = m;
    worldToCameraSet_ = true;
}

glm::mat4 Camera::projectionMatrix() const {
    if (projectionSet_) return projection_;
    const float a = aspect();
    if (orthographic) {
        // The size is half the height: size 5 with aspect 2 spans -10 to 10 across and -5 to 5 up.
        const float s = orthographicSize;
        return glm::ortho(-s * a, s * a, -s, s, nearClipPlane, farClipPlane);
    }
    return glm::perspective(glm::radians(fieldOfView), a, nearClipPlane, farClipPlane);
}

void Camera::setProjectionMatrix(const glm::mat4& m) {
    projection_ = m;
    // From here on the field of view, clip planes and aspect no longer affect the projection,
    // until it is reset.
    projectionSet_ = true;
}

glm::mat4 Camera::cameraToWorldMatrix() const {
    return glm::inverse(worldToCameraMatrix());
}

glm::vec3 Camera::worldToViewportPoint(const glm::vec3& p) const {
    const glm::vec4 c = worldToCameraMatrix() * glm::vec4(p, 1.0f);
    const glm::vec3 ndc = project(projectionMatrix(), c);
    // x and y go from -1..1 to 0..1, while z is taken from camera space before projection, so it
    // stays a distance in world units.
    return {(ndc.x + 1.0f) * 0.5f, (ndc.y + 1.0f) * 0.5f, -c.z};
}

glm::vec3 Camera::viewportToWorldPoint(const glm::vec3& p) const {
    // The line through the point from the near plane to the far plane, in camera space,
    // taken at the asked distance in front of the camera.
    const glm::mat4 inv = glm::inverse(projectionMatrix());
    const float x = p.x * 2.0f - 1.0f, y = p.y * 2.0f - 1.0f;
    const glm::vec3 n = project(inv, {x, y, -1.0f, 1.0f});
    const glm::vec3 f = project(inv, {x, y, 1.0f, 1.0f});
    const float dn = -n.z, df = -f.z;
    // Fraction of the way from near to far: with planes at 1 and 101, a distance of 51 gives 0.5.
    // Distances outside the planes extend the line, and coinciding depths fall back to the near
    // point.
    const float t = df != dn ? (p.z - dn) / (df - dn) : 0.0f;
    const glm::vec3 c = n + (f - n) * t;
    return glm::vec3(cameraToWorldMatrix() * glm::vec4(c, 1.0f));
}

glm::vec3 Camera::screenToViewportPoint(const glm::vec3& p) const {
    const float w = pixelWidth(), h = pixelHeight();
    // pixelWidth() already includes the rectangle's share, so dividing it out restores the full
    // target width that the offset is measured in. On a 1000 pixel target with x and width both
    // 0.5, pixel 750 becomes (750 - 500) / 500 = 0.5.
    const float fullW = rect.z != 0.0f ? w / rect.z : 0.0f;
    const float fullH = rect.w != 0.0f ? h / rect.w : 0.0f;
    return {w != 0.0f ? (p.x - rect.x * fullW) / w : 0.0f,
            h != 0.0f ? (p.y - rect.y * fullH) / h : 0.0f, p.z};
}

glm::vec3 Camera::viewportToScreenPoint(const glm::vec3& p) const {
    const float w = pixelWidth(), h = pixelHeight();
    const float fullW = rect.z != 0.0f ? w / rect.z : 0.0f;
    const float fullH = rect.w != 0.0f ? h / rect.w : 0.0f;
    return {p.x * w + rect.x * fullW, p.y * h + rect.y * fullH, p.z};
}

glm::vec3 Camera::worldToScreenPoint(const glm::vec3& p) const {
    return viewportToScreenPoint(worldToViewportPoint(p));
}

glm::vec3 Camera::screenToWorldPoint(const glm::vec3& p) const {
    return viewportToWorldPoint(screenToViewportPoint(p));
}

Ray Camera::viewportPointToRay(const glm::vec3& p) const {
    // Inverting the combined matrix takes both end points straight to world space. The z of the
    // given point is not used.
    const glm::mat4 inv = glm::inverse(projectionMatrix() * worldToCameraMatrix());
    const float x = p.x * 2.0f - 1.0f, y = p.y * 2.0f - 1.0f;
    const glm::vec3 n = project(inv, {x, y, -1.0f, 1.0f});
    const glm::vec3 f = project(inv, {x, y, 1.0f, 1.0f});
    return Ray(n, f - n);
}

Ray Camera::screenPointToRay(const glm::vec3& p) const {
    return viewportPointToRay(screenToViewportPoint(p));
}

void Camera::copyFrom(const Camera& other) {
    fieldOfView = other.fieldOfView;
    nearClipPlane = other.nearClipPlane;
    farClipPlane = other.farClipPlane;
    orthographic = other.orthographic;
    orthographicSize = other.orthographicSize;
    cullingMask = other.cullingMask;
    clearFlags = other.clearFlags;
    backgroundColor = other.backgroundColor;
    depth = other.depth;
    allowHDR = other.allowHDR;
    allowMSAA = other.allowMSAA;
    depthTextureMode = other.depthTextureMode;
    rect = other.rect;
    targetTexture_ = other.targetTexture_;
    // Copied as stored, so an unset aspect stays unset and keeps following the pixel rectangle.
    aspect_ = other.aspect_;
}

void Camera::record(const std::string& shader, const std::string& tag) {
    RenderRecord r;
    r.kind = RenderRecord::Kind::CameraRender;
    r.who = object().name();
    r.camera = object().ref();
    r.targetTexture = targetTexture_;
    r.target = targetTexture_ ? targetTexture_->name() : std::string();
    r.worldToCamera = worldToCameraMatrix();
    r.projection = projectionMatrix();
    // Clip space keeps z >= -w; that is the near plane, here taken back to world space.
    const glm::vec4 plane =
        row(r.projection * r.worldToCamera, 2) + row(r.projection * r.worldToCamera, 3);
    // Dividing by the normal's length makes the plane's dot product with a world point a distance
    // in world units; a plane without a normal is kept as it is.
    const float len = glm::length(glm::vec3(plane));
    r.clipPlane = len > 0.0f ? plane / len : plane;
    r.cullingMask = cullingMask;
    r.invertCulling = GL::invertCulling();
    r.replacementShader = shader;
    r.replacementTag = tag;
    switch (clearFlags) {
        // Both modes are recorded alike, as a clear to the background colour.
        case CameraClearFlags::Skybox:
        case CameraClearFlags::SolidColor:
            r.clearColor = true;
            r.clearDepth = true;
            r.color = backgroundColor;
            break;
        case CameraClearFlags::Depth:
            r.clearDepth = true;
            break;
        case CameraClearFlags::Nothing:
            break;
    }
    Graphics::record(std::move(r));
}

void Camera::render() {
    record({}, {});
}

void Camera::renderWithShader(const std::shared_ptr<const Shader>& shader, const std::string& tag) {
    // A null shader is recorded with an empty name, as render() does.
    record(shader ? shader->name() : std::string(), tag);
}

Camera* Camera::main() {
    // The run's cameras are few; their list is walked rather than the whole world.
    for (Camera* c : perRun<CameraList>().cameras)
        if (c->isActiveAndEnabled() && c->object().tag() == "MainCamera") return c;
    return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> out;
    for (Camera* c : perRun<CameraList>().cameras)
        if (c->isActiveAndEnabled()) out.push_back(c);
    return out;
}

}  // namespace engine
