/*
 * Finds the nearest acceptable actor of a type without measuring the distance to every one. A
 * build sorts the actors of a list into square ground cells over x and z, and a search visits
 * these cells in growing square rings around the searcher until no farther ring can hold a better
 * actor. Grids are cached by actor type and shared by all searchers, and are rebuilt when the
 * frame, the list or the actor registry changes. Cells come from positions at build time, but
 * distances use current ones, so the search allows for some movement in between.
 */
#include "control/AiTargetGrid.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <limits>
#include <map>

#include "actor/AOIComponent.h"
#include "actor/Actor.h"
#include "actor/QVActorManager.h"
#include "engine/PerRun.h"
#include "engine/Runtime.h"
#include "engine/Time.h"

namespace control {

namespace {

// A grid with the state it was built from. The null aoi never equals a real one, so a new entry is
// built on its first use.
struct Cached {
    AiTargetGrid grid;
    const actor::AOIComponent* aoi = nullptr;
    std::int64_t frame = -1;
    std::uint64_t listChanges = 0;
    std::uint64_t registryChanges = 0;
};

// Map nodes do not move, so a grid reference for one type stays valid when another type is added;
// findNearTarget may use two types in a row.
struct Grids {
    std::map<int32_t, Cached> byType;
};

// Far-flung actors make the cells larger rather than the grid: at most this many a side.
constexpr int kMaxSide = 256;

}  // namespace

long AiTargetGrid::coord(float v, float origin) const {
    // Rounds down rather than towards zero: with cells of 10 and origin 0, 25 gives 2 and -5 gives
    // -1, which keeps points left of the grid out of cell 0.
    const float c = std::floor((v - origin) / cell_);
    // Casting a float that does not fit into long is undefined, so the index is cut first. At this
    // size, the sums of index and ring in nearest also fit a 32-bit long.
    constexpr float kFar = 1e9f;
    if (!(c > -kFar)) return static_cast<long>(-kFar);  // also for NaN
    return static_cast<long>(std::min(c, kFar));
}

// Entries keep the order of the list, which later decides ties. The list must not contain null.
void AiTargetGrid::build(const std::vector<actor::Actor*>& list) {
    entries_.clear();
    start_.clear();
    cells_.clear();
    cols_ = rows_ = 0;
    if (list.empty()) return;
    std::vector<glm::vec3> at;
    at.reserve(list.size());
    entries_.reserve(list.size());
    glm::vec2 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
    for (actor::Actor* a : list) {
        const glm::vec3 p = a->transform().position();
        at.push_back(p);
        entries_.push_back({engine::Ref<actor::Actor>(a)});
        // An actor without a finite ground position stays an entry but must not stretch the
        // bounds, or the cell size would become useless.
        if (!std::isfinite(p.x) || !std::isfinite(p.z)) continue;
        lo = glm::min(lo, glm::vec2(p.x, p.z));
        hi = glm::max(hi, glm::vec2(p.x, p.z));
    }
    // No finite position was found, so everything goes into a single cell at zero.
    if (lo.x > hi.x) lo = hi = glm::vec2(0.0f);
    origin_ = lo;
    // Dividing by one less than the maximum leaves room for the far edge: a spread of 5100 needs
    // cells of at least 20, and the edge then falls in index 255, the last of 256.
    cell_ = std::max({CELL, (hi.x - lo.x) / (kMaxSide - 1), (hi.y - lo.y) / (kMaxSide - 1)});
    cols_ = static_cast<int>(std::min<long>(coord(hi.x, lo.x) + 1, kMaxSide));
    rows_ = static_cast<int>(std::min<long>(coord(hi.y, lo.y) + 1, kMaxSide));
    const auto index = [&](const glm::vec3& p) {
        const long x = std::clamp<long>(coord(p.x, origin_.x), 0, cols_ - 1);
        const long z = std::clamp<long>(coord(p.z, origin_.y), 0, rows_ - 1);
        return static_cast<std::size_t>(z) * cols_ + static_cast<std::size_t>(x);
    };
    // Counts are stored one place later, so the running sum turns them into start offsets. Cells
    // holding 2, 0 and 1 actors give 0, 2, 0, 1 and then 0, 2, 2, 3.
    std::vector<std::uint32_t> counts(static_cast<std::size_t>(cols_) * rows_ + 1, 0);
    for (const glm::vec3& p : at) ++counts[index(p) + 1];
    for (std::size_t i = 1; i < counts.size(); ++i) counts[i] += counts[i - 1];
    // Copied before the fill, because the loop below advances counts as write positions.
    start_ = counts;
    cells_.resize(entries_.size());
    for (std::size_t i = 0; i < at.size(); ++i)
        cells_[counts[index(at[i])]++] = static_cast<std::uint32_t>(i);
}

// Entries whose actor is gone do not count, so a grid with entries can still be empty.
bool AiTargetGrid::empty() const {
    for (const Entry& e : entries_)
        if (e.actor) return false;
    return true;
}

actor::Actor* AiTargetGrid::nearest(const glm::vec3& from, float limit,
                                    const Accept& accept) const {
    if (entries_.empty()) return nullptr;
    actor::Actor* best = nullptr;
    float bestDistance = limit;
    std::uint32_t bestIndex = 0;
    const auto visitCell = [&](long x, long z) {
        const std::size_t c = static_cast<std::size_t>(z) * cols_ + static_cast<std::size_t>(x);
        for (std::uint32_t k = start_[c]; k < start_[c + 1]; ++k) {
            const std::uint32_t i = cells_[k];
            actor::Actor* a = entries_[i].actor.get();
            if (a == nullptr || !accept(a)) continue;
            const float d = glm::distance(a->transform().position(), from);
            // Written as a negation so that a NaN distance is rejected too.
            if (!(d < limit)) continue;
            // At equal distance the earlier list entry wins, so the result does not depend on the
            // order in which cells are visited.
            if (best == nullptr || d < bestDistance || (d == bestDistance && i < bestIndex)) {
                best = a;
                bestDistance = d;
                bestIndex = i;
            }
        }
    };
    // A searcher that is no finite point is compared with every entry, as a pass would.
    if (!std::isfinite(from.x) || !std::isfinite(from.z)) {
        for (long z = 0; z < rows_; ++z)
            for (long x = 0; x < cols_; ++x) visitCell(x, z);
        return best;
    }
    // Not cut to the grid: a searcher outside gets an index below 0 or beyond the last cell.
    const long cx = coord(from.x, origin_.x), cz = coord(from.z, origin_.y);
    const long last = cols_ - 1, lastRow = rows_ - 1;
    // The ring nearest to the searcher that meets the grid, and the farthest.
    const long gapX = cx < 0 ? -cx : (cx > last ? cx - last : 0);
    const long gapZ = cz < 0 ? -cz : (cz > lastRow ? cz - lastRow : 0);
    // Closer rings touch no cell. With columns 0 to 3, rows 0 to 3 and a searcher at column -5,
    // row 1, the rings run from 5 to 8.
    const long firstRing = std::max(gapX, gapZ);
    const long lastRing =
        std::max({std::abs(cx), std::abs(cx - last), std::abs(cz), std::abs(cz - lastRow)});
    for (long r = firstRing; r <= lastRing; ++r) {
        // Every cell of ring r is more than r - 1 cells away along one axis; one cell more is
        // left for actors that moved since the build (and for the edge cells, which also hold
        // the actors whose cell index was cut to the grid).
        const float bound = static_cast<float>(std::max(0L, r - 2)) * cell_;
        // With cells of 10, ring 5 has a bound of 30: a best at 25 ends the search, but one at
        // exactly 30 does not, since an equally distant actor with a lower index may follow.
        if (!(bound < limit) || (best != nullptr && bound > bestDistance)) break;
        const long x0 = std::max(cx - r, 0L), x1 = std::min(cx + r, last);
        for (long z : {cz - r, cz + r}) {
            if (z < 0 || z > lastRow) continue;
            for (long x = x0; x <= x1; ++x) visitCell(x, z);
            // In ring 0 both rows are the same cell, which must be visited once.
            if (r == 0) break;
        }
        // The corners were already covered by the rows above, so the columns leave them out.
        const long z0 = std::max(cz - r + 1, 0L), z1 = std::min(cz + r - 1, lastRow);
        for (long x : {cx - r, cx + r}) {
            if (r == 0 || x < 0 || x > last) continue;
            for (long z = z0; z <= z1; ++z) visitCell(x, z);
        }
    }
    return best;
}

const AiTargetGrid& AiTargetGrid::of(actor::AOIComponent& aoi, int32_t actorType) {
    Cached& cached = engine::perRun<Grids>().byType[actorType];
    const std::int64_t frame = engine::Runtime::current().time().frameCount();
    const std::uint64_t registryChanges = actor::QVActorManager::Instance().changes();
    // Movement within a frame does not cause a rebuild; the spare cell in the search bound allows
    // for it.
    if (cached.aoi != &aoi || cached.frame != frame || cached.listChanges != aoi.changes() ||
        cached.registryChanges != registryChanges) {
        // Rebuilds in place, so a reference obtained earlier for this type shows the new contents.
        cached.grid.build(aoi.getActorsByType(actorType));
        cached.aoi = &aoi;
        cached.frame = frame;
        cached.listChanges = aoi.changes();
        cached.registryChanges = registryChanges;
    }
    return cached.grid;
}

}  // namespace control
