#include "fx/EffectMountTool.h"

#include <fmt/format.h>

#include "engine/Object.h"
#include "engine/World.h"

namespace fx {

void EffectMountTool::remapClone(const engine::CloneMap& map) {
    for (auto& ref : list) ref = map.map(ref);
}

void EffectMountTool::onUpdate() {
    output.clear();
    bool first = true;
    for (const auto& ref : list) {
        const engine::Object* node = ref.get();
        if (node == nullptr) continue;
        if (!first) output += "|";
        first = false;
        const glm::vec3 e = node->transform().localEulerAngles();
        output += fmt::format("{}|{}#{:.2f}_{:.2f}_{:.2f}", node->name(),
                              node->parent() ? node->parent()->name() : std::string("None"), e.x,
                              e.y, e.z);
    }
}

}  // namespace fx
