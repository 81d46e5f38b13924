#pragma once

#include <string>

#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "engine/Ref.h"

namespace scene {

// Marks an object of a hand-made scene as a scene object: its name and the object it stands
// for. It does nothing of its own.
class SceneObjectHandle : public engine::Cloneable<SceneObjectHandle> {
public:
    SceneObjectHandle() = default;
    SceneObjectHandle(const SceneObjectHandle& other) = default;

    std::string sceneObjectName;
    engine::Ref<engine::Object> sceneObject;
};

}  // namespace scene
