#pragma once

#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Ref.h"

namespace engine {
class Object;
}

namespace fx {

// Authoring aid: writes, every frame, where each listed node hangs and how it is turned:
// "name|parent#x_y_z" per node (parent "None" for a root, local Euler angles with two
// decimals), the entries joined by "|".
class EffectMountTool : public engine::Cloneable<EffectMountTool> {
public:
    std::vector<engine::Ref<engine::Object>> list;
    std::string output;

    void remapClone(const engine::CloneMap& map) override;

protected:
    void onUpdate() override;
};

}  // namespace fx
