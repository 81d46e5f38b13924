#include "scene/LODHelper.h"

#include "engine/LODGroup.h"
#include "engine/Object.h"
#include "engine/Renderer.h"
#include "engine/World.h"

namespace scene {

void LODHelper::onCreated() {
    if (deferred_) return;
    apply();
    world().destroy(this);
}

void LODHelper::apply() {
    engine::Object& self = object();
    auto& group = self.getOrAddBehaviour<engine::LODGroup>();
    const auto renderers = self.getBehavioursInChildren<engine::Renderer>(true);
    if (renderers.empty()) return;
    engine::LOD level;
    level.screenRelativeTransitionHeight = kTransitionHeight;
    for (engine::Renderer* r : renderers) level.renderers.emplace_back(r);
    group.setLODs({std::move(level)});
    group.recalculateBounds();
}

}  // namespace scene
