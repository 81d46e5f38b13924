#pragma once

#include <cstdint>
#include <functional>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <vector>

#include "engine/Ref.h"

namespace actor {
class Actor;
class AOIComponent;
}  // namespace actor

namespace control {

// The actors of one area-of-interest list bucketed by ground cell (x and z), so that the
// nearest one that a search accepts is found by looking at the cells around the searcher,
// ring by ring, instead of at every actor of the list.
//
// The answer is the one a pass over the list in its order gives: the accepted actor nearest
// by straight distance, below the limit, the earlier entry of the list on a tie; distances
// are measured from the actors' current positions. The cells are those of the positions at
// the build: a ring is passed over only once it lies more than one cell beyond the best
// distance found, so that actors that moved less than a cell since the build are still
// found where a pass would find them.
class AiTargetGrid {
public:
    static constexpr float CELL = 8.0f;
    using Accept = std::function<bool(actor::Actor*)>;

    void build(const std::vector<actor::Actor*>& list);
    // The list held no actor at the build, or none of them still stands.
    bool empty() const;
    std::size_t size() const { return entries_.size(); }
    actor::Actor* nearest(const glm::vec3& from, float limit, const Accept& accept) const;

    // The grid of the area of interest's list of that kind, built again once a frame and
    // whenever the lists or the actor registry changed since.
    static const AiTargetGrid& of(actor::AOIComponent& aoi, int32_t actorType);

private:
    struct Entry {
        engine::Ref<actor::Actor> actor;
    };
    // The cell index along one axis of a coordinate, from the grid's origin.
    long coord(float v, float origin) const;

    std::vector<Entry> entries_;
    // The entries of each cell, in list order: cells_[start_[c] .. start_[c + 1]).
    std::vector<std::uint32_t> start_;
    std::vector<std::uint32_t> cells_;
    glm::vec2 origin_{0.0f};
    float cell_ = CELL;
    int cols_ = 0, rows_ = 0;
};

}  // namespace control
