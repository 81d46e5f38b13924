#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Ray.h"
#include "engine/RenderTexture.h"

namespace engine {

class Shader;

enum class CameraClearFlags { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };
// Flags.
enum DepthTextureMode : int {
    kDepthTextureNone = 0,
    kDepthTextureDepth = 1,
    kDepthTextureNormals = 2
};

// A camera as a record with its maths. It looks along its object's forward (+z) with +y up.
//
// Matrices follow the usual graphics conventions: camera space looks down -z (so the
// world-to-camera matrix flips z), and the projection maps the view volume to clip space
// with depth from -1 (near) to 1 (far). Either matrix can be set by hand (mirror renders do)
// and stays so until it is reset.
//
// Points: viewport coordinates run 0..1 across the camera's rectangle (origin bottom left)
// with z the distance in front of the camera in world units (negative behind it); screen
// coordinates are pixels of the target (the screen, or the target texture). Drawing is only
// recorded: render() adds a record to Graphics::log().
class Camera : public Cloneable<Camera> {
public:
    Camera() = default;

    // --- settings ---
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    bool orthographic = false;
    float orthographicSize = 5.0f;  // half the view height
    int cullingMask = -1;
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    glm::vec4 backgroundColor{0.19f, 0.3f, 0.47f, 0.0f};
    float depth = 0.0f;  // drawing order among cameras
    bool allowHDR = true;
    bool allowMSAA = true;
    int depthTextureMode = kDepthTextureNone;
    // The normalised viewport rectangle: x, y, width, height.
    glm::vec4 rect{0.0f, 0.0f, 1.0f, 1.0f};

    const std::shared_ptr<RenderTexture>& targetTexture() const { return targetTexture_; }
    void setTargetTexture(std::shared_ptr<RenderTexture> texture) {
        targetTexture_ = std::move(texture);
    }

    // Width over height: the target's pixel rectangle unless set.
    float aspect() const;
    void setAspect(float aspect) { aspect_ = aspect; }
    void resetAspect() { aspect_ = 0.0f; }
    // The camera's rectangle in pixels of its target.
    float pixelWidth() const;
    float pixelHeight() const;

    // --- matrices ---
    glm::mat4 worldToCameraMatrix() const;
    void setWorldToCameraMatrix(const glm::mat4& m);
    void resetWorldToCameraMatrix() { worldToCameraSet_ = false; }
    glm::mat4 projectionMatrix() const;
    void setProjectionMatrix(const glm::mat4& m);
    void resetProjectionMatrix() { projectionSet_ = false; }
    glm::mat4 cameraToWorldMatrix() const;

    // --- points ---
    glm::vec3 worldToViewportPoint(const glm::vec3& p) const;
    glm::vec3 viewportToWorldPoint(const glm::vec3& p) const;
    glm::vec3 worldToScreenPoint(const glm::vec3& p) const;
    glm::vec3 screenToWorldPoint(const glm::vec3& p) const;
    glm::vec3 screenToViewportPoint(const glm::vec3& p) const;
    glm::vec3 viewportToScreenPoint(const glm::vec3& p) const;
    // From the near plane through the point, direction of unit length.
    Ray viewportPointToRay(const glm::vec3& p) const;
    Ray screenPointToRay(const glm::vec3& p) const;

    // Takes every setting of `other` (not its object, transform or matrices set by hand).
    void copyFrom(const Camera& other);

    // Records one render of the camera into its target (the screen without one).
    void render();
    // The same with every object drawn by a replacement shader (tag: which shader pass).
    void renderWithShader(const std::shared_ptr<const Shader>& shader, const std::string& tag);

    // The first enabled camera on an active object tagged "MainCamera", in the order the
    // cameras were made.
    static Camera* main();
    // Every enabled camera on an active object, in the order they were made.
    static std::vector<Camera*> allCameras();

protected:
    void onCreated() override;
    void onDestroyed() override;

private:
    void record(const std::string& shader, const std::string& tag);

    std::shared_ptr<RenderTexture> targetTexture_;
    float aspect_ = 0.0f;  // 0: from the pixel rectangle
    glm::mat4 worldToCamera_{1.0f};
    glm::mat4 projection_{1.0f};
    bool worldToCameraSet_ = false;
    bool projectionSet_ = false;
};

}  // namespace engine
