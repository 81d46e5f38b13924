#pragma once

#include <algorithm>
#include <cstddef>
#include <glm/geometric.hpp>
#include <glm/vec3.hpp>
#include <string>
#include <vector>

#include "engine/Random.h"
#include "fx/ICameraCtrl.h"
#include "ui/AbstractControlFactory.h"

namespace combat {

// The unit vector, or zero for one too short to have a direction.
inline glm::vec3 unitOrZero(glm::vec3 v) {
    const float length = glm::length(v);
    return length > 1e-5f ? v / length : glm::vec3(0.0f);
}

// One entry of the list, picked uniformly (the index a truncated uniform float in
// [0, count - 0.001]); empty for an empty list.
inline std::string pickOne(const std::vector<std::string>& list) {
    if (list.empty()) return {};
    const float pick =
        engine::Random::shared().range(0.0f, static_cast<float>(list.size()) - 0.001f);
    return list[std::min(static_cast<std::size_t>(std::max(pick, 0.0f)), list.size() - 1)];
}

// The game camera, through the interface's locator; none without one.
inline fx::ICameraCtrl* gameCamera() {
    ui::AbstractControlFactory* factory = ui::AbstractControlFactory::Instance();
    return factory ? factory->GetCameraCtrl() : nullptr;
}

}  // namespace combat
