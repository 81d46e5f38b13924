#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Texture;

// A shader, as far as the headless render state knows one: its name and the render queue its
// materials draw in unless they say otherwise. Which shaders exist is decided per run: tests
// (and whatever loads the program's shader list) add them by name; Find of any other name
// gives none, the way a build without that shader would.
//
// The class also holds the run's global shader state: the enabled global keywords and the
// global properties (floats, vectors and colours, matrices, textures) that every material
// sees. Nothing is drawn, so the values are only kept for whoever reads them back. Colours
// and vectors share one table, as they do for the shaders that read them.
class Shader {
public:
    // Render queues of the usual kinds of material.
    static constexpr int kQueueBackground = 1000;
    static constexpr int kQueueGeometry = 2000;
    static constexpr int kQueueAlphaTest = 2450;
    static constexpr int kQueueTransparent = 3000;
    static constexpr int kQueueOverlay = 4000;

    Shader(std::string name, int renderQueue) : name_(std::move(name)), renderQueue_(renderQueue) {}
    Shader(const Shader&) = delete;
    Shader& operator=(const Shader&) = delete;

    const std::string& name() const { return name_; }
    int renderQueue() const { return renderQueue_; }

    // --- the shaders of the run ---
    // The shader of that name, or none.
    static std::shared_ptr<const Shader> Find(std::string_view name);
    // Makes a shader of that name exist and returns it; a name that exists keeps its shader.
    static std::shared_ptr<const Shader> Add(std::string name, int renderQueue = kQueueGeometry);
    static void Remove(std::string_view name);
    static std::vector<std::string> Names();

    // --- global keywords ---
    static void EnableKeyword(std::string_view keyword);
    static void DisableKeyword(std::string_view keyword);
    static bool IsKeywordEnabled(std::string_view keyword);
    static std::vector<std::string> EnabledKeywords();

    // --- global properties (a value never set reads as zero, or none) ---
    static void SetGlobalFloat(std::string_view name, float value);
    static float GetGlobalFloat(std::string_view name);
    static void SetGlobalVector(std::string_view name, const glm::vec4& value);
    static glm::vec4 GetGlobalVector(std::string_view name);
    static void SetGlobalColor(std::string_view name, const glm::vec4& value) {
        SetGlobalVector(name, value);
    }
    static glm::vec4 GetGlobalColor(std::string_view name) { return GetGlobalVector(name); }
    static void SetGlobalMatrix(std::string_view name, const glm::mat4& value);
    static glm::mat4 GetGlobalMatrix(std::string_view name);
    static void SetGlobalTexture(std::string_view name, std::shared_ptr<const Texture> value);
    static std::shared_ptr<const Texture> GetGlobalTexture(std::string_view name);
    // Whether a global of that name has been set (any type).
    static bool HasGlobal(std::string_view name);

private:
    std::string name_;
    int renderQueue_;
};

// The run's shaders and global shader state (one per run, through perRun).
struct ShaderState {
    std::map<std::string, std::shared_ptr<const Shader>, std::less<>> shaders;
    std::set<std::string, std::less<>> enabledKeywords;
    std::map<std::string, float, std::less<>> floats;
    std::map<std::string, glm::vec4, std::less<>> vectors;
    std::map<std::string, glm::mat4, std::less<>> matrices;
    std::map<std::string, std::shared_ptr<const Texture>, std::less<>> textures;
};

}  // namespace engine
