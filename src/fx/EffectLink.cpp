#include "fx/EffectLink.h"

#include "engine/Object.h"
#include "engine/Random.h"
#include "engine/Renderer.h"
#include "engine/World.h"

namespace fx {

void EffectLink::collect(glm::vec3 s, glm::vec3 d, float disp, int depth,
                         std::vector<glm::vec3>& out) const {
    // A detail of zero or less (or one that is not a number) would halve for ever: the depth
    // bound ends the line there.
    if (disp < detail || depth >= kMaxDepth) {
        out.push_back(s);
        return;
    }
    engine::Random& random = engine::Random::shared();
    glm::vec3 m = (s + d) * 0.5f;
    m.x += (random.value() - 0.5f) * disp;
    m.y += (random.value() - 0.5f) * disp;
    m.z += (random.value() - 0.5f) * disp;
    collect(s, m, disp / 2, depth + 1, out);
    collect(m, d, disp / 2, depth + 1, out);
}

void EffectLink::buildLine(glm::vec3 s, glm::vec3 d, std::vector<glm::vec3>& out) const {
    out.clear();
    collect(s, d, displacement, 0, out);
    out.push_back(d);
}

void EffectLink::clearLink() {
    if (auto* line = object().getBehaviour<engine::LineRenderer>()) line->setPositions({});
}

void EffectLink::remapClone(const engine::CloneMap& map) {
    target = map.map(target);
    start = map.map(start);
}

void EffectLink::onUpdate() {
    if (world().time().timeScale() == 0) return;
    engine::Object* from = start.get();
    engine::Object* to = target.get();
    if (from == nullptr || to == nullptr || from == to || !from->activeInHierarchy() ||
        !to->activeInHierarchy())
        return;
    auto* line = object().getBehaviour<engine::LineRenderer>();
    if (line == nullptr) return;
    const glm::vec3 up(0, yOffset, 0);
    buildLine(from->transform().position() + up, to->transform().position() + up, points_);
    line->setPositions(points_);
}

}  // namespace fx
