#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/Ref.h"

namespace engine {

class Camera;
class Material;
class Object;
class RenderTexture;
class Texture;

// One drawing request of the run. Nothing is drawn headless; every request is kept here with
// who made it, where it went and how, so that tests read back what a frame rendered.
struct RenderRecord {
    enum class Kind {
        CameraRender,  // Camera::render / renderWithShader
        Clear,         // GL::clear
        Blit,          // Graphics::blit
        Quad,          // Graphics::drawQuad: one full-target quad through a material pass
    };
    Kind kind = Kind::CameraRender;
    // The camera's object (camera renders), or the material (other kinds), by name.
    std::string who;
    Ref<Object> camera;
    // The target: a render texture (its name in `target`), or none and "" for the screen.
    std::shared_ptr<const RenderTexture> targetTexture;
    std::string target;
    // Camera renders: the matrices used, the world-space plane (a, b, c, d with
    // a x + b y + c z + d >= 0 in front) that clipped the near side, the culling mask, whether
    // culling was inverted, and the replacement shader and tag, if any.
    glm::mat4 worldToCamera{1.0f};
    glm::mat4 projection{1.0f};
    glm::vec4 clipPlane{0.0f};
    int cullingMask = -1;
    bool invertCulling = false;
    std::string replacementShader;
    std::string replacementTag;
    // Blits: the source; blits and quads: the material and its pass (-1: all passes).
    std::shared_ptr<const Texture> source;
    std::shared_ptr<const Material> material;
    int pass = -1;
    // Clears, and camera renders that clear.
    bool clearDepth = false;
    bool clearColor = false;
    glm::vec4 color{0.0f};
};

class Graphics {
public:
    // Draws `source` into `dest` (none: the screen) through a material pass (none: a plain
    // copy), recorded.
    static void blit(std::shared_ptr<const Texture> source, std::shared_ptr<RenderTexture> dest,
                     std::shared_ptr<const Material> material = nullptr, int pass = -1);
    // One quad over the whole active target through a material pass, recorded.
    static void drawQuad(std::shared_ptr<const Material> material, int pass = 0);

    // The newest records of the run (older ones are dropped past a few thousand).
    static const std::vector<RenderRecord>& log();
    static void clearLog();
    // Adds a record (for the engine's own renderers).
    static void record(RenderRecord record);
};

// The low-level state of drawing.
class GL {
public:
    // Clears the active target, recorded.
    static void clear(bool clearDepth, bool clearColor, const glm::vec4& color);
    // Front faces count as back faces while this is on (mirror renders turn it on).
    static bool invertCulling();
    static void setInvertCulling(bool invert);
};

}  // namespace engine
