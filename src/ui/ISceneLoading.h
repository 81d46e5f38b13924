#pragma once

#include <memory>
#include <string>

#include "engine/Routine.h"

namespace engine {
class Texture;
class Transform;
}  // namespace engine

namespace ui {

// What a scene switch shows while the new scene loads: the loading panel, or a transition
// effect.
class ISceneLoading {
public:
    virtual ~ISceneLoading() = default;

    virtual void Hide() = 0;
    virtual void Init(engine::Transform* trans) = 0;
    // A routine that ends once the screen or effect is done.
    virtual engine::Routine IsDone() = 0;
    virtual void ReSet() = 0;
    virtual void Show() = 0;
    virtual void UpdateProgress(float v, const std::string& msg) = 0;
    // A routine that prepares the screen for the scene (its loading picture).
    virtual engine::Routine PreLoad(int sceneId) = 0;
    virtual void SetLoadingTexture(std::shared_ptr<const engine::Texture> pic) = 0;
};

}  // namespace ui
