#pragma once

#include <glm/vec3.hpp>
#include <vector>

#include "engine/Ref.h"
#include "fx/EffectTool.h"

namespace engine {
class Object;
}

namespace fx {

// A lightning line between two nodes on its node's line renderer, rebuilt every frame by
// midpoint displacement (unless the game clock is stopped, which freezes the line).
class EffectLink : public engine::Cloneable<EffectLink, EffectTool> {
public:
    // Halvings of the displacement at most, whatever the detail: 2^12 segments.
    static constexpr int kMaxDepth = 12;

    engine::Ref<engine::Object> target;
    engine::Ref<engine::Object> start;
    float detail = 0.4f;
    float displacement = 1;
    float yOffset = 1;

    // The points from s to d: every collected point, then d.
    void buildLine(glm::vec3 s, glm::vec3 d, std::vector<glm::vec3>& out) const;
    // Empties the line.
    void clearLink();
    void remapClone(const engine::CloneMap& map) override;

protected:
    void onUpdate() override;

private:
    void collect(glm::vec3 s, glm::vec3 d, float disp, int depth,
                 std::vector<glm::vec3>& out) const;
    std::vector<glm::vec3> points_;
};

}  // namespace fx
