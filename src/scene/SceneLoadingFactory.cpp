#include "scene/SceneLoadingFactory.h"

#include "scene/WaterWaveSceneLoading.h"

namespace scene {

std::shared_ptr<ui::ISceneLoading> SceneLoadingFactory::makeSceneLoading(int type) {
    if (type == 1) return std::make_shared<WaterWaveSceneLoading>();
    return nullptr;
}

}  // namespace scene
