#pragma once

#include <glm/vec3.hpp>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/Renderer.h"

namespace engine {

// One level of detail: drawn while the object covers at least this fraction of the screen
// height, with these renderers.
struct LOD {
    float screenRelativeTransitionHeight = 0.0f;
    std::vector<Ref<Renderer>> renderers;
};

// Levels of detail of an object: which renderers draw down to which share of the screen
// height. Below the last level the object is culled. Nothing is drawn headless; the levels
// and the bounds are kept.
class LODGroup : public Cloneable<LODGroup> {
public:
    LODGroup() = default;

    const std::vector<LOD>& lods() const { return lods_; }
    void setLODs(std::vector<LOD> lods) { lods_ = std::move(lods); }
    int lodCount() const { return static_cast<int>(lods_.size()); }

    // The box around every renderer of every level, kept in the object's space as a
    // reference point and a size (the largest side); 0 without renderers.
    void recalculateBounds();
    const glm::vec3& localReferencePoint() const { return localReferencePoint_; }
    float size() const { return size_; }
    int boundsRecalculations() const { return recalculations_; }

private:
    std::vector<LOD> lods_;
    glm::vec3 localReferencePoint_{0.0f};
    float size_ = 0.0f;
    int recalculations_ = 0;
};

}  // namespace engine
