#pragma once

#include <glm/vec3.hpp>
#include <memory>
#include <utility>

#include "engine/Runtime.h"

namespace control {

// The ground and navigation-mesh queries of path finding.
class PathFindingImplement {
public:
    virtual ~PathFindingImplement() = default;
    // The point under (or over) p along d: a ray from p - d * 300 along d, at most 350 long,
    // against the scene layer; (origin x, hit height, origin z), or height 0 without a hit.
    virtual glm::vec3 getRealPos(glm::vec3 p, glm::vec3 d) = 0;
    // A random point within `dis` of `point` on the ground near the navigation mesh, or the
    // ground point under `point` when none is found.
    virtual glm::vec3 randAround(glm::vec3 point, float dis) = 0;
};

// The static front of the path-finding queries. The path-finding subsystem installs its
// implementation at start-up; without one (or without a runtime) the ground is the plane at
// height 0 and no random point is drawn.
class PathFindingHelper {
public:
    static void Implement(std::shared_ptr<PathFindingImplement> implementation) {
        engine::Runtime::current().singleton<Slot>().implementation = std::move(implementation);
    }
    static std::shared_ptr<PathFindingImplement> Implement() {
        engine::Runtime* runtime = engine::Runtime::tryCurrent();
        const Slot* slot = runtime ? runtime->find<Slot>() : nullptr;
        return slot ? slot->implementation : nullptr;
    }

    static glm::vec3 getRealPos(glm::vec3 p, glm::vec3 d) {
        if (auto impl = Implement()) return impl->getRealPos(p, d);
        const glm::vec3 origin = p - d * 300.0f;
        return {origin.x, 0.0f, origin.z};
    }
    static glm::vec3 randAround(glm::vec3 point, float dis) {
        if (auto impl = Implement()) return impl->randAround(point, dis);
        return getRealPos(point, {0.0f, -1.0f, 0.0f});
    }

private:
    struct Slot {
        std::shared_ptr<PathFindingImplement> implementation;
    };
};

}  // namespace control
