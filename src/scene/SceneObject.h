#pragma once

#include <memory>

#include "engine/Behaviour.h"
#include "scene/SceneObjectData.h"

namespace scene {

// A thing standing in the scene that the hero can touch, enter or pick up (portal, area,
// door, loot, birth point ...): a behaviour on the object's own engine object holding the
// object's record.
class SceneObject : public engine::Behaviour {
public:
    std::shared_ptr<SceneObjectData> data;
};

}  // namespace scene
