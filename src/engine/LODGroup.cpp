#include "engine/LODGroup.h"

#include <algorithm>

#include "engine/Object.h"

namespace engine {

void LODGroup::recalculateBounds() {
    ++recalculations_;
    bool any = false;
    Bounds all;
    for (const LOD& lod : lods_) {
        for (const Ref<Renderer>& r : lod.renderers) {
            const Renderer* renderer = r.get();
            if (renderer == nullptr) continue;
            const Bounds b = renderer->bounds();
            if (any) {
                all.encapsulate(b);
            } else {
                all = b;
                any = true;
            }
        }
    }
    if (!any) {
        localReferencePoint_ = glm::vec3(0.0f);
        size_ = 0.0f;
        return;
    }
    localReferencePoint_ = object().transform().inverseTransformPoint(all.center);
    const glm::vec3 s = all.size();
    size_ = std::max({s.x, s.y, s.z});
}

}  // namespace engine
