#pragma once

#include <glm/vec4.hpp>
#include <memory>

#include "engine/Behaviour.h"
#include "engine/Material.h"

namespace engine {

enum class FogMode { Linear = 1, Exponential = 2, ExponentialSquared = 3 };

// The scene-wide render settings of the run: fog, ambient light and the sky box material.
// A scene sets them through its RenderSettings component; game code changes them as it
// goes. Each run starts with the defaults below.
class RenderSettings {
public:
    bool fog = false;
    FogMode fogMode = FogMode::Linear;
    glm::vec4 fogColor{0.5f, 0.5f, 0.5f, 1.0f};
    float fogDensity = 0.01f;
    float fogStartDistance = 0.0f;
    float fogEndDistance = 300.0f;
    glm::vec4 ambientLight{0.2f, 0.2f, 0.2f, 1.0f};
    float ambientIntensity = 1.0f;
    // None: cameras that clear to the sky box clear to their background colour.
    MaterialPtr skybox;

    // The settings of this run (the runtime's, or the process's when no runtime exists).
    static RenderSettings& current();
};

// The component through which a scene (or a template) carries its render settings: they are
// applied to the run's RenderSettings when it is built; the tree dump shows the settings as
// they stand.
class SceneRenderSettings : public Cloneable<SceneRenderSettings> {
public:
    SceneRenderSettings() = default;
};

}  // namespace engine
